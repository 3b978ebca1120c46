#include "pieces/StackCount.h"

#include <algorithm>
#include <string>

#include "match/GameVariables.h"

namespace ludo {
namespace {

int Badge(int pieces) {
  return pieces >= StackCount::kShownFrom ? pieces : 0;
}

void ShowBadge(const quad::Object& square, int count) {
  const quad::Object badge = square.FindChild(StackCount::kLabelName);
  const bool shown = count >= StackCount::kShownFrom;
  badge.GetSprite().enabled = shown;
  quad::TextLabel& label = badge.GetText();
  label.enabled = shown;
  if (shown) label.text = std::to_string(count);
}

// A square that counts: not a yard, and still standing.
inline bool Counted(std::uint64_t square) {
  return square != 0 && quad::Object::FromId(square);
}

}  // namespace

bool StackCount::SameList() const {
  const auto& pieces = GameVariables::allPlayerObjects;
  // The same place and length: the squares read then are the pieces' in order.
  return pieces.data() == listSeen_ && pieces.data() + pieces.size() == listEndSeen_;
}

bool StackCount::Unchanged() const {
  return SameList() && Player::squareChanges == changesSeen_;
}

int StackCount::PiecesOn(std::uint64_t square) const {
  const std::uint32_t slot = std::uint32_t(square);
  return slot < bySlot_.size() && bySlot_[slot].first == square ? bySlot_[slot].second : 0;
}

void StackCount::SetPiecesOn(std::uint64_t square, int pieces) const {
  const std::uint32_t slot = std::uint32_t(square);
  if (slot >= bySlot_.size()) bySlot_.resize(slot + 1, {0, 0});
  bySlot_[slot] = {square, pieces};
}

std::size_t StackCount::LastMoverAt() const {
  const auto& pieces = GameVariables::allPlayerObjects;
  const Player* mover = Player::lastMoved;
  std::size_t at = mover->badgePlace;
  if (at < pieces.size() && pieces[at].get() == mover) return at;
  at = 0;
  while (at < pieces.size() && pieces[at].get() != mover) ++at;
  if (at < pieces.size()) mover->badgePlace = at;
  return at;
}

bool StackCount::TakeQuietStep(std::size_t at, std::uint64_t now) const {
  const std::uint64_t was = squares_[at];
  if (now != was) {
    // A square that is gone (or none) is not counted: its entry is left alone. A square beyond
    // the entries is left to the longer way, which makes room for it.
    const bool fromCounted = Counted(was), toCounted = Counted(now);
    const std::uint32_t fromSlot = std::uint32_t(was), toSlot = std::uint32_t(now);
    if ((fromCounted && fromSlot >= bySlot_.size()) || (toCounted && toSlot >= bySlot_.size())) return false;
    const int leaving = fromCounted && bySlot_[fromSlot].first == was ? bySlot_[fromSlot].second : 0;
    const int joined = toCounted && bySlot_[toSlot].first == now ? bySlot_[toSlot].second : 0;
    // A badge shows from kShownFrom pieces on: one piece fewer on a square of fewer, or one
    // more on a square of fewer than kShownFrom - 1, shows none either side.
    if (leaving >= kShownFrom || joined + 1 >= kShownFrom) return false;
    if (fromCounted) bySlot_[fromSlot] = {was, leaving - 1};
    if (toCounted) bySlot_[toSlot] = {now, joined + 1};
    squares_[at] = now;
  }
  changesSeen_ = Player::squareChanges;
  return true;
}

bool StackCount::TakeQuietMove() const {
  const Player* mover = Player::lastMoved;
  if (!followOne_ || !mover || Player::squareChanges - changesSeen_ > Player::lastMovedRun) return false;
  const std::size_t at = mover->badgePlace;
  if (at >= squares_.size() || GameVariables::allPlayerObjects[at].get() != mover) return FindQuietMover();
  return TakeQuietStep(at, mover->GetPlayerBlock().Id());
}

bool StackCount::FindQuietMover() const {
  const std::size_t at = LastMoverAt();
  if (at < squares_.size()) return TakeQuietStep(at, Player::lastMoved->GetPlayerBlock().Id());
  changesSeen_ = Player::squareChanges;  // a piece out of the list moved: no count changes
  return true;
}

void StackCount::Moves::Count(const StackCount& badges, std::uint64_t square, int change) {
  if (!Counted(square)) return;
  for (std::size_t c = 0; c < count; ++c)
    if (changes[c].square == square) {
      changes[c].after += change;
      return;
    }
  const int before = badges.PiecesOn(square);
  changes[count++] = {square, before, before + change};
}

void StackCount::ReadPiece(Moves& moves, std::size_t i) const {
  const Player* piece = GameVariables::allPlayerObjects[i].get();
  const std::uint64_t now = piece ? piece->GetPlayerBlock().Id() : 0;
  const std::uint64_t was = squares_[i];
  if (now == was) return;
  moves.moved[moves.movedCount++] = {i, now};
  moves.Count(*this, was, -1);
  moves.Count(*this, now, 1);
}

bool StackCount::ReadMoves(Moves& moves) const {
  const auto& pieces = GameVariables::allPlayerObjects;
  if (!SameList() || pieces.size() > kFollowed) return false;
  moves.movedCount = moves.count = 0;
  // Most often every change since the last look was one piece's (a step, or a walk of several
  // within a frame, and mostly the piece found last time): only that piece is read again.
  if (followOne_ && Player::lastMoved && Player::squareChanges - changesSeen_ <= Player::lastMovedRun) {
    const std::size_t at = LastMoverAt();
    if (at < pieces.size()) ReadPiece(moves, at);
    return true;
  }
  // New records (a new match fills the list again, mostly in the same place) are read whole.
  if (Player::made != madeSeen_) return false;
  for (std::size_t i = 0; i < pieces.size(); ++i) ReadPiece(moves, i);
  return true;
}

void StackCount::Accept(const Moves& moves) const {
  for (std::size_t c = 0; c < moves.count; ++c) SetPiecesOn(moves.changes[c].square, moves.changes[c].after);
  for (std::size_t m = 0; m < moves.movedCount; ++m) squares_[moves.moved[m].piece] = moves.moved[m].square;
  changesSeen_ = Player::squareChanges;
}

bool StackCount::UpdateIsIdle() const {
  return Unchanged() || IdleAfterMoves();
}

void StackCount::Update() {
  if (!Unchanged()) FollowMoves();
}

bool StackCount::IdleAfterMoves() const {
  return SameList() && (TakeQuietMove() || IdleAfterReading());
}

bool StackCount::IdleAfterReading() const {
  // Pieces changed square (most often one took a step): idle still when no badge changes. The
  // squares are then taken in, so the next look starts from them.
  Moves moves;
  if (!ReadMoves(moves)) return false;
  for (std::size_t c = 0; c < moves.count; ++c)
    if (Badge(moves.changes[c].before) != Badge(moves.changes[c].after)) return false;
  Accept(moves);
  return true;
}

void StackCount::FollowMoves() {
  if (!SameList() || !TakeQuietMove()) FollowReadMoves();
}

void StackCount::FollowReadMoves() {
  // The badges follow from the squares alone (a badge on a square that is gone shows nowhere).
  Moves moves;
  if (!ReadMoves(moves)) {
    Rebuild();
    return;
  }
  Accept(moves);
  // Only the squares whose number of pieces changed may show another badge.
  for (std::size_t c = 0; c < moves.count; ++c)
    if (moves.changes[c].before != moves.changes[c].after)
      Recount(moves.changes[c].square, moves.changes[c].after);
}

void StackCount::Rebuild() {
  const auto& pieces = GameVariables::allPlayerObjects;
  changesSeen_ = Player::squareChanges;
  listSeen_ = pieces.data();
  listEndSeen_ = pieces.data() + pieces.size();
  madeSeen_ = Player::made;
  for (const std::uint64_t square : squares_)
    if (square != 0) SetPiecesOn(square, 0);
  squares_.clear();
  counts_.clear();
  for (std::size_t i = pieces.size(); i-- > 0;)  // from the back: a record listed twice keeps its first place
    if (pieces[i]) pieces[i]->badgePlace = i;
  followOne_ = pieces.size() <= kFollowed;
  for (std::size_t i = 0; i < pieces.size(); ++i)
    if (pieces[i] && pieces[i]->badgePlace != i) followOne_ = false;
  for (const PlayerRef& p : pieces) {
    const std::uint64_t square = p ? p->GetPlayerBlock().Id() : 0;
    squares_.push_back(square);
    if (!Counted(square)) continue;
    const int on = PiecesOn(square) + 1;
    SetPiecesOn(square, on);
    if (on == kShownFrom) counts_.emplace_back(quad::Object::FromId(square), 0);
  }
  for (auto& [square, count] : counts_) count = PiecesOn(square.Id());

  for (const auto& was : shown_) {
    const quad::Object square = was.first;
    if (std::none_of(counts_.begin(), counts_.end(), [&](const auto& c) { return c.first == square; }))
      ShowBadge(square, 0);
  }
  for (const auto& entry : counts_)
    if (std::find(shown_.begin(), shown_.end(), entry) == shown_.end()) ShowBadge(entry.first, entry.second);
  std::swap(shown_, counts_);
}

void StackCount::Recount(std::uint64_t id, int count) {
  const quad::Object square = quad::Object::FromId(id);
  auto was = std::find_if(shown_.begin(), shown_.end(), [&](const auto& c) { return c.first == square; });
  if (count < kShownFrom) {
    if (was == shown_.end()) return;
    ShowBadge(square, 0);
    shown_.erase(was);
    return;
  }
  if (was != shown_.end() && was->second == count) return;
  ShowBadge(square, count);
  if (was != shown_.end())
    was->second = count;
  else
    shown_.emplace_back(square, count);
}

}  // namespace ludo
