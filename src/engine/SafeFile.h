// The one way the game writes a file: readers (and a crash) see the old content or the new, never
// a mixture or a cut-off file.
//
// The bytes go to a temporary file of its own (mkstemp) in the target's folder; every write, the
// sync and the close are checked, and only then is it renamed over the target. On any failure the
// target is left as it was and only that temporary file is removed. Two writers at once each have
// their own temporary file, so the last complete save wins. A target that exists and is not a
// regular file (a device such as /dev/full, a pipe) is written in place and never replaced or
// removed; a symbolic link is followed, so the file it names is replaced and the link kept.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

namespace quad::engine {

class SafeFileWriter {
 public:
  SafeFileWriter() = default;
  ~SafeFileWriter();  // an unfinished file is abandoned
  SafeFileWriter(const SafeFileWriter&) = delete;
  SafeFileWriter& operator=(const SafeFileWriter&) = delete;

  // `mode` is for the new file, less the process's umask. False (see Error) when it cannot start.
  bool Open(const std::string& path, mode_t mode = 0644);
  bool Write(std::string_view bytes);
  // Syncs, closes and puts the file in place. False (see Error) when any step failed.
  bool Commit();
  // Removes the temporary file; the target stays as it was.
  void Abandon();
  // The first failure, one line naming the file and the reason ("No space left on device").
  const std::string& Error() const { return error_; }

 private:
  bool Fail(const char* what, const std::string& file, int err);
  std::string target_;
  std::string temp_;  // empty when writing in place
  int fd_ = -1;
  std::string error_;
};

// The whole file in one call; false with the reason in *why.
bool WriteFileSafely(const std::string& path, std::string_view bytes, std::string* why, mode_t mode = 0644);

}  // namespace quad::engine
