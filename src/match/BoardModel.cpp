#include "match/BoardModel.h"

#include "match/GameVariables.h"
#include "match/SceneObjects.h"
#include "platform/Engine.h"

namespace ludo {

// Asked for on every throw: a plain object, no guarded local.
BoardModel BoardModel::model_;

const BoardModel* BoardModel::Refresh() {
  BoardModel& model = model_;
  if (!BlockIndex::IsCurrent()) return nullptr;
  if (model.builds_ != BlockIndex::Builds() || model.namesAt_ != quad::NameChanges() ||
      !model.SameRecords()) {
    model.Rebuild();
  } else if (model.changesAt_ != Player::squareChanges) {
    model.Sync();
  }
  return &model;
}

void BoardModel::Rebuild() {
  const PlayerList& all = GameVariables::allPlayerObjects;
  pieces_.assign(all.size(), Piece{});
  entries_ = pieces_.size();
  listAt_ = all.data();
  counts_.assign(GameVariables::allBlocks.size(), Count{});
  uncounted_ = 0;
  const std::uint64_t names = quad::NameChanges();
  for (std::size_t i = 0; i < all.size(); ++i) {
    Piece& piece = pieces_[i];
    piece.player = all[i].get();
    if (!piece.player) continue;
    piece.player->boardPlace = int(i);
    piece.team = TeamObjects::IndexOf(piece.player->GetTeamName());
    piece.code = BlockIndex::CodeIndex(piece.player->GetTeamCode());
    Place(piece, names);
  }
  // A record listed twice has an entry in each place: a move of it changes both.
  listedOnce_ = true;
  for (std::size_t i = 0; i < pieces_.size(); ++i)
    if (pieces_[i].player && pieces_[i].player->boardPlace != int(i)) listedOnce_ = false;
  builds_ = BlockIndex::Builds();
  namesAt_ = names;
  madeAt_ = Player::made;
  changesAt_ = Player::squareChanges;
  ++version_;
}

void BoardModel::Sync() {
  // Mostly one piece walked since the last look: only its entry can have changed.
  if (listedOnce_ && Player::lastMoved && Player::squareChanges - changesAt_ <= Player::lastMovedRun)
    if (const Piece* mover = Of(*Player::lastMoved)) {
      Piece& piece = pieces_[std::size_t(mover - pieces_.data())];
      if (piece.player->GetPlayerBlock().Id() != piece.blockId) {
        Lift(piece);
        Place(piece, namesAt_);
        ++version_;
      }
      changesAt_ = Player::squareChanges;
      return;
    }
  for (Piece& piece : pieces_) {
    if (!piece.player || piece.player->GetPlayerBlock().Id() == piece.blockId) continue;
    Lift(piece);
    Place(piece, namesAt_);
    ++version_;
  }
  changesAt_ = Player::squareChanges;
}

std::uint32_t BoardModel::RosterBit(const Piece& piece) const {
  const std::size_t i = std::size_t(&piece - pieces_.data());
  return i < kRoster ? std::uint32_t{1} << i : 0;
}

const BoardModel::Piece* BoardModel::Search(const Player& player) const {
  for (const Piece& piece : pieces_)
    if (piece.player == &player) return &piece;
  return nullptr;
}

void BoardModel::Place(Piece& piece, std::uint64_t names) {
  // Asked only while the index is current (Refresh checked it) and `names` is the count now.
  const quad::Object block = piece.player->GetPlayerBlock();
  piece.blockId = block.Id();
  piece.square = BlockIndex::LocateCurrent(block, piece.at, names);
  // A live indexed square gives the step the record would read from it: its name's, as indexed.
  piece.step = piece.square && piece.code >= 0 && block ? piece.square->steps[std::size_t(piece.code)]
                                                        : piece.player->GetPlayerBlockNumber();
  if (piece.at >= 0) counts_[std::size_t(piece.at)].standing |= RosterBit(piece);
  if (piece.at < 0 || piece.team < 0) {
    if (piece.blockId != 0) ++uncounted_;
    return;
  }
  Count& count = counts_[std::size_t(piece.at)];
  ++count.all;
  ++count.teams[std::size_t(piece.team)];
}

void BoardModel::Lift(Piece& piece) {
  if (piece.at >= 0) counts_[std::size_t(piece.at)].standing &= ~RosterBit(piece);
  if (piece.at < 0 || piece.team < 0) {
    if (piece.blockId != 0) --uncounted_;
    return;
  }
  Count& count = counts_[std::size_t(piece.at)];
  --count.all;
  --count.teams[std::size_t(piece.team)];
}

int BoardModel::OthersOnAny(const std::vector<BlockIndex::Entry>& entries, int team) const {
  int others = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // Pieces on a dead square are in their yards; a square registered twice is one square.
    if (!entries[i].block.Alive()) continue;
    bool counted = false;
    for (std::size_t j = 0; j < i && !counted; ++j) counted = entries[j].at == entries[i].at;
    if (!counted) others += OthersOn(entries[i].at, team);
  }
  return others;
}

}  // namespace ludo
