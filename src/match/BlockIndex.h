// An index of the registered squares by team token ("b14_"), built when the squares are
// registered. Every answer is the one the scan of the squares by name would give: each list
// holds, in registration order, the squares whose name contains the token, found by that very
// test. It only saves the scans on every throw and every step.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Object.h"

namespace ludo {

class BlockIndex {
 public:
  static constexpr int kMaxStep = 63;  // beyond the largest step plus a throw (56 + 6)

  struct Entry {
    quad::Object block;
    bool safe = false;  // its whole name is a safe square's
    int at = 0;         // PositionOf(block): a square registered twice has one place
  };

  // Indexes GameVariables::allBlocks against GameVariables::safeBlocks.
  static void Build();
  static void Clear();

  // The squares whose name contains code + step + "_", or null when the key is outside the
  // index or the registry changed since it was built (the caller then scans). Asked on every
  // step of a walk: inline.
  static const std::vector<Entry>* Matches(const std::string& teamCode, int step) {
    const int c = CodeIndex(teamCode);
    if (c < 0 || step < 0 || step > kMaxStep || !IsCurrent()) return nullptr;
    return &matches_[std::size_t(c)][std::size_t(step)];
  }
  // Whether a safe-square name contains code + step + "_"; false in `known` when not indexed.
  static bool SafeKey(const std::string& teamCode, int step, bool& known);

  // Whether the index answers for the registry as it is now (Matches and Find are not null):
  // the registry has the length and the first and last squares it was built with.
  static bool IsCurrent() {
    const Built& b = built_;
    return b.count == b.registry->size() && b.firstId == b.registry->front().Id() &&
           b.lastId == b.registry->back().Id();
  }
  // Counts every Build and Clear: a reader of the index sees whether it was made again.
  static std::uint64_t Builds() { return builds_; }
  // The first place of the square in GameVariables::allBlocks; -1 for an object that is not a
  // registered square, or when the index is not current. Names play no part.
  static int PositionOf(quad::Object block) { return IsCurrent() ? PositionInCurrent(block) : -1; }
  // PositionOf for an index known to be current (the board model checked it on this look): the
  // walk's arrival and every row's layout ask it, one slot to read.
  static int PositionInCurrent(quad::Object block) {
    const auto slot = static_cast<std::uint32_t>(block.Id());
    if (slot >= positionInSlot_.size() || positionInSlot_[slot] == 0) return -1;
    const std::size_t at = positionInSlot_[slot] - 1;
    return (*built_.registry)[at] == block ? int(at) : -1;  // else another generation in the slot
  }
  // Matches and SafeKey for a current index, a code index from CodeIndex and a step from 0 to
  // kMaxStep: callers that checked those once ask many times.
  static const std::vector<Entry>& MatchesAt(int code, int step) {
    return matches_[std::size_t(code)][std::size_t(step)];
  }
  static bool SafeKeyAt(int code, int step);

  // 0 to 3 for "b", "y", "g", "r"; -1 for any other code.
  static int CodeIndex(const std::string& teamCode) {
    if (teamCode.size() != 1) return -1;
    switch (teamCode[0]) {  // in the order of the codes
      case 'b':
        return 0;
      case 'y':
        return 1;
      case 'g':
        return 2;
      case 'r':
        return 3;
      default:
        return -1;
    }
  }

  // What the index knows of one registered square: the name it was indexed under (a caller
  // that must follow a rename compares it with the square's name) and what that name says.
  struct Square {
    const std::string* name;
    int steps[4];  // StepNumberIn(name, code) for each code, in CodeIndex order
    bool safe;     // the whole name is a safe square's
    bool shared;   // another registered square was indexed under the same name
    // Bit n, for n up to kMaxStep: the name contains std::to_string(n) + "_" (any team's token).
    std::uint64_t numbers;
  };
  // Null for an object that is not a registered square, one renamed since it was indexed, or when
  // the registry changed.
  static const Square* Find(quad::Object block);
  // Find, with PositionOf put in `at`: the board model asks both of every square a piece steps
  // on, and one look at the slot answers both.
  static const Square* Locate(quad::Object block, int& at);
  // Locate for an index known to be current, `names` being quad::NameChanges() now: the board
  // model asks it of the square every arrival stops on.
  static const Square* LocateCurrent(quad::Object block, int& at, std::uint64_t names) {
    at = PositionInCurrent(block);
    if (at < 0) return nullptr;
    const Square& square = squares_[std::size_t(at)];
    return namesAt_ == names ? &square : IfNamedAsIndexed(square, block);
  }
  // Whether the index is current and no object was renamed since it was built: every registered
  // square then bears the name it was indexed under, so a square not `shared` is the only
  // registered one of its name.
  static bool NamesAsIndexed();

 private:
  // The registry the index was built for (GameVariables::allBlocks), as the inline lookups check
  // it. While not built (or built for no square) it is an empty list and the count one no list
  // has: the check asked on every look is one comparison shorter.
  static const std::vector<quad::Object> noRegistry_;
  static constexpr std::size_t kNoCount = ~std::size_t{0};
  struct Built {
    const std::vector<quad::Object>* registry = &noRegistry_;
    std::size_t count = kNoCount;
    std::uint64_t firstId = 0, lastId = 0;
  };
  static Built built_;
  // Position + 1 of the square in each object slot (0: none), so a square is found by its id.
  static std::vector<std::uint32_t> positionInSlot_;
  static std::vector<Square> squares_;  // by position, the name as a pointer into the index's names
  static std::uint64_t namesAt_;  // quad::NameChanges() when built: until the next rename, every name holds
  static const Square* IfNamedAsIndexed(const Square& square, quad::Object block);
  static std::uint64_t builds_;
  static std::array<std::array<std::vector<Entry>, kMaxStep + 1>, 4> matches_;
};

}  // namespace ludo
