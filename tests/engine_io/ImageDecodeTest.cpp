/*
 * Checks that PNG and JPEG data decode to the right pixels and that unusable data is refused with
 * a reason. The tests build their input in memory, from a generated pattern, a bare header or a
 * short byte string, and pass it to DecodeImageBytes, then look at the picture and at the text
 * left in the why string. PNG results must equal the source exactly, while JPEG results, being
 * lossy, only have to come close. Size limits, other formats and files cut at each possible length
 * cover the refusals.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/ImageDecode.h"
#include "engine_io/TestImages.h"

namespace {

namespace fs = std::filesystem;
using quad::ImageData;
using quad::engine::DecodeImageBytes;
using quad::engine::DetectImageFormat;
using quad::engine::ImageFormat;
using quad::engine::ImageLimits;
using Bytes = std::vector<std::uint8_t>;

TEST(ImageDecode, PngRoundTripsExactly) {
  // The sides differ, so a decoder that swapped width and height would be caught.
  ImageData source = quad::test::Pattern(7, 5, true);
  Bytes png = quad::test::PngBytes(source);
  ASSERT_FALSE(png.empty());
  EXPECT_EQ(DetectImageFormat(png), ImageFormat::Png);

  std::string why;
  auto decoded = DecodeImageBytes(png, &why);
  ASSERT_TRUE(decoded) << why;
  EXPECT_EQ(decoded->width, 7);
  EXPECT_EQ(decoded->height, 5);
  EXPECT_EQ(decoded->rgba, source.rgba);
}

TEST(ImageDecode, WritePngIsDeterministicAndRefusesBadPixels) {
  // Encoding the same picture twice must give the same bytes.
  ImageData source = quad::test::Pattern(4, 4, true);
  Bytes first = quad::test::PngBytes(source);
  Bytes second = quad::test::PngBytes(source);
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first, second);
  EXPECT_EQ(std::search(first.begin(), first.end(), std::begin("tIME"), std::end("tIME") - 1), first.end());

  ImageData wrongSize = source;
  // A 4x4 RGBA picture takes 64 bytes; with 63 the pixels no longer match the stated size, and
  // WritePng must return false.
  wrongSize.rgba.pop_back();
  EXPECT_FALSE(
      quad::engine::WritePng((fs::temp_directory_path() / "quad-never-written.png").string(), wrongSize));
  EXPECT_FALSE(quad::engine::WritePng("", source));
}

TEST(ImageDecode, JpegDecodesToOpaqueRgba) {
  // The greyscale round cannot be compared with the coloured source, so it only asks that red,
  // green and blue are equal in each pixel.
  for (bool grey : {false, true}) {
    SCOPED_TRACE(grey ? "greyscale" : "colour");
    ImageData source = quad::test::Pattern(16, 8, false);
    Bytes jpeg = quad::test::JpegBytes(source, grey);
    ASSERT_EQ(DetectImageFormat(jpeg), ImageFormat::Jpeg);
    std::string why;
    auto decoded = DecodeImageBytes(jpeg, &why);
    ASSERT_TRUE(decoded) << why;
    ASSERT_EQ(decoded->width, 16);
    ASSERT_EQ(decoded->height, 8);
    // The loop below indexes the decoded pixels by the source's size, so a mismatch has to stop
    // the test here.
    ASSERT_EQ(decoded->rgba.size(), source.rgba.size());
    // The largest difference in any colour channel. It stays 0 in the greyscale round, where the
    // check after the loop therefore passes by itself.
    int worst = 0;
    for (std::size_t i = 0; i < source.rgba.size(); i += 4) {
      EXPECT_EQ(decoded->rgba[i + 3], 255);
      if (!grey)
        for (int ch = 0; ch < 3; ++ch)
          worst = std::max(worst, std::abs(decoded->rgba[i + ch] - source.rgba[i + ch]));
      else
        EXPECT_TRUE(decoded->rgba[i] == decoded->rgba[i + 1] && decoded->rgba[i] == decoded->rgba[i + 2]);
    }
    EXPECT_LE(worst, 24) << "colours came out far from the source";
  }
}

TEST(ImageDecode, HugeDeclaredSizesAreRefusedFromTheHeader) {
  std::string why;
  // Tiny files that claim 20000x20000: refused before any decoder would allocate for them.
  EXPECT_FALSE(DecodeImageBytes(quad::test::PngHeaderOnly(20000, 20000), &why));
  EXPECT_NE(why.find("20000x20000"), std::string::npos) << why;
  // Both messages must name the same size, so the first is cleared; left in place, it could
  // satisfy the second search.
  why.clear();
  EXPECT_FALSE(DecodeImageBytes(quad::test::JpegHeaderOnly(20000, 20000), &why));
  EXPECT_NE(why.find("20000x20000"), std::string::npos) << why;

  // Real pictures just over tighter limits.
  Bytes png = quad::test::PngBytes(quad::test::Pattern(9, 3, true));
  Bytes jpeg = quad::test::JpegBytes(quad::test::Pattern(16, 8, false), false);
  // Only the named limit is tightened and the others keep their defaults, so the refusal must come
  // from the width: 9 against 8. The next one does the same for the height, 8 against 7.
  EXPECT_FALSE(DecodeImageBytes(png, &why, ImageLimits{.maxWidth = 8}));
  EXPECT_NE(why.find("9x3"), std::string::npos) << why;
  EXPECT_FALSE(DecodeImageBytes(jpeg, &why, ImageLimits{.maxHeight = 7}));
  EXPECT_NE(why.find("16x8"), std::string::npos) << why;
  EXPECT_TRUE(DecodeImageBytes(jpeg, &why, ImageLimits{.maxWidth = 16, .maxHeight = 8}))
      << "the limits are inclusive";
  // One byte less than the file's own length, the smallest excess there can be.
  EXPECT_FALSE(DecodeImageBytes(png, &why, ImageLimits{.maxBytes = png.size() - 1}));
  EXPECT_NE(why.find("bytes"), std::string::npos) << why;
}

TEST(ImageDecode, OtherFormatsAreRefused) {
  auto bytes = [](std::string_view s) { return Bytes(s.begin(), s.end()); };
  // The last two are beginnings of real formats: 7 of the PNG signature's 8 bytes, and a JPEG
  // start marker with nothing after it. Neither is enough for a format to be recognised.
  const std::vector<Bytes> inputs = {
      bytes("GIF89a\x01\x00\x01\x00\x00\x00\x00;"),
      bytes("BM\x3a\x00\x00\x00\x00\x00\x00\x00\x36\x00\x00\x00"),
      bytes("<html>not a picture</html>"),
      bytes(""),
      bytes("\x89PNG\r\n\x1a"),  // signature one byte short
      bytes("\xFF\xD8"),
  };
  for (const Bytes& b : inputs) {
    std::string why;
    EXPECT_EQ(DetectImageFormat(b), ImageFormat::Unknown);
    EXPECT_FALSE(DecodeImageBytes(b, &why));
    EXPECT_FALSE(why.empty());
  }
}

TEST(ImageDecode, TruncatedOrDamagedDataIsRefusedWithoutACrash) {
  const Bytes png = quad::test::PngBytes(quad::test::Pattern(32, 32, true));
  const Bytes jpeg = quad::test::JpegBytes(quad::test::Pattern(32, 32, false), false);
  for (const Bytes* whole : {&png, &jpeg}) {
    auto full = DecodeImageBytes(*whole, nullptr);
    ASSERT_TRUE(full);
    // Only a PNG's closing 12-byte end chunk carries no pixels; losing it may still give the
    // whole picture, but never part of one.
    std::size_t mustRefuseBelow = whole == &png ? whole->size() - 12 : whole->size();
    // Tries every shorter length, from nothing to one byte missing. For the JPEG the bound equals
    // the full size, which cut never reaches, so any success there fails the test; for the PNG a
    // success is allowed only in the last 12 lengths.
    for (std::size_t cut = 0; cut < whole->size(); ++cut) {
      std::string why;
      Bytes part(whole->begin(), whole->begin() + static_cast<std::ptrdiff_t>(cut));
      auto decoded = DecodeImageBytes(part, &why);
      if (decoded) {
        EXPECT_GE(cut, mustRefuseBelow) << "cut at " << cut << " of " << whole->size();
        EXPECT_EQ(decoded->rgba, full->rgba) << "cut at " << cut;
      } else {
        EXPECT_FALSE(why.empty());
      }
    }
  }
  // A frame header whose segment length runs past the end of the data.
  Bytes badLength = quad::test::JpegHeaderOnly(16, 16);
  // The frame header's marker. The two bytes after it hold the segment's length, high byte first,
  // so the values written below claim 0x7FFF, or 32767 bytes, far more than this small file has.
  const std::uint8_t sof[] = {0xFF, 0xC0};
  auto at = std::search(badLength.begin(), badLength.end(), std::begin(sof), std::end(sof));
  ASSERT_NE(at, badLength.end());
  at[2] = 0x7F;
  at[3] = 0xFF;
  std::string why;
  EXPECT_FALSE(DecodeImageBytes(badLength, &why));
  EXPECT_NE(why.find("ends inside"), std::string::npos) << why;
}

}  // namespace
