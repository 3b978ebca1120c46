/*
 * Turns "key = value" text into a map of settings and layers the player's file over the built-in
 * defaults. ParseSettingsText yields one numbered entry for each line with content, and two
 * consumers read those entries: FromDefaults inserts whatever well-formed keys it meets, while
 * Apply goes through Set, which overwrites existing keys and refuses others. The defaults must
 * therefore be in place before Apply runs, as LoadSettings arranges. A bad line is logged and
 * skipped, and the lines after it still count.
 */
#include "engine/Settings.h"

#include <cctype>

#include "engine/SmallTextFile.h"
#include "engine/UserFolders.h"
#include "platform/Engine.h"

namespace quad::engine {

extern const std::string_view kBuiltInSettingsText;  // generated from data/settings.conf

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool IsKeyName(std::string_view key) {
  if (key.empty()) return false;
  // Unsigned, because std::isalnum is undefined for negative values, which a plain char can hold
  // for bytes from 0x80 up.
  for (unsigned char c : key)
    if (!std::isalnum(c) && c != '_' && c != '.' && c != '-') return false;
  return true;
}

// The line without its comment: "#" at the start or after a blank.
std::string_view WithoutComment(std::string_view line) {
  for (std::size_t i = 0; i < line.size(); ++i)
    if (line[i] == '#' && (i == 0 || IsBlank(line[i - 1]))) return line.substr(0, i);
  return line;
}

// Empty when the line is well formed or blank; otherwise what is wrong with it.
std::string CheckLine(std::string_view line, SettingsLine* entry) {
  if (line.size() > kMaxSettingsLineBytes)
    return "longer than " + std::to_string(kMaxSettingsLineBytes) + " bytes";
  // Runs before the comment is cut off, so a control character inside a comment also rejects the
  // line. Bytes from 0x80 up pass, so UTF-8 values are accepted.
  for (unsigned char c : line)
    if ((c < 0x20 && c != '\t') || c == 0x7F) return "a control character";
  std::string_view body = Trim(WithoutComment(line));
  if (body.empty()) return {};
  // The first '=' splits the line, so a value may hold more of them: "link = a?b=c" gives key
  // "link" and value "a?b=c".
  const std::size_t eq = body.find('=');
  if (eq == std::string_view::npos) return "no '=' (expected key = value)";
  std::string_view key = Trim(body.substr(0, eq));
  if (!IsKeyName(key)) return "'" + std::string(key) + "' is not a key (letters, digits, '_', '.', '-')";
  entry->key = key;
  entry->value = Trim(body.substr(eq + 1));
  return {};
}

void Say(const Settings::LogFn& log, const std::string& line) {
  if (log)
    log(line);
  else
    quad::Log(line);
}

std::string Where(std::string_view source, int line) {
  return "settings: " + std::string(source) + " line " + std::to_string(line) + ": ";
}

}  // namespace

ParsedSettings ParseSettingsText(std::string_view text) {
  ParsedSettings out;
  int number = 0;
  while (!text.empty()) {
    ++number;
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Without a final newline, end is npos and end + 1 would wrap to 0, leaving text as it was and
    // the loop without an end.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // written on Windows
    SettingsLine entry;
    entry.number = number;
    entry.problem = CheckLine(line, &entry);
    // The key is filled in only for a well-formed line, so no problem and no key together mean a
    // blank or comment line. Its number is still counted.
    if (!entry.problem.empty() || !entry.key.empty()) out.push_back(std::move(entry));
  }
  return out;
}

const Settings& Settings::BuiltIn() {
  static const Settings builtIn = FromDefaults(kBuiltInSettingsText, "built-in settings", {});
  return builtIn;
}

Settings Settings::FromDefaults(std::string_view text, std::string_view source, const LogFn& log) {
  Settings out;
  // A key given twice keeps its last value.
  for (SettingsLine& l : ParseSettingsText(text)) {
    if (!l.problem.empty())
      Say(log, Where(source, l.number) + l.problem + "; ignored");
    else
      out.values_.insert_or_assign(std::move(l.key), std::move(l.value));
  }
  return out;
}

void Settings::Apply(std::string_view text, std::string_view source, const LogFn& log) {
  for (SettingsLine& l : ParseSettingsText(text)) {
    if (!l.problem.empty())
      Say(log, Where(source, l.number) + l.problem + "; the default stands");
    else if (!Set(l.key, std::move(l.value)))
      Say(log, Where(source, l.number) + "unknown key '" + l.key + "'; ignored");
  }
}

void Settings::ApplyFile(const std::string& path, const LogFn& log) {
  SmallTextFile file = ReadSmallTextFile(path, kMaxSettingsFileBytes);
  if (file.status == SmallTextFile::Status::Refused)
    Say(log, "settings: cannot read " + path + ": " + file.problem + "; using the defaults");
  if (file.status == SmallTextFile::Status::Read) Apply(file.text, path, log);
}

std::optional<std::string> Settings::Get(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

bool Settings::Set(std::string_view key, std::string value) {
  auto it = values_.find(key);
  if (it == values_.end()) return false;
  it->second = std::move(value);
  return true;
}

std::string UserSettingsPath() {
  std::string dir = UserConfigDirectory();
  return dir.empty() ? std::string() : dir + "/settings.conf";
}

Settings LoadSettings(const Settings::LogFn& log) {
  // A copy, so the player's overrides leave the shared built-in object unchanged.
  Settings settings = Settings::BuiltIn();
  if (std::string path = UserSettingsPath(); !path.empty()) settings.ApplyFile(path, log);
  return settings;
}

}  // namespace quad::engine
