// Pictures made on the spot for decoder tests: real PNG and JPEG files from our own pixels, and
// tiny files that only carry a header.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Types.h"

namespace quad::test {

// A gradient with distinct pixels; with `alpha` the alpha channel varies too.
ImageData Pattern(int width, int height, bool alpha);

// The file WritePng makes for these pixels (empty on failure).
std::vector<std::uint8_t> PngBytes(const ImageData& image);

// A baseline JPEG of these pixels (alpha ignored), colour or single-channel grey.
std::vector<std::uint8_t> JpegBytes(const ImageData& image, bool grey);

// A PNG signature and header chunk (with a correct CRC) declaring this size, then a stub data
// chunk and the end chunk.
std::vector<std::uint8_t> PngHeaderOnly(std::uint32_t width, std::uint32_t height);

// A JPEG start, a JFIF segment and a frame header declaring this size, then the end marker.
std::vector<std::uint8_t> JpegHeaderOnly(std::uint16_t width, std::uint16_t height);

}  // namespace quad::test
