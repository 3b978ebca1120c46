// A compact picture of the pieces on the board, kept beside the scene for the rules that every
// throw asks: where each piece stands (its place among the registered squares, its step), how
// many pieces of each team stand on each square and which (for the rows laid out on every move).
// It is worked out from the records and the square index, and read again where they may differ:
// new records, a piece's square set (the pieces whose square changed), a rebuilt index or a
// rename. Every answer is the one the records and the scene give. Whether a piece is in its yard
// is not kept: a square can die under a piece without a change of square, so the rules ask the
// record (one handle test).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "match/BlockIndex.h"
#include "match/GameVariables.h"
#include "match/Player.h"
#include "platform/Engine.h"

namespace ludo {

class BoardModel {
 public:
  struct Piece {
    const Player* player = nullptr;              // none for an empty record
    int team = -1;                               // its team's name in TeamObjects order
    int code = -1;                               // its team code in BlockIndex::CodeIndex order
    std::uint64_t blockId = 0;                   // the square it was read on (its Id)
    int at = -1;                                 // BlockIndex::PositionOf(its square); -1 for none
    int step = 0;                                // GetPlayerBlockNumber() while its square lives
    const BlockIndex::Square* square = nullptr;  // BlockIndex::Find(its square)
  };

  // The model of GameVariables::allPlayerObjects as they stand now; null when the square index
  // is not current (the callers then read the scene). Asked for many times a throw, mostly with
  // nothing changed since: that look is inline.
  static const BoardModel* Now() {
    const BoardModel& m = model_;
    if (m.changesAt_ == Player::squareChanges && BlockIndex::IsCurrent() &&
        m.builds_ == BlockIndex::Builds() && m.namesAt_ == quad::NameChanges() && m.SameRecords())
      return &model_;
    return Refresh();
  }

  // In the order of GameVariables::allPlayerObjects.
  const std::vector<Piece>& Pieces() const { return pieces_; }
  // The model's entry of a record; null for one that is not among GameVariables::allPlayerObjects.
  // Asked for every piece on every throw: the record's own place answers inline.
  const Piece* Of(const Player& player) const {
    const auto place = static_cast<std::size_t>(player.boardPlace);  // -1 is past any end
    if (place < entries_ && pieces_[place].player == &player) return &pieces_[place];
    return Search(player);
  }
  // BlockIndex::PositionOf(square), for a model just answered by Now (so the index is current).
  int PlaceOf(quad::Object square) const { return BlockIndex::PositionInCurrent(square); }
  // Pieces standing on the square at this place whose team (TeamObjects order) is not `team`;
  // all of them for a team of -1. A piece stands there when its square is that object, alive or not.
  int OthersOn(int at, int team) const {
    const Count& c = counts_[std::size_t(at)];
    return team < 0 ? c.all : c.all - c.teams[std::size_t(team)];
  }
  // The entries of the pieces standing on the square at this place, for a list of at most
  // kRoster records: bit i for Pieces()[i], so in the order of the list. A piece stands there
  // when its square is that object, whatever its team.
  static constexpr std::size_t kRoster = 32;
  bool KnowsWhoStands() const { return entries_ <= kRoster; }
  std::uint32_t StandingOn(int at) const { return counts_[std::size_t(at)].standing; }
  // Pieces whose square is set but left out of the counts: a square that is not registered (or
  // a piece of no known team). While there are none, OthersOn tells of every piece on a square.
  int Uncounted() const { return uncounted_; }
  // Grows with every change of the model (a rebuild, a piece read again): what was worked out
  // from it at the same count still holds.
  std::uint64_t Version() const { return version_; }
  // OthersOn summed over the live squares of these entries, each square once: the pieces of other
  // teams on the board that stand on one of them.
  int OthersOnAny(const std::vector<BlockIndex::Entry>& entries, int team) const;

 private:
  struct Count {
    int all = 0;
    std::array<int, 4> teams{};
    std::uint32_t standing = 0;  // StandingOn
  };

  static BoardModel model_;
  static const BoardModel* Refresh();               // Now, when something may have changed
  const Piece* Search(const Player& player) const;  // Of, by a look at every entry
  bool SameRecords() const {
    // Records are made, never reused: a list holding another record than before holds a record
    // made since, is another list or has another length. Reading the sixteen records on every
    // look would cost more than the rules it serves.
    const PlayerList& all = GameVariables::allPlayerObjects;
    return madeAt_ == Player::made && listAt_ == all.data() && entries_ == all.size();
  }
  void Rebuild();
  void Sync();                                        // reads again the pieces whose square changed
  void Place(Piece& piece, std::uint64_t names);      // reads where the piece stands now and counts it there
  void Lift(Piece& piece);                            // takes it off its square's count
  std::uint32_t RosterBit(const Piece& piece) const;  // its bit in StandingOn; 0 past kRoster

  std::vector<Piece> pieces_;
  std::size_t entries_ = 0;                      // pieces_.size(), with no division by an entry's size
  const PlayerRef* listAt_ = nullptr;            // GameVariables::allPlayerObjects.data() when built
  std::vector<Count> counts_;                    // by place in GameVariables::allBlocks
  int uncounted_ = 0;                            // Uncounted()
  bool listedOnce_ = false;                      // no record has two entries
  std::uint64_t builds_ = ~std::uint64_t{0};     // BlockIndex::Builds() when built
  std::uint64_t namesAt_ = ~std::uint64_t{0};    // quad::NameChanges() when built
  std::uint64_t madeAt_ = ~std::uint64_t{0};     // Player::made when built
  std::uint64_t changesAt_ = ~std::uint64_t{0};  // Player::squareChanges when last read
  std::uint64_t version_ = 0;                    // Version()
};

}  // namespace ludo
