// What the fuzz targets do with one input, shared with the replay test of the normal suite.
// Each returns false when a property that must hold for every input was broken (the fuzz
// entry points then trap, so the fuzzer keeps the input).
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "engine/ImageDecode.h"
#include "engine/IoPrefsFormat.h"

namespace quad::fuzz {

// Any bytes: either a picture within the limits with exactly width*height*4 bytes of pixels, or a
// refusal with a reason.
inline bool CheckImageInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> bytes(data, size);
  const engine::ImageLimits limits{.maxBytes = 1 << 20, .maxWidth = 512, .maxHeight = 512};
  std::string why;
  auto image = engine::DecodeImageBytes(bytes, &why, limits);
  if (!image) return !why.empty();
  return engine::DetectImageFormat(bytes) != engine::ImageFormat::Unknown && image->width > 0 &&
         image->height > 0 && image->width <= limits.maxWidth && image->height <= limits.maxHeight &&
         image->rgba.size() == std::size_t(image->width) * std::size_t(image->height) * 4;
}

inline bool SameValue(const engine::prefs_format::Value& a, const engine::prefs_format::Value& b) {
  if (a.index() != b.index()) return false;
  if (const float* fa = std::get_if<float>(&a)) {
    float fb = std::get<float>(b);
    if (std::isnan(*fa) || std::isnan(fb)) return std::isnan(*fa) && std::isnan(fb);
    return std::memcmp(fa, &fb, sizeof fb) == 0;  // keeps the sign of zero
  }
  return a == b;
}

// Any text as a preferences file: a refused file gives no values; an accepted one, written out
// and read again, gives back the same values with nothing skipped.
inline bool CheckPrefsInput(const std::uint8_t* data, std::size_t size) {
  namespace pf = engine::prefs_format;
  pf::ParseResult first = pf::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!first.accepted) return first.values.empty() && !first.refusal.empty();
  pf::ParseResult again = pf::Parse(pf::Format(first.values));
  if (!again.accepted || again.skippedLines != 0 || again.values.size() != first.values.size()) return false;
  for (auto a = first.values.begin(), b = again.values.begin(); a != first.values.end(); ++a, ++b)
    if (a->first != b->first || !SameValue(a->second, b->second)) return false;
  return true;
}

}  // namespace quad::fuzz
