/*
 * Replaces a file by filling a sibling and renaming it into place, and wraps this and other file
 * operations for the outer namespace. The engine-level writer hands its failure back as text; the
 * outer function of the same name logs that text and returns only a bool. Reads are delegated to
 * ReadSmallTextFile, with its status mapped to an optional.
 */
#include "engine/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/SmallTextFile.h"
#include "platform/Engine.h"
#include "platform/Files.h"

namespace quad::engine {

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* why) {
  const std::string tmp = path + ".tmp";
  auto fail = [&](const char* what, const std::string& file) {
    // Saved first, because building the message may change errno.
    const int err = errno;
    if (why) *why = std::string(what) + " " + file + ": " + std::strerror(err);
    return false;
  };
  if (::unlink(tmp.c_str()) != 0 && errno != ENOENT) return fail("cannot remove", tmp);
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return fail("cannot create", tmp);
  bool ok = true;
  // A write may be partial: if 6 of 10 bytes go out, the next call sends the remaining 4.
  for (std::size_t done = 0; ok && done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0)
      ok = fail("cannot write", tmp);
    else
      done += std::size_t(n);
  }
  // Must precede the rename, or a crash could leave the new name pointing at unwritten data.
  if (ok && ::fsync(fd) != 0) ok = fail("cannot sync", tmp);
  // Closes even after a failure, but keeps the earlier reason.
  if (::close(fd) != 0 && ok) ok = fail("cannot close", tmp);
  if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) ok = fail("cannot replace", path);
  if (!ok) {
    ::unlink(tmp.c_str());
    return false;
  }
  const std::size_t slash = path.rfind('/');
  // "a" gives ".", "/a" gives "/", "d/a" gives "d".
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  // Best effort: the rename has already happened, so failure here doesn't change the result.
  if (const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

}  // namespace quad::engine

namespace quad {

bool FileExists(const std::string& path) {
  return !path.empty() && ::access(path.c_str(), F_OK) == 0;
}

std::optional<std::string> ReadFileBytes(const std::string& path, std::size_t maxBytes) {
  engine::SmallTextFile file = engine::ReadSmallTextFile(path, maxBytes);
  if (file.status == engine::SmallTextFile::Status::Read) return std::move(file.text);
  // Only a refusal is logged; other unread outcomes return nullopt silently.
  if (file.status == engine::SmallTextFile::Status::Refused)
    Log("Files: not read " + path + ": " + file.problem);
  return std::nullopt;
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes) {
  std::string why;
  if (engine::WriteFileAtomically(path, bytes, &why)) return true;
  Log("Files: not written: " + why);
  return false;
}

// Also false when the file was already absent.
bool RemoveFile(const std::string& path) {
  return ::unlink(path.c_str()) == 0;
}

}  // namespace quad
