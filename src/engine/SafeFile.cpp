#include "engine/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace quad::engine {
namespace {

// The umask without changing it (umask() would, for every thread at once).
mode_t CurrentUmask() {
  mode_t mask = 022;
  if (std::FILE* f = std::fopen("/proc/self/status", "re")) {
    char line[256];
    while (std::fgets(line, sizeof line, f))
      if (std::strncmp(line, "Umask:", 6) == 0)
        mask = static_cast<mode_t>(std::strtoul(line + 6, nullptr, 8));
    std::fclose(f);
  }
  return mask & 0777;
}

std::string FolderOf(const std::string& path) {
  auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

SafeFileWriter::~SafeFileWriter() {
  Abandon();
}

bool SafeFileWriter::Fail(const char* what, const std::string& file, int err) {
  if (error_.empty()) error_ = std::string("cannot ") + what + " " + file + ": " + std::strerror(err);
  return false;
}

bool SafeFileWriter::Open(const std::string& path, mode_t mode) {
  Abandon();
  error_.clear();
  target_ = path;
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    char real[PATH_MAX];
    if (::realpath(path.c_str(), real)) target_ = real;
  }
  if (::stat(target_.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    // A device or a pipe: written in place. Not blocking on a pipe that nobody reads.
    fd_ = ::open(target_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (fd_ < 0) return Fail("write", target_, errno);
    int flags = ::fcntl(fd_, F_GETFL);
    if (flags < 0 || ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK) != 0) return Fail("write", target_, errno);
    return true;
  }
  std::string name = target_.substr(target_.rfind('/') == std::string::npos ? 0 : target_.rfind('/') + 1);
  std::string pattern = FolderOf(target_) + "/." + name + ".tmp-XXXXXX";
  fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd_ < 0) return Fail("create a file in", FolderOf(target_), errno);
  temp_ = pattern;
  if (::fchmod(fd_, mode & ~CurrentUmask()) != 0) return Fail("set the mode of", target_, errno);
  return true;
}

bool SafeFileWriter::Write(std::string_view bytes) {
  if (!error_.empty()) return false;
  if (fd_ < 0) return Fail("write", target_, EBADF);
  const std::string& file = target_;  // the temporary file's name would mean nothing to the player
  while (!bytes.empty()) {
    ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return Fail("write", file, n < 0 ? errno : EIO);
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool SafeFileWriter::Commit() {
  if (fd_ < 0 || !error_.empty()) {
    Abandon();
    return error_.empty() ? Fail("write", target_, EBADF) : false;
  }
  const bool inPlace = temp_.empty();
  const std::string& file = target_;
  // A device or pipe may not sync; what it was given has been written.
  if (::fsync(fd_) != 0 && !(inPlace && (errno == EINVAL || errno == EROFS))) Fail("sync", file, errno);
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) Fail("close", file, errno);
  if (!error_.empty() || inPlace) {
    Abandon();
    return error_.empty();
  }
  if (::rename(temp_.c_str(), target_.c_str()) != 0) {
    Fail("replace", target_, errno);
    Abandon();
    return false;
  }
  temp_.clear();
  // Makes the rename itself durable. Some file systems cannot sync a folder; the file is in place.
  int dir = ::open(FolderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    (void)::fsync(dir);
    ::close(dir);
  }
  return true;
}

void SafeFileWriter::Abandon() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temp_.empty()) ::unlink(temp_.c_str());  // only the file this writer made
  temp_.clear();
}

bool WriteFileSafely(const std::string& path, std::string_view bytes, std::string* why, mode_t mode) {
  SafeFileWriter file;
  bool ok = file.Open(path, mode) && file.Write(bytes) && file.Commit();
  if (!ok && why) *why = file.Error();
  return ok;
}

}  // namespace quad::engine
