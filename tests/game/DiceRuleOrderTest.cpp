// The order of the die's corrections: the quick rule's forced six is still drawn again when it
// would land on a blocked square, but the 1 to 5 that replaces a third six is shown as it is.
#include <algorithm>

#include "game/MatchFixture.h"
#include "turn/DiceController.h"

namespace ludo::test {
namespace {

class DiceRuleOrderTest : public MatchFixture {
 protected:
  // Blue_Piece_1 on Blue's step 2, its other pieces in the yard (so the quick rule applies), and
  // two enemy pieces on each of the ordinary squares `dice` steps ahead of it.
  void BlockAhead(const std::vector<int>& dice) {
    StartMatch("Quick4PGame");
    PlaceAtStep("Blue_Piece_1", 2);
    int placed = 0;
    for (int d : dice)
      for (int k = 0; k < 2; ++k, ++placed) {
        const std::string enemy = std::string(placed < 4   ? "Yellow"
                                              : placed < 8 ? "Green"
                                                           : "Red") +
                                  "_Piece_" + std::to_string(placed % 4 + 1);
        PlaceOn(enemy, GameVariables::FindBlock("b", 2 + d).Name());
      }
    for (int d = 1; d <= 6; ++d)
      ASSERT_EQ(DiceController::ChangeDiceNumberForSnl(d),
                std::find(dice.begin(), dice.end(), d) != dice.end())
          << d;
  }
};

TEST_F(DiceRuleOrderTest, AForcedSixOntoABlockedSquareIsDrawnAgain) {
  ASSERT_NO_FATAL_FAILURE(BlockAhead({6}));
  int forced = 0;
  for (int i = 0; i < 40; ++i) {
    GameVariables::sixCounter[0] = 2;  // the third counted throw: a six is forced
    DiceController::maximumSixCounter = 0;
    DiceController::RollDice();
    const ThrowReport& r = DiceController::lastThrow;
    ASSERT_EQ(r.quick, 6);
    forced += r.drawn != 6;
    EXPECT_GE(r.redraws, 1);
    EXPECT_NE(DiceController::diceNo, 6);
    EXPECT_FALSE(r.capped);
    EXPECT_EQ(GameVariables::sixCounter[0], 0);
    EXPECT_EQ(DiceController::maximumSixCounter, 0);  // the re-drawn number is no six
  }
  EXPECT_GT(forced, 20);
}

TEST_F(DiceRuleOrderTest, TheOneToFiveReplacingAThirdSixIsNotDrawnAgain) {
  ASSERT_NO_FATAL_FAILURE(BlockAhead({1, 2, 3, 4, 5}));  // only a six is free
  for (int i = 0; i < 40; ++i) {
    GameVariables::sixCounter[0] = 2;
    DiceController::maximumSixCounter = 2;  // two sixes in a row before this throw
    DiceController::RollDice();
    const ThrowReport& r = DiceController::lastThrow;
    ASSERT_EQ(r.quick, 6);
    EXPECT_EQ(r.redraws, 0);  // the six itself was free
    EXPECT_TRUE(r.capped);
    // Shown although every number it can be would be drawn again.
    EXPECT_GE(DiceController::diceNo, 1);
    EXPECT_LE(DiceController::diceNo, 5);
    EXPECT_TRUE(DiceController::ChangeDiceNumberForSnl(DiceController::diceNo));
    EXPECT_EQ(DiceController::maximumSixCounter, 0);
  }
}

}  // namespace
}  // namespace ludo::test
