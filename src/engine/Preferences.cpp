/*
 * Keeps typed preferences in a map in memory and mirrors them to one text file. The constructor
 * reads the file once; from then on lookups and changes touch only the map, and Save writes the
 * whole of it. A running count of the bytes the file would take, begun in Load and kept in step by
 * Set and Delete, stops the store from growing past what Load accepts. A file that cannot be used
 * is renamed aside, or, failing that, a flag keeps Save from writing over it.
 */
#include "engine/Preferences.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "engine/IoPrefsFormat.h"
#include "engine/SafeFile.h"
#include "engine/UserFolders.h"

namespace quad::engine {
namespace {

constexpr const char* kFileName = "prefs.txt";
constexpr off_t kMaxFileBytes = off_t(prefs_format::kMaxFileBytes);  // far more than the game stores
constexpr int kMaxSetAside = 9;  // prefs.txt.bad, prefs.txt.bad.2 ... prefs.txt.bad.9

std::string ErrnoText(int err) {
  return std::strerror(err);
}

// Errors that say nothing about the file itself: it is left alone.
bool Passing(int err) {
  return err == EMFILE || err == ENFILE || err == ENOMEM || err == EINTR || err == EAGAIN;
}

// Renames without replacing anything already there.
bool RenameNoReplace(const std::string& from, const std::string& to, int* err) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  *err = errno;
  // These two mean that the file system or the kernel lacks the flag. Any other error is a true
  // answer, EEXIST above all, which tells MoveAside to try the next name.
  if (*err != EINVAL && *err != ENOSYS) return false;
  struct stat st {};  // a file system without the flag: check first (a narrow race, never a loss
  // lstat rather than stat, so that a link pointing nowhere still counts as a taken name.
  if (::lstat(to.c_str(), &st) == 0) {  // of the file being moved)
    *err = EEXIST;
    return false;
  }
  if (::rename(from.c_str(), to.c_str()) == 0) return true;
  *err = errno;
  return false;
}

// Creates every missing folder of an absolute or relative path, private to the player.
bool MakeDirectories(const std::string& dir, std::string* why) {
  // Starts at 1 so that a leading slash does not yield an empty name, and runs to the size itself
  // so that the last folder is made too: "/a/b" tries "/a" at 2 and "/a/b" at 4.
  for (std::size_t pos = 1; pos <= dir.size(); ++pos) {
    if (pos != dir.size() && dir[pos] != '/') continue;
    std::string part = dir.substr(0, pos);
    if (::mkdir(part.c_str(), 0700) == 0) continue;
    int err = errno;
    struct stat st {};
    // stat follows links, so a link to a folder will do. Anything else in the way is reported as
    // "not a directory", since "file exists" would explain little.
    if (err == EEXIST && ::stat(part.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) continue;
    *why = "cannot create folder " + part + ": " + ErrnoText(err == EEXIST ? ENOTDIR : err);
    return false;
  }
  return true;
}

}  // namespace

Preferences::Preferences(std::string directory, LogFn log) : log_(std::move(log)) {
  ++changes_;  // a new store: what was read from another is not its value
  if (directory.empty()) return;
  while (directory.size() > 1 && directory.back() == '/') directory.pop_back();
  // Save gets the folder back by cutting off the file name and exactly one slash, so the two must
  // agree. Even "/" works: it gives "//prefs.txt", which cuts back to "/".
  path_ = directory + "/" + kFileName;
  Load();
}

const std::string* Preferences::FindString(std::string_view key) const {
  auto it = values_.find(key);
  // The pointer leads into the map: it holds only until that key is set again or deleted.
  return it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
}

std::optional<std::string> Preferences::GetString(std::string_view key) const {
  if (const std::string* s = FindString(key)) return *s;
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

bool Preferences::Set(std::string_view key, Value value) {
  std::string name(key);
  // Measured as the formatted entry, not as key plus value, so that whatever the format adds is
  // counted too.
  std::size_t added = prefs_format::FormatEntry(name, value).size();
  auto it = values_.find(key);
  std::size_t removed = it == values_.end() ? 0 : prefs_format::FormatEntry(it->first, it->second).size();
  // The replaced entry is already part of the count, so taking it off first cannot go below zero.
  // With 100 bytes counted, an old entry of 20 and a new one of 30 make 110.
  if (bytes_ - removed + added > prefs_format::kMaxFileBytes) {
    Say("Preferences: not keeping " + std::to_string(added) + " bytes for '" + name.substr(0, 60) +
        "': the file would be larger than " + std::to_string(prefs_format::kMaxFileBytes) + " bytes");
    // A refused value leaves the earlier one, the count and the change stamp as they were.
    return false;
  }
  bytes_ = bytes_ - removed + added;
  values_.insert_or_assign(std::move(name), std::move(value));
  ++changes_;
  return true;
}

bool Preferences::Has(std::string_view key) const {
  return values_.find(key) != values_.end();
}

void Preferences::Delete(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  // Measured before the erase, which ends the iterator.
  bytes_ -= prefs_format::FormatEntry(it->first, it->second).size();
  values_.erase(it);
  ++changes_;
}

void Preferences::Say(const std::string& line) const {
  if (log_)
    log_(line);
  else
    std::fprintf(stderr, "%s\n", line.c_str());
}

std::string Preferences::MoveAside() {
  int err = 0;
  for (int n = 1; n <= kMaxSetAside; ++n) {
    std::string aside = path_ + ".bad" + (n == 1 ? "" : "." + std::to_string(n));
    if (RenameNoReplace(path_, aside, &err)) return "moved it to " + aside;
    // Only a taken name is worth another try; any other error would meet the next name as well.
    // With .bad and .bad.2 there, the file becomes .bad.3.
    if (err != EEXIST && err != ENOTEMPTY) break;
  }
  // Reached when all nine names are taken or the rename fails outright. Nothing here clears the
  // flag, so this store never saves.
  keepOffFile_ = true;
  return "left it as it is and will not save over it (cannot move it aside: " + ErrnoText(err) + ")";
}

void Preferences::Load() {
  // Set before any early return, so that a store left empty still has the right count for Set.
  bytes_ = prefs_format::kFrameBytes;
  // A left-over temporary file from a save that never finished is never read: the rename is what
  // makes a save count. Opened without blocking: a pipe in its place must not hold the start.
  int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    int err = errno;
    // No file yet is the normal first start: nothing is reported, and Save may create it.
    if (err == ENOENT) return;
    std::string what = Passing(err) ? "left it as it is and will not save over it" : "";
    if (Passing(err))
      keepOffFile_ = true;
    else
      what = MoveAside();
    Say("Preferences: cannot read " + path_ + ": " + ErrnoText(err) + "; using defaults; " + what);
    return;
  }
  struct stat st {};
  std::string text;
  std::string problem;
  // Asks about the open descriptor, not the path, so the file checked is the one that is read.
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
      // Checked again while reading, as the file may grow after fstat; the text overshoots the
      // limit by one buffer at most.
      if (text.size() > static_cast<std::size_t>(kMaxFileBytes)) {
        problem = "larger than " + std::to_string(kMaxFileBytes) + " bytes";
        break;
      }
    }
  }
  ::close(fd);
  if (!problem.empty()) {
    Say("Preferences: cannot read " + path_ + ": " + problem + "; using defaults; " + MoveAside());
    return;
  }

  prefs_format::ParseResult parsed = prefs_format::Parse(text);
  if (!parsed.accepted) {
    Say("Preferences: ignoring " + path_ + ": " + parsed.refusal + "; using defaults; " + MoveAside());
    return;
  }
  // The good lines are kept and the file stays in place, so the next successful Save drops the
  // broken ones for good.
  if (parsed.skippedLines > 0) {
    Say("Preferences: " + path_ + ": skipped " + std::to_string(parsed.skippedLines) +
        " broken line(s), the first at line " + std::to_string(parsed.firstSkippedLine));
  }
  values_ = std::move(parsed.values);
  for (const auto& [key, value] : values_) bytes_ += prefs_format::FormatEntry(key, value).size();
}

bool Preferences::Save() {
  if (path_.empty()) return true;  // kept in memory only
  std::string why;
  if (keepOffFile_) {
    why = "the file there could not be read and is kept as it is";
  } else {
    std::string directory = path_.substr(0, path_.size() - std::strlen(kFileName) - 1);
    // The folder comes first, since the file cannot be written without it; whichever step fails
    // leaves its reason in why.
    if (MakeDirectories(directory, &why) && WriteFileSafely(path_, prefs_format::Format(values_), &why, 0600))
      return true;
  }
  // Said once: every later save would fail the same way, and the values hold in memory anyway.
  if (saveFailureReported_) return false;
  saveFailureReported_ = true;
  Say("Preferences: could not save " + path_ + ": " + why + "; the preferences hold for this run only");
  return false;
}

bool Preferences::MakePrivateDirectories(const std::string& dir, std::string* why) {
  std::string ignored;
  // MakeDirectories writes its reason without testing the pointer, so a null from the caller is
  // replaced here.
  return MakeDirectories(dir, why ? why : &ignored);
}

std::string Preferences::UserDataDirectory() {
  return UserFolder("XDG_DATA_HOME", ".local/share");
}

}  // namespace quad::engine
