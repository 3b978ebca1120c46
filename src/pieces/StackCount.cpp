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

}  // namespace

bool StackCount::SameList() const {
  const auto& pieces = GameVariables::allPlayerObjects;
  return pieces.data() == listSeen_ && pieces.size() == squares_.size();
}

int StackCount::PiecesOn(std::uint64_t square) const {
  for (const auto& [id, pieces] : occupied_)
    if (id == square) return pieces;
  return 0;
}

bool StackCount::ReadMoves(Moves& moves) const {
  const auto& pieces = GameVariables::allPlayerObjects;
  if (!SameList() || pieces.size() > kFollowed) return false;
  moves.count = 0;
  const auto count = [&](std::uint64_t square, int change) {
    if (square == 0) return;  // a yard
    for (std::size_t c = 0; c < moves.count; ++c)
      if (moves.changes[c].square == square) {
        moves.changes[c].after += change;
        return;
      }
    const int before = PiecesOn(square);
    moves.changes[moves.count++] = {square, before, before + change};
  };
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const std::uint64_t now = pieces[i] ? pieces[i]->GetPlayerBlock().Id() : 0;
    moves.now[i] = now;
    if (now == squares_[i]) continue;
    count(squares_[i], -1);
    count(now, 1);
  }
  return true;
}

void StackCount::Accept(const Moves& moves) const {
  for (std::size_t c = 0; c < moves.count; ++c) {
    const Change& change = moves.changes[c];
    if (change.before == change.after) continue;
    auto at = std::find_if(occupied_.begin(), occupied_.end(),
                           [&](const auto& o) { return o.first == change.square; });
    if (at == occupied_.end())
      occupied_.emplace_back(change.square, change.after);
    else if (change.after == 0)
      occupied_.erase(at);
    else
      at->second = change.after;
  }
  std::copy(moves.now.begin(), moves.now.begin() + squares_.size(), squares_.begin());
  changesSeen_ = Player::squareChanges;
}

bool StackCount::UpdateIsIdle() const {
  if (!SameList()) return false;
  if (Player::squareChanges == changesSeen_) return true;
  // Pieces changed square (most often one took a step): idle still when no badge changes. The
  // squares are then taken in, so the next look starts from them.
  Moves moves;
  if (!ReadMoves(moves)) return false;
  for (std::size_t c = 0; c < moves.count; ++c) {
    const Change& change = moves.changes[c];
    if (change.before == change.after) continue;
    if (!quad::Object::FromId(change.square) || Badge(change.before) != Badge(change.after)) return false;
  }
  Accept(moves);
  return true;
}

void StackCount::Update() {
  // The badges follow from the squares alone (a badge on a square that is gone shows nowhere).
  if (SameList() && Player::squareChanges == changesSeen_) return;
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
  squares_.clear();
  occupied_.clear();
  for (const PlayerRef& p : pieces) {
    const std::uint64_t square = p ? p->GetPlayerBlock().Id() : 0;
    squares_.push_back(square);
    if (square == 0) continue;  // a yard
    auto at =
        std::find_if(occupied_.begin(), occupied_.end(), [&](const auto& o) { return o.first == square; });
    if (at == occupied_.end())
      occupied_.emplace_back(square, 1);
    else
      ++at->second;
  }

  std::vector<std::pair<quad::Object, int>>& counts = counts_;
  counts.clear();
  for (const auto& [id, count] : occupied_)
    if (count >= kShownFrom)
      if (const quad::Object square = quad::Object::FromId(id)) counts.emplace_back(square, count);
  for (const auto& was : shown_) {
    const quad::Object square = was.first;
    if (std::none_of(counts.begin(), counts.end(), [&](const auto& c) { return c.first == square; }))
      ShowBadge(square, 0);
  }
  for (const auto& entry : counts)
    if (std::find(shown_.begin(), shown_.end(), entry) == shown_.end()) ShowBadge(entry.first, entry.second);
  std::swap(shown_, counts_);
}

void StackCount::Recount(std::uint64_t id, int pieces) {
  const quad::Object square = quad::Object::FromId(id);
  const int count = square ? pieces : 0;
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
