#include "app/AutoPlayer.h"

#include "match/GameSelection.h"
#include "match/GameVariables.h"
#include "platform/Engine.h"
#include "platform/SameName.h"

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
  if (pieces.size() < 2 || GameSelection::IsComputerSeat(team)) return;
  // The pieces are known by their handles from here on: the names are valid during the report only,
  // and a team's pieces are offered in the order of the match's list, so each search goes on from
  // where the last one stopped.
  choice_.clear();
  std::size_t from = 0;
  for (std::string_view name : pieces) choice_.push_back(Piece(name, from));
}

void AutoPlayer::OnMove(const std::string&, int, int) {
  choice_.clear();
}

bool AutoPlayer::DieReady() const {
  return die_ && die_.HasClickArea() && die_.GetClickArea().enabled;
}

quad::Object AutoPlayer::Piece(std::string_view name, std::size_t& from) const {
  const std::size_t n = pieces_.size();
  for (std::size_t k = 0, i = from; k < n; ++k, i = i + 1 < n ? i + 1 : 0)
    if (quad::SameName(pieces_[i].first, name)) {
      from = i + 1 < n ? i + 1 : 0;
      return pieces_[i].second;
    }
  return quad::Find(name);
}

bool AutoPlayer::Act() {
  if (!choice_.empty()) {
    // A click that lands on another offered piece (they overlap on a shared square) still
    // starts a move, as it would for a person; only a click that starts nothing counts. (The
    // piece is taken before the click, which clears the choice.)
    click_(choice_[std::size_t(quad::RandomRange(0, int(choice_.size())))]);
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
