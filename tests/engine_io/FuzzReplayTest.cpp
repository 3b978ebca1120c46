// The fuzz targets' checks, run over a few seed inputs in the normal suite.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../fuzz/FuzzBodies.h"
#include "engine_io/TestImages.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using namespace std::string_view_literals;

Bytes FromText(std::string_view s) {
  return Bytes(s.begin(), s.end());
}

TEST(FuzzReplay, ImageSeeds) {
  Bytes png = quad::test::PngBytes(quad::test::Pattern(20, 10, true));
  Bytes jpeg = quad::test::JpegBytes(quad::test::Pattern(24, 16, false), false);
  Bytes flipped = jpeg;
  for (std::size_t i = flipped.size() / 2; i < flipped.size(); i += 13) flipped[i] ^= 0x5A;
  Bytes pngFlipped = png;
  pngFlipped[png.size() / 2] ^= 0xFF;
  const std::vector<Bytes> seeds = {png,
                                    jpeg,
                                    flipped,
                                    pngFlipped,
                                    Bytes(png.begin(), png.begin() + 40),
                                    quad::test::PngHeaderOnly(600, 20),
                                    quad::test::JpegHeaderOnly(20, 20),
                                    FromText("GIF89a"),
                                    {}};
  for (std::size_t i = 0; i < seeds.size(); ++i)
    EXPECT_TRUE(quad::fuzz::CheckImageInput(seeds[i].data(), seeds[i].size())) << "seed " << i;
}

TEST(FuzzReplay, PrefsSeeds) {
  const std::vector<std::string> seeds = {
      "quadrillo-preferences 1\ns SfxPref=On\ni GDPRConsentShown=1\nf volume=0.5\nend\n",
      "quadrillo-preferences 1\ns a\\=b=c\\\\d\\n\\x01=\ni n=-0\nf z=-0\nf big=1e39\nf nan=nan\nend",
      "quadrillo-preferences 1\r\ni dup=1\ni dup=2\nbroken\ns =empty key\nend\njunk\n",
      "quadrillo-preferences 1\ns trailing=\\\nend\n",
      "quadrillo-preferences 1\ni cut=12",
      std::string("\xEF\xBB\xBFquadrillo-preferences 1\nend\n"),
      std::string("quadrillo-preferences 1\ns nul=a\0b\nend\n"sv),
      "",
  };
  for (std::size_t i = 0; i < seeds.size(); ++i) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(seeds[i].data());
    EXPECT_TRUE(quad::fuzz::CheckPrefsInput(data, seeds[i].size())) << "seed " << i;
  }
}

}  // namespace
