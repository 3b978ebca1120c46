// The text format of the preferences file, kept apart from the file handling so that it can be
// checked on its own (tests, fuzzing).
//
//   quadrillo-preferences 1
//   s SfxPref=On
//   i GDPRConsentShown=1
//   f volume=0.5
//   end
//
// One entry a line: a type letter, a space, the key, '=', the value. In keys and values a
// backslash, '=', control characters and bytes that are not UTF-8 are escaped (\\ \= \n \r \t
// \xHH), so the file is always UTF-8 text. The closing "end" line tells a complete file from a
// cut-off one. Lines starting with '#' and blank lines are comments.
//
// Reading: a missing or wrong first line, or a missing "end" line, refuses the whole file (the
// player gets defaults). A broken entry line is skipped and counted; the others are kept.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace quad::engine::prefs_format {

using Value = std::variant<std::string, int, float>;
using Table = std::map<std::string, Value, std::less<>>;

inline constexpr std::string_view kHeader = "quadrillo-preferences 1";
inline constexpr std::string_view kEnd = "end";
// The largest file the game reads, and so the largest it writes.
inline constexpr std::size_t kMaxFileBytes = 1 << 20;

struct ParseResult {
  bool accepted = false;  // false: the file as a whole was refused, `values` is empty
  std::string refusal;    // why it was refused
  std::size_t skippedLines = 0;
  std::size_t firstSkippedLine = 0;  // 1-based line number of the first skipped line
  Table values;
};

ParseResult Parse(std::string_view text);
std::string Format(const Table& values);
// One entry's line, newline included, as Format writes it.
std::string FormatEntry(const std::string& key, const Value& value);
// The bytes of the header and end lines that every file has besides its entries.
inline constexpr std::size_t kFrameBytes = kHeader.size() + 1 + kEnd.size() + 1;

std::string Escape(std::string_view raw);

}  // namespace quad::engine::prefs_format
