// Settings of this installation: addresses and names the game must not hard-code.
//
// The defaults come from data/settings.conf, built into the binary; the player's
// $XDG_CONFIG_HOME/quadrillo/settings.conf (or ~/.config/quadrillo/settings.conf) overrides them.
// The keys are those of the built-in file: adding a key there is all it takes. Both files hold one
// "key = value" a line; "#" starts a comment at the start of a line or after a space or tab, so
// a "#" inside an address stays. A value may be empty. A malformed line or an unknown key is one
// log line naming the file and the line, and the value before it stands.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quad::engine {

constexpr std::size_t kMaxSettingsFileBytes = 64 * 1024;
constexpr std::size_t kMaxSettingsLineBytes = 4096;

// One file's text: its lines that are neither blank nor comments, in order, each with its key and
// value or with what is wrong with it.
struct SettingsLine {
  int number = 0;
  std::string key;
  std::string value;
  std::string problem;  // empty when well formed
};
using ParsedSettings = std::vector<SettingsLine>;
ParsedSettings ParseSettingsText(std::string_view text);

class Settings {
 public:
  using LogFn = std::function<void(std::string_view)>;

  // The built-in defaults, read once per run.
  static const Settings& BuiltIn();
  // Defaults from a text of the same format: every well-formed line defines a key.
  static Settings FromDefaults(std::string_view text, std::string_view source, const LogFn& log);

  // Overrides known keys from the text; `source` names it in the log lines.
  void Apply(std::string_view text, std::string_view source, const LogFn& log);
  // The same from a file. A missing file changes nothing and says nothing; one that cannot be
  // read, is not a regular file or is too large is one log line and changes nothing.
  void ApplyFile(const std::string& path, const LogFn& log);

  std::optional<std::string> Get(std::string_view key) const;
  bool Set(std::string_view key, std::string value);  // false for an unknown key

 private:
  std::map<std::string, std::string, std::less<>> values_;
};

// Where the player's settings file lives; empty when there is no safe folder for it.
std::string UserSettingsPath();

// The built-in defaults overridden by the player's file: what a command reads once at start.
// Without a log function the lines go to the game's log.
Settings LoadSettings(const Settings::LogFn& log = {});

// Tests: sets a known key of the running engine's settings; false for an unknown key.
bool SetSetting(std::string_view key, std::string value);

}  // namespace quad::engine
