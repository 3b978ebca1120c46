// The platform's small file calls: whole reads within a cap, safe whole writes, removal.
#include "platform/Files.h"

#include <unistd.h>

#include "engine/SafeFile.h"
#include "engine/SmallTextFile.h"
#include "platform/Engine.h"

namespace quad {

bool FileExists(const std::string& path) {
  // F_OK asks only whether the path can be reached, so true does not promise that the file can be
  // read.
  return !path.empty() && ::access(path.c_str(), F_OK) == 0;
}

std::optional<std::string> ReadFileBytes(const std::string& path, std::size_t maxBytes) {
  engine::SmallTextFile file = engine::ReadSmallTextFile(path, maxBytes);
  if (file.status == engine::SmallTextFile::Status::Read) return std::move(file.text);
  // Only a refusal is logged. Any other status short of Read gives the same nullopt silently.
  if (file.status == engine::SmallTextFile::Status::Refused)
    Log("Files: not read " + path + ": " + file.problem);
  return std::nullopt;
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes) {
  std::string why;
  if (engine::WriteFileSafely(path, bytes, &why, 0600)) return true;
  Log("Files: not written: " + why);
  return false;
}

// A path that is already gone gives false too, so false does not prove that the file is still
// there.
bool RemoveFile(const std::string& path) {
  return ::unlink(path.c_str()) == 0;
}

}  // namespace quad
