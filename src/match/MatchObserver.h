// Hooks through which a match reports what happens, for the simulator's trace and checks.
// The game calls them at the moments named below; nothing in the game depends on who listens.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ludo {

struct ThrowReport {
  std::string_view team;  // the team on turn; valid during the report
  int dice = 0;           // the number shown
  int drawn = 0;          // the table draw
  int quick = 0;          // after the quick rule (equal to drawn where it does not apply)
  int redraws = 0;        // re-draws made
  bool capped = false;    // the six cap replaced the number
  bool reward = false;    // set to 6 by the reward path
};

// The names of the pieces offered on a throw, in the order offered; valid during the report only.
using PieceNames = std::span<const std::string_view>;

class MatchObserver {
 public:
  virtual ~MatchObserver() = default;
  virtual void OnMatchStart() {}               // after the match start sequence has seated the teams
  virtual void OnThrow(const ThrowReport&) {}  // when the number is shown (SetDice / setDiceValue)
  virtual void OnEligible(const std::string& /*team*/, PieceNames /*pieces*/) {}
  virtual void OnMove(const std::string& /*piece*/, int /*from*/, int /*to*/) {}  // a move starts
  virtual void OnArrive(const std::string& /*piece*/, int /*step*/, const std::string& /*square*/) {}
  virtual void OnCapture(const std::string& /*piece*/, const std::string& /*victim*/,
                         const std::string& /*square*/) {}
  virtual void OnYard(const std::string& /*piece*/) {}  // a captured piece reached its yard
  virtual void OnHome(const std::string& /*piece*/) {}
  virtual void OnFinish(const std::string& /*team*/) {}
  // A team is given a throw: why is "start", "next", "six", "capture", "home" or "finished".
  virtual void OnTurn(const std::string& /*team*/, const std::string& /*why*/) {}
  virtual void OnVictory(const std::string& /*winner*/, const std::vector<std::string>& /*order*/) {}
};

// The current listener; never null (a do-nothing one by default).
MatchObserver& Observer();
void SetObserver(MatchObserver* observer);  // null restores the do-nothing one

}  // namespace ludo
