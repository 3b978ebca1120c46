// The key-value preference store: one human-readable file in the per-user folder.
//
// Every Save writes "<file>.tmp", syncs it and renames it over the file, so a crash leaves the old
// or the new file, never a broken one. A stale temporary file is ignored on load. An unreadable or
// corrupted file gives defaults and one log line.
#pragma once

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
  std::optional<int> GetInt(std::string_view key) const;
  std::optional<float> GetFloat(std::string_view key) const;
  void Set(std::string_view key, Value value);
  bool Has(std::string_view key) const;
  void Delete(std::string_view key);
  // False when the file could not be written; the first failure of a run is one log line.
  bool Save();

  const std::string& FilePath() const { return path_; }

  // The per-user folder for the game's files: $XDG_DATA_HOME/quadrillo when XDG_DATA_HOME is an
  // absolute path, else $HOME/.local/share/quadrillo; empty when neither gives a safe absolute
  // path (then nothing is written).
  static std::string UserDataDirectory();

 private:
  void Load();
  std::string path_;
  LogFn log_;
  bool saveFailureReported_ = false;
  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace quad::engine
