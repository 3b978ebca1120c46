/*
 * Parses command lines against a list of option descriptions and prints help and errors in one
 * style. ParseCommand is the entry for a sub-command: it calls Parse, prints what went wrong or
 * the help, and hands back options only when the command should go on. Parse stores values under
 * the long option name, whichever form was typed. The free functions below turn single values into
 * numbers and sizes, or make them fit to show in a message.
 */
#include "app/Options.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "app/Commands.h"

namespace ludo::app {

namespace {
const OptionSpec kHelp{"--help", "", "show this help and exit", "-h"};
}

OptionParser::OptionParser(std::string command, std::vector<OptionSpec> options)
    : command_(std::move(command)), options_(std::move(options)) {
  // Added last, so every parser knows --help and lists it at the end.
  options_.push_back(kHelp);
}

const OptionSpec* OptionParser::Find(std::string_view name) const {
  // The pointer returned leads into options_ and lasts only as long as the parser.
  for (const auto& o : options_)
    if (o.name == name || (!o.shortName.empty() && o.shortName == name)) return &o;
  return nullptr;
}

std::string OptionParser::Error(std::string_view what) const {
  return command_ + ": " + std::string(what) + "; see '" + command_ + " --help'";
}

std::optional<ParsedOptions> OptionParser::Parse(std::span<const std::string> args,
                                                 std::string* error) const {
  ParsedOptions parsed;
  auto fail = [&](std::string_view what) -> std::optional<ParsedOptions> {
    if (error) *error = Error(what);
    return std::nullopt;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    // A bare word or a single "-" is refused, since no command here takes positional arguments.
    if (arg.size() < 2 || arg[0] != '-') return fail("unexpected argument " + QuotedValue(arg));
    std::string_view name = arg;
    std::optional<std::string> inlineValue;
    // Only long options may carry a value after "=". The first "=" splits, so "--out=a=b" gives
    // the value "a=b", while "-x=1" is looked up whole.
    if (auto eq = arg.find('='); eq != std::string_view::npos && arg.starts_with("--")) {
      name = arg.substr(0, eq);
      inlineValue = std::string(arg.substr(eq + 1));
    }
    const OptionSpec* option = Find(name);
    if (!option) return fail("unknown option " + QuotedValue(name));
    if (option->name == kHelp.name) {
      if (inlineValue) return fail("--help takes no value");
      // Parsing goes on, so a mistake later in the line is reported instead of the help.
      parsed.help = true;
      continue;
    }
    if (option->valueName.empty()) {
      if (inlineValue) return fail(option->name + " takes no value");
      // The empty value only marks the flag as present.
      parsed.values[option->name] = "";
      continue;
    }
    if (inlineValue) {
      parsed.values[option->name] = *inlineValue;
    } else if (i + 1 < args.size()) {
      // Takes the next argument as it stands, even one with a leading dash, and moves the index so
      // the loop does not read it again. When an option is repeated, the last value wins.
      parsed.values[option->name] = args[++i];
    } else {
      return fail(option->name + " needs a value (" + option->valueName + ")");
    }
  }
  return parsed;
}

// Writes exitCode only when it returns nothing, so the caller must pass a valid pointer and read
// it only then.
std::optional<ParsedOptions> OptionParser::ParseCommand(std::span<const std::string> args,
                                                        std::string_view usage, std::string_view summary,
                                                        int* exitCode) const {
  std::string error;
  auto options = Parse(args, &error);
  if (!options) {
    std::fprintf(stderr, "%s\n", error.c_str());
    *exitCode = kExitUsage;
    return std::nullopt;
  }
  if (options->help) {
    std::fputs(Help(usage, summary).c_str(), stdout);
    *exitCode = kExitOk;
    return std::nullopt;
  }
  return options;
}

std::string OptionParser::Help(std::string_view usage, std::string_view summary) const {
  std::string out = "Usage: " + std::string(usage) + "\n" + std::string(summary) + "\n\nOptions:\n";
  std::vector<std::string> left;
  std::size_t width = 0;
  for (const auto& o : options_) {
    if (o.hidden) {
      // An empty entry keeps left and options_ in step, as the second loop reads both with one
      // index.
      left.emplace_back();
      continue;
    }
    std::string l = o.shortName.empty() ? o.name : o.shortName + ", " + o.name;
    if (!o.valueName.empty()) l += " " + o.valueName;
    // The widest left part sets the column, plus two spaces. Next to "--size WxH" with 10
    // characters, "--out DIR" with 9 gets three.
    width = std::max(width, l.size());
    left.push_back(std::move(l));
  }
  for (std::size_t i = 0; i < options_.size(); ++i)
    if (!options_[i].hidden)
      out += "  " + left[i] + std::string(width - left[i].size() + 2, ' ') + options_[i].help + "\n";
  return out;
}

// Makes text from the command line fit for a one-line message: it counts characters instead of
// bytes, cuts after kShownValueLength of them, and puts "?" for control bytes and stray
// continuation bytes.
std::string QuotedValue(std::string_view value) {
  std::string out = "'";
  std::size_t characters = 0;
  int tail = 0;  // continuation bytes the last lead byte still allows
  for (char ch : value) {
    auto c = static_cast<unsigned char>(ch);
    if ((c & 0xC0) == 0x80 && tail > 0) {  // a UTF-8 character is cut only before its first byte
      --tail;
      out += ch;
      continue;
    }
    if (characters++ == kShownValueLength) {
      out += "\u2026";  // an ellipsis
      break;
    }
    // The lead byte tells how many bytes follow: 0xE2 allows two more, which the branch above
    // copies without counting them.
    tail = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    bool shown = c >= 0x20 && c != 0x7F && (c & 0xC0) != 0x80;  // no control or stray bytes
    out += shown ? ch : '?';
  }
  return out + "'";
}

std::optional<std::uint64_t> ParseUnsigned(std::string_view text, std::uint64_t max) {
  std::uint64_t value = 0;
  if (text.empty() || text[0] == '+' || text[0] == '-') return std::nullopt;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be digits: "12a" stops early and is refused, and a number too big for 64
  // bits sets ec.
  if (ec != std::errc() || end != text.data() + text.size() || value > max) return std::nullopt;
  return value;
}

// Splits at the first "x", so "540x960" gives 540 and 960, while "540x960x2" leaves "960x2" and is
// refused. maxSide must not be negative, as the cast would turn it into a huge limit.
std::optional<Size> ParseSize(std::string_view text, int maxSide) {
  auto x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  auto w = ParseUnsigned(text.substr(0, x), std::uint64_t(maxSide));
  auto h = ParseUnsigned(text.substr(x + 1), std::uint64_t(maxSide));
  if (!w || !h || *w == 0 || *h == 0) return std::nullopt;
  return Size{int(*w), int(*h)};
}

}  // namespace ludo::app
