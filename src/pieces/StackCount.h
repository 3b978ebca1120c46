// The number of pieces on a square once three or more share it, where shrunk pieces are hard to
// count: a badge on the square (its child "Count") shows "3", "4", ...
#pragma once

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
  // The place in the pieces of the one piece that changed square since the badges were worked
  // out, when it was one change by one piece; the number of pieces otherwise.
  std::size_t OnlyMover() const;
  // The pieces are the records the squares were last worked out for.
  bool SameList() const;
  // Brings one square's badge up to date with the squares of the pieces.
  void Recount(std::uint64_t square);

  // Squares whose badge shows now, with the number shown.
  std::vector<std::pair<quad::Object, int>> shown_;
  std::vector<std::pair<quad::Object, int>> counts_;  // this frame's, before it is shown
  // The square of every piece when the badges were last worked out: most frames nothing moved.
  std::vector<std::uint64_t> squares_, squaresNow_;
  std::uint64_t changesSeen_ = ~std::uint64_t{0};
  const void* listSeen_ = nullptr;
};

}  // namespace ludo
