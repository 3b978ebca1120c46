// Files in the game's own folders (caches, downloaded pictures), read and written without trust.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quad {

bool FileExists(const std::string& path);
// A regular file's bytes when it is there and no larger than maxBytes; none otherwise (a refusal
// is one log line).
std::optional<std::string> ReadFileBytes(const std::string& path, std::size_t maxBytes);
// Writes a temporary file beside it, syncs it and renames it into place, so a crash never leaves
// half a file. False (and one log line) on failure; the old file then stays as it was.
bool WriteFileAtomically(const std::string& path, std::string_view bytes);
bool RemoveFile(const std::string& path);

}  // namespace quad
