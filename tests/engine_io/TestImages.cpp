/*
 * Makes encoded pictures as byte vectors. Pattern supplies the pixels, four bytes each in RGBA
 * order, row by row from the top. PngBytes takes them through WritePng and a temporary file, while
 * JpegBytes has libjpeg write to memory. The header-only makers put the bytes together by hand, so
 * they can declare any size their arguments hold without pixels to match.
 */
#include "engine_io/TestImages.h"

#include <unistd.h>

// clang-format off
#include <cstddef>  // jpeglib.h needs size_t and FILE declared before it
#include <cstdio>
#include <jpeglib.h>
// clang-format on
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/ImageDecode.h"

namespace quad::test {
namespace {

// Highest byte first, as PNG wants: 0x01020304 is added as 01, 02, 03, 04.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// The CRC that PNG uses, worked out bit by bit without a table. Subtracting the low bit from zero
// gives all ones or all zeros, so the polynomial is mixed in only when that bit is set.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t n) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < n; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// `type` must have at least four characters. The length counts the data alone, while the CRC
// covers type and data but not the length; that is why `start` is taken after the length is
// written.
void PutChunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
  Put32(out, static_cast<std::uint32_t>(data.size()));
  std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  Put32(out, Crc32(out.data() + start, out.size() - start));
}

}  // namespace

ImageData Pattern(int width, int height, bool alpha) {
  ImageData image{width, height, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Runs from 0 to 255 across the row: a width of 3 gives 0, 127, 255. The max avoids a
      // division by zero when the picture is one pixel wide.
      image.rgba.push_back(static_cast<std::uint8_t>(x * 255 / std::max(1, width - 1)));
      image.rgba.push_back(static_cast<std::uint8_t>(y * 255 / std::max(1, height - 1)));
      image.rgba.push_back(static_cast<std::uint8_t>(128));
      // The remainder is taken before the subtraction, so the result stays within 0 to 255: for x
      // + y = 40, 280 % 256 is 24 and alpha is 231.
      image.rgba.push_back(alpha ? static_cast<std::uint8_t>(255 - (x + y) * 7 % 256) : 255);
    }
  }
  return image;
}

std::vector<std::uint8_t> PngBytes(const ImageData& image) {
  static int counter = 0;
  // The process id keeps test programs running side by side apart, and the counter keeps calls
  // within one apart.
  auto path = std::filesystem::temp_directory_path() /
              ("quad-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".png");
  std::vector<std::uint8_t> bytes;
  if (quad::engine::WritePng(path.string(), image)) {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Runs after a failed write too; removing a file that is not there is no error.
  std::filesystem::remove(path);
  return bytes;
}

std::vector<std::uint8_t> JpegBytes(const ImageData& image, bool grey) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr err;
  cinfo.err = jpeg_std_error(&err);  // our own pixels: an error here is a broken test, exit is fine
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // With a null buffer libjpeg allocates the memory itself and leaves it to the caller to free.
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = static_cast<JDIMENSION>(image.width);
  cinfo.image_height = static_cast<JDIMENSION>(image.height);
  cinfo.input_components = grey ? 1 : 3;
  cinfo.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
  // The defaults depend on the input colour space, so that has to be set first.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 95, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  // Room for three bytes a pixel; a grey picture uses only the first third.
  std::vector<std::uint8_t> row(static_cast<std::size_t>(image.width) * 3);
  // jpeg_write_scanlines moves next_scanline on, which is what ends this loop.
  while (cinfo.next_scanline < cinfo.image_height) {
    const std::uint8_t* src = image.rgba.data() + std::size_t(cinfo.next_scanline) * image.width * 4;
    // Grey takes the green channel as it is, not a weighted mix of the three.
    for (int x = 0; x < image.width; ++x) {
      if (grey)
        row[x] = src[x * 4 + 1];
      else
        for (int c = 0; c < 3; ++c) row[x * 3 + c] = src[x * 4 + c];
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  // Buffer and size are final only after jpeg_finish_compress, and the bytes must be copied before
  // the buffer is freed.
  std::vector<std::uint8_t> bytes(buffer, buffer + size);
  std::free(buffer);
  return bytes;
}

std::vector<std::uint8_t> PngHeaderOnly(std::uint32_t width, std::uint32_t height) {
  std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  std::vector<std::uint8_t> ihdr;
  Put32(ihdr, width);
  Put32(ihdr, height);
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, no interlace
  PutChunk(out, "IHDR", ihdr);
  // The data is the same whatever size is declared, so only the header tells a decoder how big the
  // picture claims to be.
  PutChunk(out, "IDAT", {0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01});
  PutChunk(out, "IEND", {});
  return out;
}

std::vector<std::uint8_t> JpegHeaderOnly(std::uint16_t width, std::uint16_t height) {
  // Height comes before width, each as two bytes with the high one first: 640 becomes 0x02, 0x80.
  // No scan follows, so there is nothing to decode into pixels.
  std::vector<std::uint8_t> out = {
      0xFF, 0xD8,
      // APP0 "JFIF"
      0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0x00, 0x01, 0x01, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00,
      // SOF0: 8-bit, size, three components
      0xFF, 0xC0, 0x00, 0x11, 0x08, std::uint8_t(height >> 8), std::uint8_t(height & 0xFF),
      std::uint8_t(width >> 8), std::uint8_t(width & 0xFF), 0x03, 0x01, 0x22, 0x00, 0x02, 0x11, 0x01, 0x03,
      0x11, 0x01,
      // EOI
      0xFF, 0xD9};
  return out;
}

}  // namespace quad::test
