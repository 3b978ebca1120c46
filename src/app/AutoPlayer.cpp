#include "app/AutoPlayer.h"

#include "match/GameSelection.h"
#include "match/GameVariables.h"
#include "platform/Engine.h"

namespace ludo::app {

namespace {
constexpr const char* kDie = "Dice";
}

void AutoPlayer::OnMatchStart() {
  choice_.clear();
  failedClicks_ = 0;
  die_ = quad::Find(kDie);
  pieces_.clear();
  for (const quad::Object& piece : GameVariables::allPlayers) pieces_.emplace_back(piece.Name(), piece);
  // The first turn is given during the match start, before this report: keep throwDue_.
}

void AutoPlayer::OnTurn(const std::string& team, const std::string&) {
  throwDue_ = !GameSelection::IsComputerSeat(team);
  choice_.clear();
}

void AutoPlayer::OnEligible(const std::string& team, PieceNames pieces) {
  // One piece moves by itself; none passes the turn. Only a choice waits for a person.
  if (pieces.size() >= 2 && !GameSelection::IsComputerSeat(team))
    choice_.assign(pieces.begin(), pieces.end());
}

void AutoPlayer::OnMove(const std::string&, int, int) {
  choice_.clear();
}

bool AutoPlayer::DieReady() const {
  return die_ && die_.HasClickArea() && die_.GetClickArea().enabled;
}

quad::Object AutoPlayer::Piece(const std::string& name) const {
  for (const auto& [n, o] : pieces_)
    if (n == name) return o;
  return quad::Find(name);
}

bool AutoPlayer::Act() {
  if (!choice_.empty()) {
    // A click that lands on another offered piece (they overlap on a shared square) still
    // starts a move, as it would for a person; only a click that starts nothing counts. (The
    // piece is found before the click, which clears the choice.)
    click_(Piece(choice_[quad::RandomRange(0, int(choice_.size()))]));
    failedClicks_ = choice_.empty() ? 0 : failedClicks_ + 1;
    return true;
  }
  if (throwDue_ && DieReady()) {
    if (click_(die_)) {
      throwDue_ = false;
      failedClicks_ = 0;
    } else {
      ++failedClicks_;
    }
    return true;
  }
  return false;
}

std::string AutoPlayer::Waiting() const {
  if (!choice_.empty()) return "a click on one of " + std::to_string(choice_.size()) + " offered pieces";
  if (throwDue_) return "a click on the die";
  return "nothing";
}

}  // namespace ludo::app
