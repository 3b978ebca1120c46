// Whole-file writes that never leave half a file behind.
#pragma once

#include <string>
#include <string_view>

namespace quad::engine {

// Writes "<path>.tmp" (a stale one, even a link, is removed first), syncs it, renames it over
// `path` and syncs the folder. False with the reason in *why; the old file then stays.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* why);

}  // namespace quad::engine
