// The die's weighted tables and its three corrections: the quick rule, the re-draw away from
// blocked squares (bounded) and the six cap; and its clips and number, kept by their places.
#include <array>
#include <memory>

#include "game/MatchFixture.h"
#include "platform/Animation.h"
#include "platform/Engine.h"
#include "turn/DiceController.h"
#include "turn/GameController.h"

namespace ludo::test {
namespace {

using DiceTest = MatchFixture;

// Pearson's statistic of face counts against chances given as weights.
double ChiSquare(const std::array<int, 6>& counts, const std::array<int, 6>& weights) {
  int total = 0, weightSum = 0;
  for (int i = 0; i < 6; ++i) {
    total += counts[i];
    weightSum += weights[i];
  }
  double chi = 0;
  for (int i = 0; i < 6; ++i) {
    const double expected = double(total) * weights[i] / weightSum;
    chi += (counts[i] - expected) * (counts[i] - expected) / expected;
  }
  return chi;
}

TEST_F(DiceTest, TableDrawsFollowTheirEffectiveChances) {
  DiceController::InitAllVariables();
  struct TableCase {
    const std::vector<int>* table;
    std::array<int, 6> chances;  // the last entry, a 6, is never drawn
  };
  for (const TableCase& c : {TableCase{&DiceController::sixArray, {3, 5, 5, 5, 5, 2}},
                             TableCase{&DiceController::normalArray, {10, 15, 15, 15, 14, 2}}}) {
    std::array<int, 6> counts{};
    for (int i = 0; i < 60000; ++i) {
      const int face = DiceController::DrawFromTable(*c.table);
      ASSERT_GE(face, 1);
      ASSERT_LE(face, 6);
      ++counts[face - 1];
    }
    // 20.5 is the 0.1% tail for five degrees of freedom; the table as stored (the last six
    // drawable) would give about 3 sixes where 2 are due and fail by far.
    EXPECT_LT(ChiSquare(counts, c.chances), 20.5) << c.table->size();
  }
}

TEST_F(DiceTest, QuickRuleForcesTheThirdThrowWithAPieceInTheYard) {
  StartMatch("Quick4PGame");
  int forced = 0;
  for (int i = 0; i < 300; ++i) {
    const int before = i % 3;
    GameVariables::sixCounter[0] = before;
    DiceController::maximumSixCounter = 0;
    DiceController::RollDice();
    const ThrowReport& r = DiceController::lastThrow;
    ASSERT_EQ(r.redraws, 0);
    if (r.drawn == 6 || before == 2) {
      EXPECT_EQ(r.quick, 6);
      EXPECT_EQ(GameVariables::sixCounter[0], 0);
      forced += r.drawn != 6;
    } else {
      EXPECT_EQ(r.quick, r.drawn);
      EXPECT_EQ(GameVariables::sixCounter[0], before + 1);
    }
    EXPECT_EQ(DiceController::diceNo, r.quick);
  }
  EXPECT_GT(forced, 50);
  EXPECT_FALSE(DiceClickable());
}

struct NoQuickRuleCase {
  const char* button;
  bool pieceInYard;
};

class NoQuickRuleTest : public MatchFixture, public ::testing::WithParamInterface<NoQuickRuleCase> {};

TEST_P(NoQuickRuleTest, NoSixIsForced) {
  StartMatch(GetParam().button);
  if (!GetParam().pieceInYard)
    for (int n = 1; n <= 4; ++n) PlaceAtStep("Blue_Piece_" + std::to_string(n), 57);
  for (int i = 0; i < 200; ++i) {
    GameVariables::sixCounter[0] = 2;
    DiceController::maximumSixCounter = 0;
    DiceController::RollDice();
    EXPECT_EQ(DiceController::lastThrow.quick, DiceController::lastThrow.drawn);
    EXPECT_EQ(GameVariables::sixCounter[0], 2);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, NoQuickRuleTest,
                         ::testing::Values(NoQuickRuleCase{"TwoPlayerPvPGame", true},
                                           NoQuickRuleCase{"TwoPlayerAIGame", true},
                                           NoQuickRuleCase{"Quick4PGame", false}));

// Two pieces put on the square three steps ahead of Blue_Piece_1 (on Blue's step 10 or 11).
struct RedrawCase {
  const char* what;
  int from;
  std::vector<std::string> onTarget;
  bool refused;
};

const RedrawCase kRedraws[] = {
    {"two enemies of two teams", 10, {"Red_Piece_1", "Green_Piece_1"}, true},
    {"two enemies of one team", 10, {"Yellow_Piece_1", "Yellow_Piece_2"}, true},
    {"one enemy", 10, {"Red_Piece_1"}, false},
    {"two of its own team", 10, {"Blue_Piece_2", "Blue_Piece_3"}, false},
    {"two enemies on a safe square", 11, {"Red_Piece_1", "Green_Piece_1"}, false},
};

class RedrawTest : public MatchFixture, public ::testing::WithParamInterface<RedrawCase> {};

TEST_P(RedrawTest, ANumberOntoTwoEnemiesOnAnOrdinarySquareIsDrawnAgain) {
  const RedrawCase& c = GetParam();
  StartMatch("Quick4PGame");
  for (int n = 2; n <= 4; ++n) PlaceAtStep("Blue_Piece_" + std::to_string(n), 57);  // home: never refuses
  PlaceAtStep("Blue_Piece_1", c.from);
  for (const std::string& piece : c.onTarget)
    PlaceOn(piece, GameVariables::FindBlock("b", c.from + 3).Name());
  int redrawn = 0, threes = 0;
  for (int i = 0; i < 400; ++i) {
    DiceController::maximumSixCounter = 0;
    DiceController::RollDice();
    const ThrowReport& r = DiceController::lastThrow;
    EXPECT_EQ(r.redraws > 0, c.refused && r.quick == 3);
    if (c.refused) {
      EXPECT_NE(DiceController::diceNo, 3);
    }
    redrawn += r.redraws > 0;
    threes += DiceController::diceNo == 3;
  }
  EXPECT_GT(c.refused ? redrawn : threes, 30);
}

INSTANTIATE_TEST_SUITE_P(Targets, RedrawTest, ::testing::ValuesIn(kRedraws),
                         [](const auto& c) { return CaseName(c.param.what); });

TEST_F(DiceTest, ADieWithEveryNumberRefusedStopsAfterItsBound) {
  StartMatch("Quick4PGame");
  PlaceAtStep("Blue_Piece_1", 2);
  // Two enemy pieces on each of Blue's steps 3 to 8, none of them safe.
  const char* enemies[] = {"Yellow", "Green", "Red"};
  int placed = 0;
  for (const char* team : enemies)
    for (int n = 1; n <= 4; ++n, ++placed)
      PlaceOn(std::string(team) + "_Piece_" + std::to_string(n),
              GameVariables::FindBlock("b", 3 + placed / 2).Name());
  for (int d = 1; d <= 6; ++d) ASSERT_TRUE(DiceController::ChangeDiceNumberForSnl(d)) << d;
  DiceController::RollDice();
  EXPECT_EQ(DiceController::lastThrow.redraws, DiceController::kMaxRedraws);
  EXPECT_GE(DiceController::diceNo, 1);
  EXPECT_LE(DiceController::diceNo, 6);
}

TEST_F(DiceTest, TheThirdSixInARowBecomesOneToFive) {
  StartMatch("TwoPlayerPvPGame");
  for (int n = 1; n <= 4; ++n) PlaceAtStep("Blue_Piece_" + std::to_string(n), 20 + n);
  int capped = 0;
  for (int i = 0; i < 600; ++i) {
    DiceController::maximumSixCounter = 2;
    DiceController::RollDice();
    if (DiceController::lastThrow.capped) {
      ++capped;
      EXPECT_EQ(DiceController::lastThrow.quick, 6);
      EXPECT_GE(DiceController::diceNo, 1);
      EXPECT_LE(DiceController::diceNo, 5);
    } else {
      EXPECT_NE(DiceController::diceNo, 6);
    }
    EXPECT_EQ(DiceController::maximumSixCounter, 0);
  }
  EXPECT_GT(capped, 5);
  // Two sixes in a row are allowed: the count goes on.
  for (int i = 0; i < 200 && DiceController::diceNo != 6; ++i) {
    DiceController::maximumSixCounter = 1;
    DiceController::RollDice();
  }
  ASSERT_EQ(DiceController::diceNo, 6);
  EXPECT_EQ(DiceController::maximumSixCounter, 2);
}

// The die plays its clips and shows its number by their places in its controller, kept from turn
// to turn: a controller that lists them elsewhere is looked up afresh, one without them is
// reported on every call as a call by name is, and the die of a new engine is found again.
TEST_F(DiceTest, TheDiesClipsAndNumberAreFoundAgainInAnotherController) {
  auto plays = [this](const char* what) {
    const quad::Object die = quad::Find("Dice");
    DiceController::ResetDice();
    Advance(kFrame);
    EXPECT_EQ(die.GetAnimator().CurrentState(), "dice_idle") << what;
    EXPECT_EQ(die.GetAnimator().GetInteger("DiceValue"), 0) << what;
    DiceController::RollDice();
    Advance(kFrame);
    EXPECT_EQ(die.GetAnimator().CurrentState(), "dice") << what;
    DiceController::diceNo = 4;
    DiceController::setDiceValue();
    EXPECT_EQ(die.GetAnimator().GetInteger("DiceValue"), 4) << what;
  };
  StartMatch("Quick4PGame");
  plays("the game's die");

  auto reordered = std::make_shared<quad::AnimatorController>();
  for (const char* name : {"dice_idle", "spare", "dice"})
    reordered->states.push_back({.name = name, .length = 1});
  reordered->initialState = "spare";
  reordered->integers = {{"Alpha", 7}, {"DiceValue", 0}};
  quad::Find("Dice").AddAnimator(reordered);
  plays("its clips and number in other places");
  EXPECT_EQ(quad::Find("Dice").GetAnimator().GetInteger("Alpha"), 7);

  auto bare = std::make_shared<quad::AnimatorController>();
  bare->states.push_back({.name = "spin", .length = 1});
  bare->initialState = "spin";
  quad::Find("Dice").AddAnimator(bare);
  const int before = backend->GetEngine().ReportedErrors();
  DiceController::ResetDice();
  DiceController::ResetDice();
  DiceController::RollDice();
  EXPECT_EQ(backend->GetEngine().ReportedErrors(), before + 5);  // value and rest clip twice, the throw
  EXPECT_EQ(quad::Find("Dice").GetAnimator().CurrentState(), "spin");

  Restart(20240611);
  StartMatch("Quick4PGame");
  plays("a new engine's die");
}

}  // namespace
}  // namespace ludo::test
