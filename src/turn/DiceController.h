// The die: weighted tables, the corrections of the quick rule, the re-draw away from blocked
// squares and the six cap, its throw animation and its place at the seat on turn.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "match/MatchObserver.h"
#include "platform/Component.h"

namespace ludo {

class BoardModel;

class DiceController : public quad::Component {
 public:
  // The most re-draws one throw makes when numbers are refused; after that the last number
  // stands. Only a board with blocked squares ahead of every piece for every number gets there.
  static constexpr int kMaxRedraws = 100;

  static inline quad::Object diceAnimator;  // the die's object, whose animator plays the throw
  static inline int diceNo = 0;
  static inline std::vector<int> sixArray;     // drawn from while the team has a piece in its yard
  static inline std::vector<int> normalArray;  // drawn from otherwise
  static inline int maximumSixCounter = 0;     // sixes in a row over the whole match, all teams
  // How the current number came about, for the trace; a seated team's name in it outlives the turn.
  static inline ThrowReport lastThrow;

  static void InitAllVariables();
  static void RollDice();
  static void setDiceValue();  // shows a number set from outside (the reward's six)
  static void ResetDice();
  static void SetEnabled(bool state);
  static int GetDiceNo() { return diceNo; }
  static void SwapDice(const std::string& team);
  static quad::Object SpotOf(const std::string& team);  // the die's place at a seat, "Dice_<Team>"
  static bool ChangeDiceNumberForSnl(int number);

  // One table draw: an index from 0 to size - 2, so the table's last entry is never drawn.
  static int DrawFromTable(const std::vector<int>& table);
  static const std::vector<int>& SixArrayTable();
  static const std::vector<int>& NormalArrayTable();

  // The model's pieces (bit k: Pieces()[k]) that the last look at the board for `number`, with
  // the model as it stands, found with no blocked square `number` ahead, counted against each
  // piece's own team: the rules need not count again for those. The rules count the same squares
  // (none is safe where they count at all), the live ones only, so their count is at most that one.
  static std::uint64_t ClearPieces(const BoardModel& board, int number);

  void SetDice();  // the event at the end of the throw animation

  void Start() override;
  void OnPointerClick() override;
  const quad::OperationTable* Operations() const override;

 private:
  static void ShowNumber(bool reward);
  // With the board as the throw found it (null: read the scene).
  static bool ChangeDiceNumberForSnl(const BoardModel* board, int number);
};

}  // namespace ludo
