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

// Each seed goes to CheckImageInput, whose true result means the check held, not that a picture
// came out: damaged, cut and empty inputs must return true just as the whole ones do.
TEST(FuzzReplay, ImageSeeds) {
  Bytes png = quad::test::PngBytes(quad::test::Pattern(20, 10, true));
  Bytes jpeg = quad::test::JpegBytes(quad::test::Pattern(24, 16, false), false);
  Bytes flipped = jpeg;
  // Every thirteenth byte from the middle on is changed, so the first half stays as encoded and
  // the damage lies in what follows.
  for (std::size_t i = flipped.size() / 2; i < flipped.size(); i += 13) flipped[i] ^= 0x5A;
  Bytes pngFlipped = png;
  // XOR with 0xFF turns over all eight bits, so the byte differs whatever it held.
  pngFlipped[png.size() / 2] ^= 0xFF;
  // The 40-byte piece ends just inside the PNG's second chunk: the signature takes 8 bytes and the
  // header chunk 25, which leaves 7. The last seed is empty, so the check is also run with a size
  // of 0.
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
  // The seed with a zero byte needs the sv literal: built from a plain char pointer, the string
  // would end at that byte and lose the rest of the line. Of the numbers, 1e39 is beyond the
  // largest float, about 3.4e38.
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
    // The bytes are only viewed here and stay owned by seeds. The length comes from the string, so
    // a zero byte inside counts like any other.
    const auto* data = reinterpret_cast<const std::uint8_t*>(seeds[i].data());
    EXPECT_TRUE(quad::fuzz::CheckPrefsInput(data, seeds[i].size())) << "seed " << i;
  }
}

// Replies as the web fuzz target feeds them: what each must become.
TEST(FuzzReplay, WebReplySeeds) {
  // What a raw reply must turn into. A status of 0 means that the status is not compared; ok and
  // body are checked for every seed.
  struct Seed {
    std::string reply;
    bool ok;
    long status;
    std::string body;
  };
  // The chunked seed below announces this body as 1388, which is 5000 in hexadecimal, so its
  // framing is right and only the cap can refuse it. The same body is also sent without a length,
  // so both ways of reading meet the cap.
  const std::string big(5000, 'x');  // over the check's cap of 4096 bytes
  // A reply that fails must leave an empty body even when some bytes arrived, as with the 404 and
  // with the 5 bytes sent of 99999 announced.
  const std::vector<Seed> seeds = {
      {"HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello", true, 200, "hello"},
      {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n1\r\n!\r\n0\r\n\r\n", true, 200,
       "hello!"},
      {"HTTP/1.1 200 OK\r\n\r\nuntil the end", true, 200, "until the end"},
      {"HTTP/1.1 404 Not Found\r\nContent-Length: 3\r\n\r\nno!", false, 404, ""},
      {"HTTP/1.1 200 OK\r\nContent-Length: 99999\r\n\r\nshort", false, 200, ""},
      {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", false, 200, ""},
      {"HTTP/1.1 200 OK\r\n\r\n" + big, false, 200, ""},
      {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1388\r\n" + big + "\r\n0\r\n\r\n", false, 200,
       ""},
      {"HTTP/1.1 302 Found\r\nLocation: http://elsewhere.test/\r\nContent-Length: 0\r\n\r\n", false, 0, ""},
      {"HTTP/1.1 204 No Content\r\n\r\n", true, 204, ""},
      {"garbage\r\n\r\n", false, 0, ""},
      {"", false, 0, ""},
  };
  for (std::size_t i = 0; i < seeds.size(); ++i) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(seeds[i].reply.data());
    quad::WebResponse r;
    // An assertion that stops the test, because the comparisons below read the response this call
    // fills in.
    ASSERT_TRUE(quad::fuzz::CheckWebReplyInput(data, seeds[i].reply.size(), &r)) << "seed " << i;
    EXPECT_EQ(r.ok, seeds[i].ok) << "seed " << i << ": " << r.error;
    if (seeds[i].status) {
      EXPECT_EQ(r.status, seeds[i].status) << "seed " << i;
    }
    EXPECT_EQ(r.body, seeds[i].body) << "seed " << i;
  }
}

TEST(FuzzReplay, CommandLineSeeds) {
  // Packs a command line into one byte string: first the command as a raw number, then the
  // arguments with a zero byte between them. For example line(1, {"--size", "0x0"}) gives the byte
  // 1, "--size", a zero byte and "0x0".
  auto line = [](char command, std::vector<std::string> args) {
    std::string bytes(1, command);
    // The separator is built with a count because a "\0" literal would append as an empty string.
    // The first argument gets none, as it follows the command byte directly.
    for (std::size_t i = 0; i < args.size(); ++i) bytes += (i ? std::string(1, '\0') : "") + args[i];
    return bytes;
  };
  // Used below as a bare argument, as the value of an option and as an option's own name.
  const std::string longValue(3000, '\xB7');  // stray UTF-8 continuation bytes
  // The long seed number is 2^64 - 1, the largest a 64-bit unsigned integer holds, and 1/1e-300 is
  // a finite but enormous frame time.
  const std::vector<std::string> seeds = {
      line(0, {"--mode", "Quick4", "--matches", "3", "--frame-time", "1/60", "--trace", "t.jsonl"}),
      line(0, {"--mode", "Quick4", "--frame-time", "1/1e-300"}),
      line(0, {"--mode", "2Player", "--computer", "--seed=18446744073709551615"}),
      line(0, {longValue}),
      line(0, {"--mode", longValue}),
      line(0, {"--" + longValue}),
      line(0, {"--mode", "Quick2", "--frame-time", std::string(80, '1') + "\n"}),
      line(1, {"--out", "a.png", "--size", "540x960", "--frames=3"}),
      line(1, {"--size", "0x0", "--out"}),
      line(2, {"--seed", "12", "--size", "10x10", "--log-events", "-h"}),
      line(2, {"--log-events=1"}),
  };
  for (std::size_t i = 0; i < seeds.size(); ++i) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(seeds[i].data());
    EXPECT_TRUE(quad::fuzz::CheckCommandLineInput(data, seeds[i].size())) << "seed " << i;
  }
}

}  // namespace
