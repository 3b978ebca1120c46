/*
 * Decides whether an address may be opened and in what form it is passed on. OpenerAddress first
 * tests the whole string, then picks a rule by scheme and returns a rewritten address, or nothing
 * plus a reason. CheckedOpenerAddress wraps it and logs that reason with a printable form of the
 * refused address.
 */
#include "engine/UrlRules.h"

#include <cctype>

#include "platform/Engine.h"

namespace quad::engine {

namespace {

// Measured before escaping, which can turn one byte into three, so a result may be longer than
// this.
constexpr std::size_t kMaxAddressBytes = 8192;
constexpr std::string_view kMarketPrefix = "market://details?id=";

bool IsStoreIdChar(unsigned char c) {
  return std::isalnum(c) || c == '.' || c == '_' || c == '-';
}

// Bytes that may not stand in an address as they are; '%' is left alone, as the game's addresses
// may already hold escapes.
bool NeedsEscape(unsigned char c) {
  return c == ' ' || c >= 0x80 || std::string_view("\"<>\\^`{|}").find(char(c)) != std::string_view::npos;
}

std::string Escaped(std::string_view s) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : s) {
    if (!NeedsEscape(c)) {
      out += char(c);
      continue;
    }
    // One byte becomes '%' and two hex digits, high half first: a space (0x20) gives "%20".
    out += '%';
    out += kHex[c >> 4];
    out += kHex[c & 15];
  }
  return out;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The address for the log: control characters shown as '?', cut when long.
std::string Printable(std::string_view s) {
  std::string out(s.substr(0, 200));
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  return s.size() > 200 ? out + "..." : out;
}

std::optional<std::string> Refuse(std::string* why, const char* reason) {
  if (why) *why = reason;
  return std::nullopt;
}

}  // namespace

std::optional<std::string> OpenerAddress(std::string_view address, std::string* why) {
  if (address.empty()) return Refuse(why, "no address");
  if (address.size() > kMaxAddressBytes) return Refuse(why, "too long");
  for (unsigned char c : address)
    if (c < 0x20 || c == 0x7F) return Refuse(why, "a control character");
  if (address.front() == '-') return Refuse(why, "it would be read as an option");
  const std::size_t colon = address.find(':');
  if (colon == std::string_view::npos) return Refuse(why, "no scheme");
  const std::string scheme = Lower(address.substr(0, colon));
  std::string_view rest = address.substr(colon + 1);

  if (scheme == "https" || scheme == "http") {
    if (rest.substr(0, 2) != "//" || rest.size() == 2 ||
        std::string_view("/?#").find(rest[2]) != std::string_view::npos)
      return Refuse(why, "no host");
    return scheme + ":" + Escaped(rest);
  }
  if (scheme == "mailto") {
    if (rest.empty()) return Refuse(why, "no recipient");
    return scheme + ":" + Escaped(rest);
  }
  if (scheme == "market") {
    const std::string lowered = Lower(address.substr(0, kMarketPrefix.size()));
    // Taken from the original address rather than the lowered one, so the id keeps its case.
    // std::min keeps substr from throwing when the address is shorter than the prefix.
    std::string_view id = address.substr(std::min(address.size(), kMarketPrefix.size()));
    if (lowered != kMarketPrefix || id.empty())
      return Refuse(why, "not a store page (market://details?id=ID)");
    for (unsigned char c : id)
      if (!IsStoreIdChar(c))
        return Refuse(why, "the store id holds more than letters, digits, '.', '_', '-'");
    return "appstream://" + std::string(id);
  }
  return Refuse(why, "only https, http, mailto and market addresses are opened");
}

std::optional<std::string> CheckedOpenerAddress(std::string_view address) {
  std::string why;
  std::optional<std::string> target = OpenerAddress(address, &why);
  if (!target) quad::Log("open: refused '" + Printable(address) + "': " + why);
  return target;
}

}  // namespace quad::engine
