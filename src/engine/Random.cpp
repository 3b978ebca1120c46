// The one random source of a run. The draw is written out here rather than left to a standard
// distribution, whose output differs between library implementations: the same seed must give
// the same match everywhere.
#include <limits>

#include "engine/EngineImpl.h"

namespace quad {

int RandomRange(int minInclusive, int maxExclusive) {
  auto* I = engine::Cur();
  if (!I || maxExclusive <= minInclusive) return minInclusive;
  const std::uint64_t span = std::uint64_t(std::int64_t(maxExclusive) - std::int64_t(minInclusive));
  // Rejects the few lowest draws that would make some results likelier than others.
  const std::uint64_t threshold = (std::numeric_limits<std::uint64_t>::max() - span + 1) % span;
  std::uint64_t x;
  do {
    x = I->random();
  } while (x < threshold);
  return int(std::int64_t(minInclusive) + std::int64_t(x % span));
}

}  // namespace quad
