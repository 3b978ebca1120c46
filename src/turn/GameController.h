// The turn engine: the team on turn, which pieces may move with the number shown, passing the
// turn, and the finish and win tests of both rule sets.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "match/BlockIndex.h"
#include "match/Player.h"
#include "platform/Object.h"

namespace ludo {

class BoardModel;

// The list of the team on turn, as it stands in GameVariables (whose lists live as long as the
// game): asked for on every throw, it is pointed at rather than copied.
class TeamListView {
 public:
  void PointAt(const PlayerList& list) { list_ = &list; }
  void clear() { list_ = &kNone; }
  const PlayerList& List() const { return *list_; }
  PlayerList::const_iterator begin() const { return list_->begin(); }
  PlayerList::const_iterator end() const { return list_->end(); }

 private:
  static inline const PlayerList kNone;
  const PlayerList* list_ = &kNone;
};

class GameController {
 public:
  static inline std::string currentTeam;  // empty until the first turn is given
  static inline std::string winningTeam;  // empty while the match runs
  static inline TeamListView currentTeamList;
  static inline int TOTAL_MOVES = 57;  // the step number of home
  static inline PlayerList eligiblePlayersList;
  static inline std::vector<quad::Object> eligiblePlayersBlocksList;
  static inline std::vector<std::string> quickWinners;  // finished teams of a quick match, in order

  static void InitAllVariables();
  static void InitGameController();

  // ---- Eligible pieces ----
  static void SelectPlayers();
  static void RemoveListeners();
  static const PlayerList& GetCurrentTeamPlayersList() { return currentTeamList.List(); }
  static const std::vector<quad::Object>& GetEligiblePlayersBlocksList() { return eligiblePlayersBlocksList; }

  // ---- Turns ----
  // Ends a turn: the next team throws, or the same one after a six unless forced.
  static void SwitchPlayer(bool forceSwitch, bool quickWin);
  static const std::string& GetCurrentTeam() { return currentTeam; }
  // The same team throws again (after a capture or a piece home): no panel or die move.
  static void GrantSameTeamThrow(const std::string& why);

  // ---- Finish and win ----
  static void CheckWin(const PlayerRef& currentPlayer);
  static void ShowVictory();
  static const std::string& GetWinningTeam() { return winningTeam; }
  static const std::vector<std::string>& GetQuickWinners() { return quickWinners; }

 private:
  static void SetListeners(const PlayerList& players);
  static bool OnHomeSquare(const quad::Object& block, const BlockIndex::Square* square);
  // Whether the square `step` in the piece's numbering is blocked for the team on turn (`team`
  // in TeamObjects order); `code` is the piece's team code in the index, read from the board
  // model when there is one.
  static bool BlockedDestination(const BoardModel* board, const Player& piece, int code, int step, int team);
  static bool CheckSafeBlock(const std::string& destBlockName);
  static bool IsSafeDestination(const std::string& teamCode, int step);
  static int EnemiesOnDestination(const std::string& teamCode, int step);
  // representatives[k]: the first of the choices on eligiblePlayersBlocksList[k].
  static void AddEligiblePlayerIndicators(const PlayerList& eligiblePlayers,
                                          std::span<const Player* const> representatives);
  static void StartMove(const PlayerRef& piece);
  static void PassTurn(bool forceSwitch, const std::string& whyPassed);  // after a six: "six"
  static void CheckTwoPlayerWin(const PlayerRef& currentPlayer);
  static void CheckQuickWin(const PlayerRef& currentPlayer);
  static bool TeamFinished(const PlayerRef& currentPlayer);
};

}  // namespace ludo
