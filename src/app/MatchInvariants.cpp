/*
 * Watches a match for broken rules and keeps the first one found as a message. OnMatchStart maps
 * the squares of each team's path, CheckBoard compares the pieces with that map between frames,
 * and the other reports are checked as they arrive. OnFinish fills the list of finished teams that
 * the throw and turn checks read.
 */
#include "app/MatchInvariants.h"

#include <algorithm>

#include "match/GameVariables.h"
#include "turn/GameController.h"

namespace ludo::app {

namespace {
constexpr int kHome = 57;
constexpr const char* kCodes[] = {"b", "r", "g", "y"};
}  // namespace

// Later faults often follow from the first, so they do not replace it. A new match does not clear
// the message either.
void MatchInvariants::Fail(std::string what) {
  if (violation_.empty()) violation_ = std::move(what);
}

bool MatchInvariants::Seated(std::string_view team) const {
  const auto& teams = GameVariables::teams;
  return std::find(teams.begin(), teams.end(), team) != teams.end();
}

bool MatchInvariants::Finished(std::string_view team) const {
  return std::find(finished_.begin(), finished_.end(), team) != finished_.end();
}

// Looks up 4 times 57 squares by team code and step. The map is made anew for each match because
// it is keyed by object ids. A missing square is reported and left out, and the others are still
// mapped.
void MatchInvariants::OnMatchStart() {
  started_ = true;
  finished_.clear();
  paths_.clear();
  for (const char* code : kCodes) {
    auto& path = paths_[code];
    for (int step = 1; step <= kHome; ++step) {
      const quad::Object square = GameVariables::FindBlock(code, step);
      if (!square) {
        Fail(std::string("no square holds step ") + std::to_string(step) + " of team code '" + code + "'");
        continue;
      }
      path.emplace(square.Id(), step);
    }
  }
}

void MatchInvariants::CheckBoard() {
  // Before the first match start the map is empty, and any piece on a square would look misplaced.
  if (!started_ || !violation_.empty()) return;
  for (const PlayerRef& p : GameVariables::allPlayerObjects) {
    if (!p) continue;
    const quad::Object square = p->GetPlayerBlock();
    if (!square) continue;  // in its yard
    const auto path = paths_.find(p->GetTeamCode());
    if (path == paths_.end() || !path->second.contains(square.Id()))
      return Fail(p->GetPlayerObject().Name() + " stands on " + square.Name() +
                  ", which is not on the path of " + p->GetTeamName());
  }
  const std::string& team = GameController::currentTeam;
  if (!team.empty() && !Seated(team)) Fail("the team on turn, " + team + ", is not seated");
}

void MatchInvariants::OnThrow(const ThrowReport& r) {
  const auto team = [&r] { return std::string(r.team); };  // made only for a fault
  if (Finished(r.team)) Fail(team() + " threw after it had finished");
  if (!Seated(r.team)) Fail(team() + " threw but is not seated");
  if (r.dice < 1 || r.dice > 6) Fail(team() + " threw " + std::to_string(r.dice));
}

void MatchInvariants::OnMove(const std::string& piece, int from, int to) {
  if (to > kHome) Fail(piece + " moves to step " + std::to_string(to) + ", beyond home");
  // Standing still counts as a fault too: a move from 5 to 5 fails just as one from 5 to 4.
  if (to <= from) Fail(piece + " moves from step " + std::to_string(from) + " back to " + std::to_string(to));
}

void MatchInvariants::OnArrive(const std::string& piece, int step, const std::string& square) {
  if (step < 1 || step > kHome) Fail(piece + " arrives at step " + std::to_string(step) + " on " + square);
}

void MatchInvariants::OnFinish(const std::string& team) {
  if (Finished(team)) Fail(team + " finished twice");
  finished_.push_back(team);
}

void MatchInvariants::OnTurn(const std::string& team, const std::string& why) {
  if (!Seated(team)) Fail(team + " was given a throw (" + why + ") but is not seated");
  if (Finished(team)) Fail(team + " was given a throw (" + why + ") after it had finished");
}

}  // namespace ludo::app
