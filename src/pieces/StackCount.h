// The number of pieces on a square once three or more share it, where shrunk pieces are hard to
// count: a badge on the square (its child "Count") shows "3", "4", ...
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/Component.h"

namespace ludo {

class StackCount final : public quad::Component {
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
    std::uint64_t square;
    int before, after;
  };
  struct Moved {
    std::size_t piece;  // its place in the list
    std::uint64_t square;
  };
  // The pieces that changed square since the squares were last read, and the squares whose
  // number of pieces changed with them. Left unset but for the counted entries: made every frame.
  struct Moves {
    std::array<Moved, kFollowed> moved;
    std::array<Change, 2 * kFollowed> changes;
    std::size_t movedCount, count;
    void Count(const StackCount& badges, std::uint64_t square, int change);
  };

  // The pieces are the records the squares were last read for.
  bool SameList() const;
  // No piece changed square since the squares were last read: most looks every frame.
  bool Unchanged() const;
  // The looks after a change, kept out of line so that the quiet look needs no stack frame.
  [[gnu::noinline]] bool IdleAfterMoves() const;
  [[gnu::noinline]] void FollowMoves();
  // The same for changes other than a quiet move, on a frame of their own: the moves they read
  // take room on the stack.
  [[gnu::noinline]] bool IdleAfterReading() const;
  [[gnu::noinline]] void FollowReadMoves();
  // The most common change, taken in at little cost: one piece changed square since the last
  // look, and neither the square it left nor the one it reached shows a badge before or after.
  // False when the change is another one (nothing is taken in then).
  bool TakeQuietMove() const;
  // The quiet move when the latest mover is not where it was found last.
  [[gnu::noinline]] bool FindQuietMover() const;
  // The quiet move of the piece at this place in the list to the square of this id.
  [[gnu::always_inline]] inline bool TakeQuietStep(std::size_t at, std::uint64_t now) const;
  // The place in the list of the piece that changed square last; the list's size when it is in
  // none.
  std::size_t LastMoverAt() const;
  // The pieces that moved and the squares whose counts changed; false when the list is another
  // one, too long to follow or holds new records.
  bool ReadMoves(Moves& moves) const;
  // Adds the piece at this place in the list to the moves when it changed square.
  void ReadPiece(Moves& moves, std::size_t piece) const;
  // Takes the squares of the moves as the ones last read.
  void Accept(const Moves& moves) const;
  // The pieces last read on a square that stands.
  int PiecesOn(std::uint64_t square) const;
  void SetPiecesOn(std::uint64_t square, int pieces) const;
  // Every square worked out again, for a new or long list of pieces.
  void Rebuild();
  // Brings one square's badge up to date with its number of pieces.
  void Recount(std::uint64_t square, int pieces);

  // Squares whose badge shows now, with the number shown.
  std::vector<std::pair<quad::Object, int>> shown_;
  std::vector<std::pair<quad::Object, int>> counts_;  // a rebuild's, before it is shown
  // The square of every piece when the badges were last worked out (most frames nothing moved).
  // Reading the squares while no badge changes keeps the badges right, so a look that finds
  // nothing to show may take them in.
  mutable std::vector<std::uint64_t> squares_;
  // The number of those pieces on each standing square, kept by the square's object slot (a
  // slot's entry stands for the square it names only). A square that is gone shows no badge, so
  // moves from and to it are not counted: ids are never used again.
  mutable std::vector<std::pair<std::uint64_t, int>> bySlot_;
  mutable std::uint64_t changesSeen_ = ~std::uint64_t{0};
  const void* listSeen_ = nullptr;  // the list's first and past-the-end records at the rebuild
  const void* listEndSeen_ = nullptr;
  // The list is short enough to follow piece by piece and holds no record twice (a record listed
  // twice stands on its square in two places of it): the piece that moved last moved alone.
  bool followOne_ = false;
  std::uint64_t madeSeen_ = 0;  // Player::made when the list was last read whole
};

}  // namespace ludo
