// Reads a small file the game does not own (a settings file, a system table) without trusting it:
// regular files only, never blocking on a pipe or device, and no more than a given size.
#pragma once

#include <cstddef>
#include <string>

namespace quad::engine {

struct SmallTextFile {
  enum class Status { Read, Missing, Refused };
  Status status = Status::Missing;
  std::string text;     // when read
  std::string problem;  // when refused: why, for a log line
};

SmallTextFile ReadSmallTextFile(const std::string& path, std::size_t maxBytes);

}  // namespace quad::engine
