// The seeded random source: half-open bounds and replayable sequences.
#include <limits>
#include <random>
#include <set>

#include "EngineFixture.h"

namespace quad::engine::test {
namespace {

std::vector<int> Draws(std::uint64_t seed, int count) {
  HeadlessBackend backend(EngineConfig{.seed = seed});
  std::vector<int> out;
  for (int i = 0; i < count; ++i) out.push_back(RandomRange(0, 1000));
  return out;
}

TEST(Random, SameSeedSameSequenceOtherSeedOtherSequence) {
  EXPECT_EQ(Draws(7, 50), Draws(7, 50));
  EXPECT_NE(Draws(7, 50), Draws(8, 50));
}

TEST(Random, StaysInsideTheHalfOpenRangeAndReachesBothEnds) {
  HeadlessBackend backend(EngineConfig{.seed = 3});
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = RandomRange(1, 7);
    ASSERT_GE(v, 1);
    ASSERT_LT(v, 7);
    seen.insert(v);
  }
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(RandomRange(5, 5), 5);
  EXPECT_EQ(RandomRange(5, 2), 5);
  EXPECT_EQ(RandomRange(-3, -2), -3);
  const int wide = RandomRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  EXPECT_LT(wide, std::numeric_limits<int>::max());
}

TEST(Random, SequenceIsFixedForAGivenSeed) {
  // The draw is our own, so a seed gives these numbers with any standard library.
  HeadlessBackend backend(EngineConfig{.seed = 42});
  std::mt19937_64 reference(42);
  for (int i = 0; i < 20; ++i) {
    const std::uint64_t x = reference();
    EXPECT_EQ(RandomRange(0, 6), int(x % 6)) << "draw " << i;  // 2^64 mod 6 = 4: rejections are rare
  }
}

}  // namespace
}  // namespace quad::engine::test
