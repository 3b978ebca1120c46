/*
 * Turns the feed's raw text into a float and a vector of entries, keeping no state between calls.
 * LoadList has to succeed on a document before ReadEntries walks it, and ReadEntries drops names
 * that SafeAppName refuses.
 */
#include "services/FeedList.h"

#include <charconv>
#include <cmath>
#include <pugixml.hpp>

#include "platform/Engine.h"

namespace ludo::feed {

std::optional<float> ParseVersionNumber(std::string_view body) {
  if (body.size() > kMaxVersionBytes) return std::nullopt;
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!body.empty() && space(body.front())) body.remove_prefix(1);
  while (!body.empty() && space(body.back())) body.remove_suffix(1);
  if (body.empty()) return std::nullopt;
  // Decimal only: no hexadecimal, "inf" or "nan", which from_chars would take.
  for (char c : body)
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
      return std::nullopt;
  float value = 0;
  const char* end = body.data() + body.size();
  // from_chars stops at the first character it cannot use, so "1.2.3" ends at the second dot and
  // fails the ptr test. "+3" gets past the loop above but is refused here, as from_chars takes no
  // plus sign.
  auto [ptr, ec] = std::from_chars(body.data(), end, value, std::chars_format::general);
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

bool LoadList(pugi::xml_document& doc, std::string_view text) {
  doc.reset();
  if (text.size() > kMaxListBytes) return false;
  const pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size(), pugi::parse_default);
  // A wrong root empties the document again, so a caller never finds rejected content in it.
  if (!result || std::string_view(doc.document_element().name()) != "LOAD") {
    doc.reset();
    return false;
  }
  return true;
}

std::vector<URL> ReadEntries(const pugi::xml_document& doc) {
  std::vector<URL> entries;
  for (pugi::xml_node link : doc.document_element().children("Link")) {
    // Counts accepted entries only; skipped ones do not use up the limit.
    if (entries.size() == kMaxEntries) {
      quad::Log("MoreApp: the list holds more than " + std::to_string(kMaxEntries) +
                " entries; the rest is left out");
      break;
    }
    URL entry{link.attribute("AppName").value(), link.attribute("ImgLink").value(),
              link.attribute("AppLink").value()};
    if (!SafeAppName(entry.AppName)) {
      quad::Log("MoreApp: an entry whose name cannot be a file name is skipped");
      continue;
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

bool SafeAppName(std::string_view name) {
  if (name.empty() || name.size() > kMaxAppNameBytes || name.front() == '.') return false;
  if (name.find("..") != std::string_view::npos) return false;
  // Unsigned, so that UTF-8 bytes from 0x80 up do not compare as negative and fail the control
  // character test.
  for (unsigned char c : name)
    if (c < 0x20 || c == 0x7f || c == '/' || c == '\\') return false;
  return true;
}

}  // namespace ludo::feed
