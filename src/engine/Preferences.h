// The key-value preference store: one human-readable file in the per-user folder.
//
// Every Save writes the whole file safely (SafeFile.h): a crash, a full disk or a second copy of
// the game saving at the same time leaves the old or a new complete file, never a broken one; of
// two saves at once the last one wins.
//
// A file the game refuses to read (not a regular file, such as a pipe, which is opened without
// blocking; unreadable; larger than the format's cap; cut off or not a preferences file) holds
// the player's settings all the same, so it is never saved over: it is moved aside to
// "prefs.txt.bad" (or "prefs.txt.bad.2" ... ".bad.9" when earlier ones are there: none is ever
// replaced), the game starts with defaults, and one log line says so. When it cannot be moved,
// it stays where it is and this run does not save at all.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace quad::engine {

class Preferences {
 public:
  using Value = std::variant<std::string, int, float>;
  using LogFn = std::function<void(std::string_view)>;

  // An empty directory keeps the values in memory only.
  explicit Preferences(std::string directory, LogFn log = {});

  std::optional<std::string> GetString(std::string_view key) const;
  // The stored text itself, or null (read for every sound: no copy is made).
  const std::string* FindString(std::string_view key) const;
  std::optional<int> GetInt(std::string_view key) const;
  std::optional<float> GetFloat(std::string_view key) const;
  // False, with one log line, when the value would make the file larger than the loader reads;
  // the key then keeps its earlier value, and the rest is saved as usual.
  bool Set(std::string_view key, Value value);
  bool Has(std::string_view key) const;
  void Delete(std::string_view key);
  // False when the file could not be written; the first failure of a run is one log line.
  bool Save();

  const std::string& FilePath() const { return path_; }

  // Counts every change to any store of the process, a store's making included: a reader that
  // remembers a value knows whether it must read it again.
  static std::uint64_t Changes() { return changes_; }

  // The per-user folder for the game's files: $XDG_DATA_HOME/quadrillo when XDG_DATA_HOME is an
  // absolute path, else $HOME/.local/share/quadrillo; empty when neither gives a safe absolute
  // path (then nothing is written).
  static std::string UserDataDirectory();
  // Creates the folder and every missing parent, private to the player (0700). False, with the
  // reason in *why, when it cannot.
  static bool MakePrivateDirectories(const std::string& dir, std::string* why);

 private:
  void Load();
  void Say(const std::string& line) const;
  // Moves a refused file aside; the note for the log line.
  std::string MoveAside();
  std::string path_;
  LogFn log_;
  bool saveFailureReported_ = false;
  std::map<std::string, Value, std::less<>> values_;
  std::size_t bytes_ = 0;     // the size of the file Save would write
  bool keepOffFile_ = false;  // a refused file could not be moved aside: never saved over
  static inline std::uint64_t changes_ = 0;
};

}  // namespace quad::engine
