// What the fuzz targets of the online services do with one input, shared with the replay test of
// the normal suite. Each returns false when a property that must hold for every input broke.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <pugixml.hpp>
#include <string>
#include <string_view>

#include "engine/RemoteSettings.h"
#include "engine/Settings.h"
#include "services/FeedList.h"
#include "services/VersionUpdate.h"

namespace ludo::fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// A list is refused, or every entry read from it is safe to name a file after, and no more than
// the cap of entries is read.
inline bool CheckFeedList(const std::uint8_t* data, std::size_t size) {
  pugi::xml_document doc;
  if (!feed::LoadList(doc, Text(data, size))) return !doc.first_child();
  if (std::string_view(doc.document_element().name()) != "LOAD") return false;
  const auto entries = feed::ReadEntries(doc);
  if (entries.size() > feed::kMaxEntries) return false;
  for (const URL& e : entries)
    if (!feed::SafeAppName(e.AppName)) return false;
  return true;
}

// A version file gives a finite number or none; a number only from decimal characters.
inline bool CheckVersionFile(const std::uint8_t* data, std::size_t size) {
  const std::string_view body = Text(data, size);
  const auto value = feed::ParseVersionNumber(body);
  if (!value) return true;
  if (!std::isfinite(*value)) return false;
  for (char c : body)
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E' || c == ' ' ||
          c == '\t' || c == '\n' || c == '\r'))
      return false;
  return true;
}

// Two version strings (split at the first NUL byte): never both newer than each other, and a
// version is never an update of itself.
inline bool CheckVersionStrings(const std::uint8_t* data, std::size_t size) {
  const std::string_view all = Text(data, size);
  const std::size_t cut = all.find('\0');
  const std::string a(all.substr(0, cut)), b(cut == std::string_view::npos ? "" : all.substr(cut + 1));
  const bool ab = VersionUpdate::IsUpdateAvailable(a, b), ba = VersionUpdate::IsUpdateAvailable(b, a);
  return !(ab && ba) && !VersionUpdate::IsUpdateAvailable(a, a);
}

// A remote settings file over the cap gives nothing; any other gives keys and values on one line each.
inline bool CheckRemoteSettings(const std::uint8_t* data, std::size_t size) {
  const auto values = quad::engine::ParseRemoteSettings(Text(data, size));
  if (size > quad::engine::kMaxRemoteSettingsBytes && !values.empty()) return false;
  for (const auto& [key, value] : values)
    if (key.empty() || key.find('\n') != std::string::npos || value.find('\n') != std::string::npos)
      return false;
  return true;
}

// A settings file over the built-in defaults: never a new key, never a value over two lines.
inline bool CheckSettingsFile(const std::uint8_t* data, std::size_t size) {
  quad::engine::Settings settings = quad::engine::Settings::BuiltIn();
  settings.Apply(Text(data, size), "fuzz", [](std::string_view) {});
  for (const quad::engine::SettingsLine& line : quad::engine::ParseSettingsText(Text(data, size))) {
    const auto value = settings.Get(line.key);
    const bool known = quad::engine::Settings::BuiltIn().Get(line.key).has_value();
    if (value.has_value() != known) return false;
    if (value && value->find('\n') != std::string::npos) return false;
  }
  return true;
}

}  // namespace ludo::fuzz
