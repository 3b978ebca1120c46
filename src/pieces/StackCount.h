// The number of pieces on a square once three or more share it, where shrunk pieces are hard to
// count: a badge on the square (its child "Count") shows "3", "4", ...
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/Component.h"

namespace ludo {

class StackCount : public quad::Component {
 public:
  static constexpr const char* kLabelName = "Count";
  static constexpr int kShownFrom = 3;

  void Update() override;
  bool UpdateIsIdle() const override;  // no badge would change

 private:
  // Most lists are followed piece by piece; a longer one is worked out whole every time.
  static constexpr std::size_t kFollowed = 32;
  // A square whose number of pieces changed since the squares were last read.
  struct Change {
    std::uint64_t square = 0;
    int before = 0, after = 0;
  };
  // What the pieces' squares are now, against the ones last read.
  struct Moves {
    std::array<std::uint64_t, kFollowed> now;
    std::array<Change, 2 * kFollowed> changes;
    std::size_t count = 0;  // of changes
  };

  // The pieces are the records the squares were last read for.
  bool SameList() const;
  // The squares of the pieces now and the squares whose counts changed; false when the list is
  // another one or too long to follow.
  bool ReadMoves(Moves& moves) const;
  // Takes the squares of the moves as the ones last read.
  void Accept(const Moves& moves) const;
  int PiecesOn(std::uint64_t square) const;
  // Every square worked out again, for a new or long list of pieces.
  void Rebuild();
  // Brings one square's badge up to date with its number of pieces.
  void Recount(std::uint64_t square, int pieces);

  // Squares whose badge shows now, with the number shown.
  std::vector<std::pair<quad::Object, int>> shown_;
  std::vector<std::pair<quad::Object, int>> counts_;  // a rebuild's, before it is shown
  // The square of every piece when the badges were last worked out (most frames nothing moved),
  // and the number of those pieces on every square that has any. Reading the squares while no
  // badge changes keeps the badges right, so a look that finds nothing to show may take them in.
  mutable std::vector<std::uint64_t> squares_;
  mutable std::vector<std::pair<std::uint64_t, int>> occupied_;
  mutable std::uint64_t changesSeen_ = ~std::uint64_t{0};
  const void* listSeen_ = nullptr;
};

}  // namespace ludo
