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
    return b.registry && b.count == b.registry->size() && b.count != 0 &&
           b.firstId == b.registry->front().Id() && b.lastId == b.registry->back().Id();
  }
  // Counts every Build and Clear: a reader of the index sees whether it was made again.
  static std::uint64_t Builds() { return builds_; }
  // The first place of the square in GameVariables::allBlocks; -1 for an object that is not a
  // registered square, or when the index is not current. Names play no part.
  static int PositionOf(quad::Object block);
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
  // Whether the index is current and no object was renamed since it was built: every registered
  // square then bears the name it was indexed under, so a square not `shared` is the only
  // registered one of its name.
  static bool NamesAsIndexed();

 private:
  // The registry the index was built for (GameVariables::allBlocks; none while not built), as
  // the inline lookups check it.
  struct Built {
    const std::vector<quad::Object>* registry = nullptr;
    std::size_t count = 0;
    std::uint64_t firstId = 0, lastId = 0;
  };
  static Built built_;
  static std::uint64_t builds_;
  static std::array<std::array<std::vector<Entry>, kMaxStep + 1>, 4> matches_;
};

}  // namespace ludo
