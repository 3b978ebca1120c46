// Reading what the cross-promotion server sends: the version file and the list of apps. Both come
// from the network and are read as hostile: sizes are capped, numbers and XML are parsed
// strictly, and a name becomes a file name only when it is safe.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
class xml_document;
}

namespace ludo {

// One app of the list.
struct URL {
  std::string AppName;  // display name, and the base name of its cached picture
  std::string ImgLink;  // its picture
  std::string AppLink;  // opened on a click
};

namespace feed {

constexpr std::size_t kMaxListBytes = 256 * 1024;
constexpr std::size_t kMaxEntries = 50;
constexpr std::size_t kMaxPictureBytes = 2 * 1024 * 1024;
constexpr int kMaxPictureSide = 1024;
constexpr std::size_t kMaxVersionBytes = 4 * 1024;
constexpr std::size_t kMaxAppNameBytes = 100;

// The version file's number: a finite decimal number and nothing else, white space around it
// allowed ("3", " 2.5\n"); none otherwise.
std::optional<float> ParseVersionNumber(std::string_view body);

// Parses a list into `doc`: true only for well-formed XML whose root element is "LOAD".
bool LoadList(pugi::xml_document& doc, std::string_view text);

// The "Link" children of the root "LOAD" in document order, at most kMaxEntries; a missing
// attribute reads as empty; an entry with an unsafe AppName is skipped with one log line.
std::vector<URL> ReadEntries(const pugi::xml_document& doc);

// Safe as a file name: not empty, at most kMaxAppNameBytes, no '/' or '\\', no "..", no leading
// dot, no control characters.
bool SafeAppName(std::string_view name);

}  // namespace feed
}  // namespace ludo
