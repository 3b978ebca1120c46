// The record of one piece: its scene object, the square it stands on (none in its yard), its
// place in the yard, its team and its default drawing order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "match/BlockIndex.h"
#include "platform/Object.h"
#include "platform/Types.h"

namespace ludo {

class Player {
 public:
  // Reads the yard position and drawing order from the object; the team comes from its name.
  explicit Player(quad::Object object);

  void SetPlayerBlock(quad::Object block) {
    playerBlock = block;
    ++squareChanges;
    lastMovedRun = lastMoved == this ? lastMovedRun + 1 : 1;
    lastMoved = this;
  }
  // Counts every SetPlayerBlock of any piece (and every new set of records): a reader of the
  // squares sees whether one moved.
  static inline std::uint64_t squareChanges = 0;
  // The piece of the latest change (none for new records): a reader one change behind knows
  // which piece it was.
  static inline const Player* lastMoved = nullptr;
  // Counts the records made: a reader that keeps what it read of records sees new ones, even one
  // made where an old one was.
  static inline std::uint64_t made = 0;
  // The latest changes made in a row by that piece: a reader at most this many changes behind
  // knows no other piece moved.
  static inline std::uint64_t lastMovedRun = 0;
  quad::Object GetPlayerObject() const { return playerObject; }
  quad::Object GetPlayerBlock() const { return playerBlock; }
  // The step number of the square the piece stands on, in its own team's numbering; 0 when the
  // square's name has no token of the team (or the piece is in its yard).
  int GetPlayerBlockNumber() const;
  void SetPlayerInitialPosition(float x, float y) { playerInitialPositions = {x, y}; }
  quad::Vec2 GetPlayerInitialPosition() const { return playerInitialPositions; }
  const std::string& GetTeamName() const { return teamName; }
  // Whether the team's name holds a capital letter: the rules tell a team's own pieces by one.
  bool TeamNameHoldsCapital(char letter) const {
    return letter >= 'A' && letter <= 'Z' && (teamCapitals >> (letter - 'A') & 1u) != 0;
  }
  const std::string& GetTeamCode() const { return teamCode; }
  // GameVariables::FindBlock(GetTeamCode(), step): every step of a walk and every hop back asks
  // it, and the code's place in the index is the record's own.
  quad::Object SquareAt(int number) const {
    if (codeIndex >= 0 && number >= 0 && number <= BlockIndex::kMaxStep && BlockIndex::IsCurrent()) {
      const std::vector<BlockIndex::Entry>& squares = BlockIndex::MatchesAt(codeIndex, number);
      return squares.empty() ? quad::Object() : squares.front().block;
    }
    return FindSquareAt(number);
  }
  int GetDefaultSortingOrder() const { return defaultSortingOrder; }

  bool InYard() const { return !playerBlock; }

 private:
  friend class BoardModel;
  friend class StackCount;
  mutable int boardPlace = -1;  // the record's place in the board model, a hint it checks
  // Its first place in the list of all pieces when the count badges last read the list whole (or
  // last looked for it), a hint they check: they look for the piece that moved last.
  mutable std::size_t badgePlace = ~std::size_t{0};

  quad::Object playerObject;
  quad::Object playerBlock;
  quad::Vec2 playerInitialPositions;
  std::string teamName;
  std::string teamCode;
  std::uint32_t teamCapitals = 0;  // bit n: the team's name holds 'A' + n
  int codeIndex = -1;              // of teamCode, in the square index
  int defaultSortingOrder = 0;
  // The step last read from a square's name, asked for many times a throw.
  mutable std::uint64_t stepBlockId = 0;
  mutable std::uint64_t stepNamesAt = ~std::uint64_t{0};  // quad::NameChanges() at the last look
  mutable int step = 0;
  [[gnu::noinline]] int ReadStep(std::uint64_t names) const;  // GetPlayerBlockNumber, read afresh
  quad::Object FindSquareAt(int number) const;                // SquareAt, by GameVariables::FindBlock
};

// Records are shared: one piece is in the list of all pieces and in its team's list.
using PlayerRef = std::shared_ptr<Player>;
using PlayerList = std::vector<PlayerRef>;

// The step number that a square name carries for a team code (0 when it has no such token).
int StepNumberIn(const std::string& blockName, const std::string& teamCode);

}  // namespace ludo
