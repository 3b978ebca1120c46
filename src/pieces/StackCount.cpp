#include "pieces/StackCount.h"

#include <algorithm>
#include <array>
#include <string>

#include "match/GameVariables.h"

namespace ludo {
namespace {

void ShowBadge(const quad::Object& square, int count) {
  const quad::Object badge = square.FindChild(StackCount::kLabelName);
  const bool shown = count >= StackCount::kShownFrom;
  badge.GetSprite().enabled = shown;
  quad::TextLabel& label = badge.GetText();
  label.enabled = shown;
  if (shown) label.text = std::to_string(count);
}

}  // namespace

std::size_t StackCount::OnlyMover() const {
  const auto& pieces = GameVariables::allPlayerObjects;
  if (Player::squareChanges != changesSeen_ + 1 || !Player::lastMoved) return pieces.size();
  for (std::size_t i = 0; i < pieces.size(); ++i)
    if (pieces[i].get() == Player::lastMoved) return i;
  return pieces.size();
}

bool StackCount::SameList() const {
  const auto& pieces = GameVariables::allPlayerObjects;
  return pieces.data() == listSeen_ && pieces.size() == squares_.size();
}

bool StackCount::UpdateIsIdle() const {
  const auto& pieces = GameVariables::allPlayerObjects;
  if (!SameList()) return false;
  if (Player::squareChanges == changesSeen_) return true;
  const auto badge = [](int count) { return count >= kShownFrom ? count : 0; };
  // Most often one piece took one step: idle when neither square's badge changes (the square
  // left has one piece fewer, the one reached one more).
  if (const std::size_t i = OnlyMover(); i < pieces.size()) {
    const std::uint64_t left = squares_[i], reached = pieces[i]->GetPlayerBlock().Id();
    if (left == reached) return true;
    for (const auto& [square, change] : {std::pair{left, -1}, std::pair{reached, 1}}) {
      if (square == 0) continue;  // a yard
      if (!quad::Object::FromId(square)) return false;
      const int before = int(std::count(squares_.begin(), squares_.end(), square));
      if (badge(before) != badge(before + change)) return false;
    }
    return true;
  }
  // Pieces changed square: idle still when no badge would change.
  std::array<std::uint64_t, 32> now;
  if (pieces.size() > now.size()) return false;
  for (std::size_t i = 0; i < pieces.size(); ++i) now[i] = pieces[i] ? pieces[i]->GetPlayerBlock().Id() : 0;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (now[i] == squares_[i]) continue;
    for (const std::uint64_t square : {squares_[i], now[i]}) {
      if (square == 0) continue;  // a yard
      if (!quad::Object::FromId(square)) return false;
      if (badge(int(std::count(squares_.begin(), squares_.end(), square))) !=
          badge(int(std::count(now.begin(), now.begin() + pieces.size(), square))))
        return false;
    }
  }
  return true;
}

void StackCount::Update() {
  // The badges follow from the squares alone (a badge on a square that is gone shows nowhere).
  const auto& pieces = GameVariables::allPlayerObjects;
  if (SameList() && Player::squareChanges == changesSeen_) return;
  // Most often one piece took one step: only the square it left and the one it reached change.
  if (const std::size_t i = SameList() ? OnlyMover() : pieces.size(); i < pieces.size()) {
    changesSeen_ = Player::squareChanges;
    const std::uint64_t left = squares_[i], reached = pieces[i]->GetPlayerBlock().Id();
    if (left == reached) return;
    squares_[i] = reached;
    Recount(left);
    Recount(reached);
    return;
  }
  changesSeen_ = Player::squareChanges;
  listSeen_ = pieces.data();
  squaresNow_.clear();
  for (const PlayerRef& p : GameVariables::allPlayerObjects)
    squaresNow_.push_back(p ? p->GetPlayerBlock().Id() : 0);
  if (squaresNow_ == squares_) return;
  // One piece that took several steps in a frame: again only two squares change.
  if (squaresNow_.size() == squares_.size()) {
    std::size_t moved = 0, changed = 0;
    for (std::size_t i = 0; i < squares_.size(); ++i)
      if (squaresNow_[i] != squares_[i]) {
        moved = i;
        ++changed;
      }
    if (changed == 1) {
      const std::uint64_t left = squares_[moved], reached = squaresNow_[moved];
      std::swap(squares_, squaresNow_);
      Recount(left);
      Recount(reached);
      return;
    }
  }
  std::swap(squares_, squaresNow_);

  // Sixteen pieces at most: the squares sorted in a kept list group the pieces of a square, and
  // only a square with enough of them is looked at as an object. Nothing is allocated in a frame.
  std::vector<std::uint64_t>& sorted = squaresNow_;
  sorted = squares_;
  std::sort(sorted.begin(), sorted.end());
  std::vector<std::pair<quad::Object, int>>& counts = counts_;
  counts.clear();
  for (std::size_t at = 0; at < sorted.size();) {
    std::size_t end = at;
    while (end < sorted.size() && sorted[end] == sorted[at]) ++end;
    const int count = int(end - at);
    if (sorted[at] != 0 && count >= kShownFrom) {
      const quad::Object square = quad::Object::FromId(sorted[at]);
      if (square) counts.emplace_back(square, count);
    }
    at = end;
  }

  for (const auto& was : shown_) {
    const quad::Object square = was.first;
    if (std::none_of(counts.begin(), counts.end(), [&](const auto& c) { return c.first == square; }))
      ShowBadge(square, 0);
  }
  for (const auto& entry : counts)
    if (std::find(shown_.begin(), shown_.end(), entry) == shown_.end()) ShowBadge(entry.first, entry.second);
  std::swap(shown_, counts_);
}

void StackCount::Recount(std::uint64_t id) {
  if (id == 0) return;  // a yard
  const quad::Object square = quad::Object::FromId(id);
  const int count = square ? int(std::count(squares_.begin(), squares_.end(), id)) : 0;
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
