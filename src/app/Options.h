// A small command-line option parser: "--name value", "--name=value" and flags, with one-line
// errors and generated help.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ludo::app {

struct OptionSpec {
  std::string name;       // with its dashes: "--out"
  std::string valueName;  // "FILE.png"; empty for a flag
  std::string help;
  std::string shortName;  // "-h", optional
  bool hidden = false;    // parsed, but left out of the help (options for tests)
};

struct ParsedOptions {
  std::map<std::string, std::string, std::less<>> values;  // flags map to ""
  bool help = false;                                       // --help or -h was given

  bool Has(std::string_view name) const { return values.find(name) != values.end(); }
  std::string Get(std::string_view name, std::string fallback = {}) const {
    auto it = values.find(name);
    return it == values.end() ? fallback : it->second;
  }
};

class OptionParser {
 public:
  // `command` names the command in messages ("quadrillo screenshot"). --help / -h is added.
  OptionParser(std::string command, std::vector<OptionSpec> options);

  // Nothing, with a one-line message in *error, for an unknown option, a missing value or a
  // stray argument. A later repeat of an option replaces the earlier value.
  std::optional<ParsedOptions> Parse(std::span<const std::string> args, std::string* error) const;

  // The usage line, a one-line summary and a table of the options.
  std::string Help(std::string_view usage, std::string_view summary) const;

  // A command's arguments, or nothing when the command is done already: --help printed
  // (*exitCode 0) or the one-line error printed on stderr (*exitCode 2).
  std::optional<ParsedOptions> ParseCommand(std::span<const std::string> args, std::string_view usage,
                                            std::string_view summary, int* exitCode) const;

  const std::string& Command() const { return command_; }
  // "quadrillo screenshot: <what>; see 'quadrillo screenshot --help'"
  std::string Error(std::string_view what) const;

 private:
  const OptionSpec* Find(std::string_view name) const;
  std::string command_;
  std::vector<OptionSpec> options_;
};

// A value from the command line as an error line shows it: in single quotes, cut after
// kShownValueLength characters with "…", control characters as '?', so the line stays readable
// and one line however long or strange the value.
inline constexpr std::size_t kShownValueLength = 60;
std::string QuotedValue(std::string_view value);

// Value parsers: nothing for text that is not exactly such a value.
std::optional<std::uint64_t> ParseUnsigned(std::string_view text, std::uint64_t max);
struct Size {
  int width = 0;
  int height = 0;
};
// "WxH", each 1..maxSide.
std::optional<Size> ParseSize(std::string_view text, int maxSide = 8192);

}  // namespace ludo::app
