/*
 * Turns a table of preferences into line-based text and back. Format writes the entries in key
 * order, each through FormatEntry and Escape, between the header and end lines; Parse cuts text
 * into lines and gives each entry to ParseEntry, which undoes the escapes before it reads a
 * number. Escape and Unescape are a matched pair: an escape written by one and unknown to the
 * other makes the entry a skipped line on the next load. Nothing is kept between calls, and bad
 * input is told through ParseResult.
 */
#include "engine/IoPrefsFormat.h"

#include <charconv>
#include <optional>
#include <system_error>

namespace quad::engine::prefs_format {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads escaped text from `in` starting at `pos` up to an unescaped '=' (when stopAtEquals) or the
// end. Leaves `pos` on the '=' or at the end. Nothing on a bad escape.
std::optional<std::string> Unescape(std::string_view in, std::size_t& pos, bool stopAtEquals) {
  std::string out;
  while (pos < in.size()) {
    char c = in[pos];
    if (c == '=' && stopAtEquals) return out;
    if (c != '\\') {
      out.push_back(c);
      ++pos;
      continue;
    }
    if (pos + 1 >= in.size()) return std::nullopt;
    char e = in[pos + 1];
    pos += 2;
    switch (e) {
      case '\\':
        out.push_back('\\');
        break;
      case '=':
        out.push_back('=');
        break;
      case 'n':
        out.push_back('\n');
        break;
      case 'r':
        out.push_back('\r');
        break;
      case 't':
        out.push_back('\t');
        break;
      case 'x': {
        // pos is already past the 'x', so the two digits lie at pos and pos + 1; \x1F gives 1 * 16
        // + 15 = 31.
        if (pos + 2 > in.size()) return std::nullopt;
        int hi = HexDigit(in[pos]);
        int lo = HexDigit(in[pos + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out.push_back(static_cast<char>(hi * 16 + lo));
        pos += 2;
        break;
      }
      default:
        return std::nullopt;
    }
  }
  return out;
}

// The whole text must be the number: from_chars takes no leading space or plus sign, the end check
// refuses "12ab", and an int out of range such as 99999999999 is an error, not clamped.
template <typename Number>
std::optional<Number> ParseNumber(std::string_view text) {
  Number n{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, n);
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return n;
}

// One "t key=value" line; nothing when it is broken.
std::optional<std::pair<std::string, Value>> ParseEntry(std::string_view line) {
  // The shortest entry is three characters: "s =" is an empty key with an empty string.
  if (line.size() < 3 || line[1] != ' ') return std::nullopt;
  char type = line[0];
  std::size_t pos = 2;
  auto key = Unescape(line, pos, true);
  if (!key || pos >= line.size()) return std::nullopt;  // no '='
  ++pos;
  // Past the first bare '=' a further one is plain text, so a hand-written "s a=b=c" reads as key
  // a, value b=c.
  auto raw = Unescape(line, pos, false);
  if (!raw) return std::nullopt;
  switch (type) {
    case 's':
      return std::pair<std::string, Value>{std::move(*key), std::move(*raw)};
    case 'i':
      if (auto n = ParseNumber<int>(*raw)) return std::pair<std::string, Value>{std::move(*key), *n};
      return std::nullopt;
    case 'f':
      if (auto n = ParseNumber<float>(*raw)) return std::pair<std::string, Value>{std::move(*key), *n};
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

}  // namespace

namespace {

// Length of the well-formed UTF-8 sequence starting at `at`, or 0 when the bytes there are not one.
std::size_t Utf8Length(std::string_view s, std::size_t at) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  unsigned char lead = byte(at);
  // 80 to C1 cannot start a sequence and give 0; F5 and above fall into the three-byte case here
  // and are refused by the check that follows.
  std::size_t n = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead < 0xE0 ? 2 : 0;
  if (n == 0 || lead > 0xF4 || at + n > s.size()) return 0;
  for (std::size_t i = 1; i < n; ++i)
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
  unsigned char second = byte(at + 1);
  if (lead == 0xE0 && second < 0xA0) return 0;  // overlong
  if (lead == 0xED && second > 0x9F) return 0;  // surrogate
  if (lead == 0xF0 && second < 0x90) return 0;  // overlong
  if (lead == 0xF4 && second > 0x8F) return 0;  // past U+10FFFF
  return n;
}

}  // namespace

// A newline in a value must not end its line, nor an '=' in a key end the key: key "a=b" with
// value "c" is written as a\=b=c after the type letter and space.
std::string Escape(std::string_view raw) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(raw.size());
  for (std::size_t i = 0; i < raw.size(); ++i) {
    char c = raw[i];
    auto u = static_cast<unsigned char>(c);
    if (u >= 0x80) {  // text stays valid UTF-8; stray bytes are written as \xHH
      if (std::size_t n = Utf8Length(raw, i)) {
        out.append(raw.substr(i, n));
        // The loop's own ++i steps over the last byte of the sequence.
        i += n - 1;
      } else {
        out += "\\x";
        out.push_back(kHex[u >> 4]);
        out.push_back(kHex[u & 0xF]);
      }
      continue;
    }
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '=':
        out += "\\=";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (u < 0x20 || u == 0x7F) {
          out += "\\x";
          out.push_back(kHex[u >> 4]);
          out.push_back(kHex[u & 0xF]);
        } else {
          out.push_back(c);
        }
    }
  }
  return out;
}

ParseResult Parse(std::string_view text) {
  ParseResult result;
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a byte-order mark from an editor

  bool sawHeader = false;
  bool sawEnd = false;
  std::size_t lineNo = 0;
  while (!text.empty()) {
    std::size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    // A last line without a newline is still read, so a file ending in a bare "end" is complete.
    text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
    ++lineNo;
    if (line.ends_with('\r')) line.remove_suffix(1);  // saved by an editor with CR LF endings

    if (!sawHeader) {
      // Nothing may come before the header, not even a comment or a blank line.
      if (line != kHeader) {
        result.refusal = "the first line is not \"" + std::string(kHeader) + "\"";
        return result;
      }
      sawHeader = true;
      continue;
    }
    if (line.empty() || line.starts_with('#')) continue;
    if (sawEnd || line == kEnd) {
      if (sawEnd) {  // text after the end line is not read
        if (result.skippedLines++ == 0) result.firstSkippedLine = lineNo;
      }
      sawEnd = true;
      continue;
    }
    if (auto entry = ParseEntry(line)) {
      // For a key written twice the later line wins, whatever its type.
      result.values.insert_or_assign(std::move(entry->first), std::move(entry->second));
    } else if (result.skippedLines++ == 0) {
      result.firstSkippedLine = lineNo;
    }
  }
  if (!sawHeader) {
    result.refusal = "the file is empty";
    return result;
  }
  if (!sawEnd) {
    result.refusal = "the file is cut off (no \"end\" line)";
    // The entries read so far go too, since a cut may fall inside a value: "i n=123" cut after the
    // 1 still parses, as 1.
    result.values.clear();
    result.skippedLines = 0;
    result.firstSkippedLine = 0;
    return result;
  }
  result.accepted = true;
  return result;
}

std::string FormatEntry(const std::string& key, const Value& value) {
  char type = 's';
  std::string text;
  if (const auto* s = std::get_if<std::string>(&value)) {
    text = Escape(*s);
  } else {
    // An int needs at most 11 characters and a shortest-form float fewer than 20, so the buffer is
    // large enough and r.ec is not checked.
    char buf[64];
    std::to_chars_result r{};
    if (const auto* i = std::get_if<int>(&value)) {
      type = 'i';
      r = std::to_chars(buf, buf + sizeof buf, *i);
    } else {
      type = 'f';
      r = std::to_chars(buf, buf + sizeof buf, std::get<float>(value));  // shortest exact form
    }
    text.assign(buf, r.ptr);
  }
  std::string out;
  out += type;
  out += ' ';
  out += Escape(key);
  out += '=';
  out += text;
  out += '\n';
  return out;
}

std::string Format(const Table& values) {
  std::string out;
  out += kHeader;
  out += '\n';
  for (const auto& [key, value] : values) out += FormatEntry(key, value);
  out += kEnd;
  out += '\n';
  return out;
}

}  // namespace quad::engine::prefs_format
