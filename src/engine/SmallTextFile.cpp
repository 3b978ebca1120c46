#include "engine/SmallTextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quad::engine {

SmallTextFile ReadSmallTextFile(const std::string& path, std::size_t maxBytes) {
  SmallTextFile out;
  auto refuse = [&](std::string why) {
    out.status = SmallTextFile::Status::Refused;
    out.text.clear();
    out.problem = std::move(why);
    return out;
  };
  // Non-blocking, so that a pipe put in the file's place cannot stall the game.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    if (errno == ENOENT) return out;
    return refuse(std::strerror(errno));
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    int err = errno;
    ::close(fd);
    return refuse(std::strerror(err));
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return refuse("not a regular file");
  }
  const std::string tooLarge = "larger than " + std::to_string(maxBytes) + " bytes";
  // The size is checked while reading too: some system files report none, others may grow.
  if (std::size_t(st.st_size) > maxBytes) {
    ::close(fd);
    return refuse(tooLarge);
  }
  char buf[8192];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int err = errno;
      ::close(fd);
      return refuse(std::strerror(err));
    }
    if (n == 0) break;
    out.text.append(buf, std::size_t(n));
    if (out.text.size() > maxBytes) {
      ::close(fd);
      return refuse(tooLarge);
    }
  }
  ::close(fd);
  out.status = SmallTextFile::Status::Read;
  return out;
}

}  // namespace quad::engine
