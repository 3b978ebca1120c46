#include "engine/Preferences.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "engine/IoPrefsFormat.h"
#include "engine/UserFolders.h"

namespace quad::engine {
namespace {

constexpr const char* kFileName = "prefs.txt";
constexpr off_t kMaxFileBytes = 1 << 20;  // far more than the game ever stores

std::string ErrnoText(int err) {
  return std::strerror(err);
}

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Creates every missing folder of an absolute or relative path, private to the player.
bool MakeDirectories(const std::string& dir, std::string* why) {
  for (std::size_t pos = 1; pos <= dir.size(); ++pos) {
    if (pos != dir.size() && dir[pos] != '/') continue;
    std::string part = dir.substr(0, pos);
    if (::mkdir(part.c_str(), 0700) == 0) continue;
    int err = errno;
    struct stat st {};
    if (err == EEXIST && ::stat(part.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) continue;
    *why = "cannot create folder " + part + ": " + ErrnoText(err == EEXIST ? ENOTDIR : err);
    return false;
  }
  return true;
}

}  // namespace

Preferences::Preferences(std::string directory, LogFn log) : log_(std::move(log)) {
  if (directory.empty()) return;
  while (directory.size() > 1 && directory.back() == '/') directory.pop_back();
  path_ = directory + "/" + kFileName;
  Load();
}

std::optional<std::string> Preferences::GetString(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  if (const auto* s = std::get_if<std::string>(&it->second)) return *s;
  return std::nullopt;
}

std::optional<int> Preferences::GetInt(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  if (const auto* i = std::get_if<int>(&it->second)) return *i;
  return std::nullopt;
}

std::optional<float> Preferences::GetFloat(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  if (const auto* f = std::get_if<float>(&it->second)) return *f;
  return std::nullopt;
}

void Preferences::Set(std::string_view key, Value value) {
  values_.insert_or_assign(std::string(key), std::move(value));
}

bool Preferences::Has(std::string_view key) const {
  return values_.find(key) != values_.end();
}

void Preferences::Delete(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

void Preferences::Load() {
  auto say = [this](const std::string& line) {
    if (log_)
      log_(line);
    else
      std::fprintf(stderr, "%s\n", line.c_str());
  };
  // A left-over "prefs.txt.tmp" from a save that never finished is never read: the rename is what
  // makes a save count.
  int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    int err = errno;
    if (err != ENOENT) say("Preferences: cannot read " + path_ + ": " + ErrnoText(err) + "; using defaults");
    return;
  }
  struct stat st {};
  std::string text;
  std::string problem;
  if (::fstat(fd, &st) != 0) {
    problem = ErrnoText(errno);
  } else if (!S_ISREG(st.st_mode)) {
    problem = "not a regular file";
  } else if (st.st_size > kMaxFileBytes) {
    problem = "larger than " + std::to_string(kMaxFileBytes) + " bytes";
  } else {
    char buf[8192];
    for (;;) {
      ssize_t n = ::read(fd, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        problem = ErrnoText(errno);
        break;
      }
      if (n == 0) break;
      text.append(buf, static_cast<std::size_t>(n));
      if (text.size() > static_cast<std::size_t>(kMaxFileBytes)) {
        problem = "larger than " + std::to_string(kMaxFileBytes) + " bytes";
        break;
      }
    }
  }
  ::close(fd);
  if (!problem.empty()) {
    say("Preferences: cannot read " + path_ + ": " + problem + "; using defaults");
    return;
  }

  prefs_format::ParseResult parsed = prefs_format::Parse(text);
  if (!parsed.accepted) {
    say("Preferences: ignoring " + path_ + ": " + parsed.refusal + "; using defaults");
    return;
  }
  if (parsed.skippedLines > 0) {
    say("Preferences: " + path_ + ": skipped " + std::to_string(parsed.skippedLines) +
        " broken line(s), the first at line " + std::to_string(parsed.firstSkippedLine));
  }
  values_ = std::move(parsed.values);
}

bool Preferences::Save() {
  if (path_.empty()) return true;  // kept in memory only
  std::string directory = path_.substr(0, path_.size() - std::strlen(kFileName) - 1);
  std::string tmp = path_ + ".tmp";
  std::string why;
  // Reads errno before building any text, so the reason is the call's own.
  auto fail = [&](const char* what, const std::string& file) {
    int err = errno;
    why = std::string(what) + " " + file + ": " + ErrnoText(err);
    return false;
  };

  auto write = [&]() -> bool {
    if (!MakeDirectories(directory, &why)) return false;
    // A stale or planted temporary file (even a link) is removed, then created afresh.
    if (::unlink(tmp.c_str()) != 0 && errno != ENOENT) return fail("cannot remove", tmp);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return fail("cannot create", tmp);
    std::string text = prefs_format::Format(values_);
    bool ok = WriteAll(fd, text) || fail("cannot write", tmp);
    if (ok && ::fsync(fd) != 0) ok = fail("cannot sync", tmp);
    if (::close(fd) != 0 && ok) ok = fail("cannot close", tmp);
    if (ok && ::rename(tmp.c_str(), path_.c_str()) != 0) ok = fail("cannot replace", path_);
    if (!ok) {
      ::unlink(tmp.c_str());
      return false;
    }
    // Make the rename itself durable. Some file systems cannot sync a folder; the file is in place.
    int dfd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
      ::fsync(dfd);
      ::close(dfd);
    }
    return true;
  };

  if (write()) return true;
  // Said once: every later save would fail the same way, and the values hold in memory anyway.
  if (saveFailureReported_) return false;
  saveFailureReported_ = true;
  std::string line =
      "Preferences: could not save " + path_ + ": " + why + "; the preferences hold for this run only";
  if (log_)
    log_(line);
  else
    std::fprintf(stderr, "%s\n", line.c_str());
  return false;
}

std::string Preferences::UserDataDirectory() {
  return UserFolder("XDG_DATA_HOME", ".local/share");
}

}  // namespace quad::engine
