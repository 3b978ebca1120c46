// Digests of whole traces, recorded from the game as it plays today: a change that alters one
// event, one time or one draw of the random source in any mode set-up fails here. Work that
// means to change play on purpose records the new digests (the failure prints them).
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "app/Simulate.h"

namespace ludo::app {
namespace {

// FNV-1a, 64 bits: small, stable and enough to tell traces apart.
std::uint64_t Fnv1a64(std::string_view text) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (const char c : text) {
    h ^= static_cast<unsigned char>(c);
    h *= 0x100000001b3ull;
  }
  return h;
}

struct Recorded {
  const char* mode;
  bool computer;
  std::uint64_t seed;
  double frameTime;
  std::uint64_t digest;
};

constexpr int kMatches = 2;
constexpr double kFine = 1.0 / 60,
                 kCoarse = 1;  // 1 s: the coarsest step whose matches all end within the game-time limit

// clang-format off
const Recorded kRecorded[] = {
    {"2Player", false, 1, kFine, 0x8792345f1bc752c1ull},
    {"2Player", false, 1, kCoarse, 0x0777765a663cceefull},
    {"2Player", false, 2, kFine, 0xe0bee962aca8a64cull},
    {"2Player", false, 2, kCoarse, 0x4b80dcccd4096c78ull},
    {"2Player", true, 1, kFine, 0x9f26dbf9b9218b1bull},
    {"2Player", true, 1, kCoarse, 0xbc8ea09693f79dd8ull},
    {"2Player", true, 2, kFine, 0x0821edd536c039c7ull},
    {"2Player", true, 2, kCoarse, 0x2d708e337530179dull},
    {"Quick2", false, 1, kFine, 0xf31abf0d7b3ac4f5ull},
    {"Quick2", false, 1, kCoarse, 0x7aa7bf910d11b614ull},
    {"Quick2", false, 2, kFine, 0x8d83a22b6c53cffeull},
    {"Quick2", false, 2, kCoarse, 0xb08b67ea4c4cffefull},
    {"Quick3", false, 1, kFine, 0xc75939345b6b1405ull},
    {"Quick3", false, 1, kCoarse, 0x15bf280522e980d5ull},
    {"Quick3", false, 2, kFine, 0x9a4058831b422395ull},
    {"Quick3", false, 2, kCoarse, 0xfb36a87a060f2c5full},
    {"Quick4", false, 1, kFine, 0xf97882dadf67d8a6ull},
    {"Quick4", false, 1, kCoarse, 0x82b9e73eb103672eull},
    {"Quick4", false, 2, kFine, 0xb437c96c12ef2dfdull},
    {"Quick4", false, 2, kCoarse, 0xfdb36c77a0acfda4ull},
    {"QuickAI2p", false, 1, kFine, 0x7a9bce3c49c6d789ull},
    {"QuickAI2p", false, 1, kCoarse, 0x41df376feb4eb136ull},
    {"QuickAI2p", false, 2, kFine, 0x0759d6571657874bull},
    {"QuickAI2p", false, 2, kCoarse, 0x9e2e89d4345cd02cull},
    {"QuickAI", false, 1, kFine, 0xc9d4d35d0c6f4061ull},
    {"QuickAI", false, 1, kCoarse, 0x7dad10f40dc96d5aull},
    {"QuickAI", false, 2, kFine, 0xb9606d63a8a75fd2ull},
    {"QuickAI", false, 2, kCoarse, 0x39c26006c8880737ull},
};
// clang-format on

TEST(TraceDigest, EveryModeSetUpPlaysAsRecorded) {
  for (const Recorded& r : kRecorded) {
    std::string trace;
    SimulateOptions o;
    o.mode = r.mode;
    o.computer = r.computer;
    o.matches = kMatches;
    o.seed = r.seed;
    o.frameTime = r.frameTime;
    o.traceOut = &trace;
    const SimulateReport report = Simulate(o);
    char shown[160];
    std::snprintf(shown, sizeof shown, "{\"%s\", %s, %" PRIu64 ", %s, 0x%016" PRIx64 "ull}", r.mode,
                  r.computer ? "true" : "false", r.seed, r.frameTime == kFine ? "kFine" : "kCoarse",
                  Fnv1a64(trace));
    ASSERT_EQ(report.error, "") << shown;
    EXPECT_EQ(Fnv1a64(trace), r.digest) << "now: " << shown;
  }
}

// The board checks run every frame on its own; without them quiet frames run together. Both
// must tell the same match, for seeds the digests above do not cover.
TEST(TraceDigest, QuietFramesRunTogetherTellTheSameMatch) {
  for (const char* mode : {"2Player", "Quick2", "Quick3", "Quick4", "QuickAI2p", "QuickAI"})
    for (const bool computer : {false, true}) {
      if (computer && std::string_view(mode) != "2Player") continue;
      std::string together, one;
      SimulateOptions o;
      o.mode = mode;
      o.computer = computer;
      o.matches = 3;
      o.seed = 7;
      o.frameTime = kFine;
      o.traceOut = &together;
      ASSERT_EQ(Simulate(o).error, "") << mode;
      o.checkInvariants = true;
      o.traceOut = &one;
      ASSERT_EQ(Simulate(o).error, "") << mode;
      EXPECT_EQ(Fnv1a64(together), Fnv1a64(one)) << mode << (computer ? " with computers" : "");
      EXPECT_GT(together.size(), 1000u);
    }
}

}  // namespace
}  // namespace ludo::app
