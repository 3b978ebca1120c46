// Decoding pictures from outside: checked before any decoder sees them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/Types.h"

namespace quad::engine {

struct ImageLimits {
  std::size_t maxBytes = 8 * 1024 * 1024;
  int maxWidth = 4096;
  int maxHeight = 4096;
};

enum class ImageFormat { Unknown, Png, Jpeg };

// From the magic bytes only.
ImageFormat DetectImageFormat(std::span<const std::uint8_t> bytes);

// Checks the magic bytes, the byte size and the width and height declared in the header against
// the limits, then decodes with that format's own loader (libpng, libjpeg). On refusal returns
// nothing and says why in *why.
std::optional<ImageData> DecodeImageBytes(std::span<const std::uint8_t> bytes, std::string* why,
                                          const ImageLimits& limits = {});

// Writes RGBA pixels as a PNG file (screenshots), safely (see SafeFile.h): on failure whatever was
// at the path is left as it was. False with the reason in *why.
bool WritePng(const std::string& path, const ImageData& image, std::string* why = nullptr);

}  // namespace quad::engine
