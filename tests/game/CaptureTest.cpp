// Captures: only on ordinary squares; the victim walks back 0.03 s a square and hops home in
// 0.1 s; the capturing team throws again.
#include "game/MatchFixture.h"
#include "platform/Engine.h"
#include "turn/DiceController.h"
#include "turn/GameController.h"

namespace ludo::test {
namespace {

using CaptureTest = MatchFixture;

struct WalkBackCase {
  int victimStep;  // Yellow's step of the square Blue lands on
  int blueFrom;
  int dice;
};

class WalkBackTest : public MatchFixture, public ::testing::WithParamInterface<WalkBackCase> {};

TEST_P(WalkBackTest, VictimWalksBackAlongItsOwnPathThenHopsIntoItsYard) {
  const WalkBackCase& c = GetParam();
  StartMatch("Quick4PGame");
  PlaceAtStep("Yellow_Piece_3", c.victimStep);
  PlaceAtStep("Blue_Piece_1", c.blueFrom);
  const quad::Object square = GameVariables::FindBlock("b", c.blueFrom + c.dice);
  ASSERT_EQ(square, GameVariables::FindBlock("y", c.victimStep));
  Throw(c.dice);
  ASSERT_TRUE(RunUntil([this] { return log.Has("capture"); }));
  EXPECT_TRUE(log.Has("capture Blue_Piece_1 Yellow_Piece_3 " + square.Name()));
  // Its square follows it down its path, one step at a time.
  const PlayerRef victim = Piece("Yellow_Piece_3");
  if (c.victimStep > 2) {
    Advance(0.035);
    EXPECT_EQ(victim->GetPlayerBlockNumber(), c.victimStep - 2);
  }
  ASSERT_TRUE(RunUntil([this] { return log.Has("turn"); }));
  EXPECT_NEAR(log.TimeOf("yard") - log.TimeOf("capture"), (c.victimStep - 1) * 0.03 + 0.1, 1e-6);
  EXPECT_TRUE(victim->InYard());
  EXPECT_EQ(victim->GetPlayerObject().Position().XY(), victim->GetPlayerInitialPosition());
  EXPECT_EQ(Piece("Blue_Piece_1")->GetPlayerBlock(), square);
  // Another throw for the capturing team, whatever the number.
  EXPECT_EQ(log.entries.back().line, "turn Blue capture");
  EXPECT_EQ(GameController::currentTeam, "Blue");
  EXPECT_TRUE(DiceClickable());
  EXPECT_EQ(quad::Find("Dice").GetAnimator().GetInteger("DiceValue"), 0);
}

// Yellow's steps 26, 2 and 51 are Blue's 13, 41 and 38.
INSTANTIATE_TEST_SUITE_P(Steps, WalkBackTest,
                         ::testing::Values(WalkBackCase{26, 10, 3}, WalkBackCase{2, 38, 3},
                                           WalkBackCase{51, 33, 5}));

// Pieces on a square are told by its name: an enemy on another object of the arrival square's
// name is captured as one on the square itself, be it a square of the board renamed so (true) or
// an object that is no square of the board (false).
class SameNameCaptureTest : public MatchFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(SameNameCaptureTest, AnEnemyOnAnotherObjectOfTheArrivalSquaresNameIsCaptured) {
  StartMatch("Quick4PGame");
  const quad::Object arrival = GameVariables::FindBlock("b", 13);
  quad::Object other;
  if (GetParam()) {
    other = GameVariables::FindBlock("b", 30);
    other.SetName(arrival.Name());
  } else {
    other = quad::CreateObject(arrival.Name());
  }
  Piece("Yellow_Piece_3")->SetPlayerBlock(other);
  PlaceAtStep("Blue_Piece_1", 10);
  Throw(3);
  ASSERT_TRUE(RunUntil([this] { return log.Has("capture") || log.Has("turn"); }));
  EXPECT_TRUE(log.Has("capture Blue_Piece_1 Yellow_Piece_3 " + arrival.Name()));
}

INSTANTIATE_TEST_SUITE_P(Objects, SameNameCaptureTest, ::testing::Bool());

TEST_F(CaptureTest, ASafeSquareIsSharedNotCaptured) {
  StartMatch("Quick4PGame");
  PlaceAtStep("Red_Piece_1", 9);  // Blue's 22, a safe square
  PlaceAtStep("Blue_Piece_1", 19);
  Throw(3);
  ASSERT_TRUE(RunUntil([this] { return log.Has("turn"); }));
  EXPECT_FALSE(log.Has("capture"));
  EXPECT_EQ(log.entries.back().line, "turn Red next");
  // Both stay, shrunk and side by side, the earlier registered (Blue) on the left.
  const quad::Object square = GameVariables::FindBlock("b", 22);
  const float w = square.SpriteBounds().size.x;
  const quad::Object blue = Piece("Blue_Piece_1")->GetPlayerObject();
  const quad::Object red = Piece("Red_Piece_1")->GetPlayerObject();
  EXPECT_FLOAT_EQ(blue.Scale().x, GameVariables::originalPlayerScale.x * 0.8f);
  EXPECT_FLOAT_EQ(red.Scale().x, GameVariables::originalPlayerScale.x * 0.8f);
  EXPECT_NEAR(blue.Position().x, square.Position().x - w / 6, 1e-5);
  EXPECT_NEAR(red.Position().x, square.Position().x + w / 6, 1e-5);
  EXPECT_EQ(Piece("Red_Piece_1")->GetPlayerBlock(), square);
}

TEST_F(CaptureTest, OwnPiecesAreNeverCaptured) {
  StartMatch("Quick4PGame");
  PlaceAtStep("Blue_Piece_2", 13);
  PlaceAtStep("Blue_Piece_1", 10);
  Throw(3);
  ASSERT_TRUE(backend->Click("Blue_Piece_1"));
  ASSERT_TRUE(RunUntil([this] { return log.Has("turn"); }));
  EXPECT_FALSE(log.Has("capture"));
  EXPECT_EQ(Piece("Blue_Piece_2")->GetPlayerBlockNumber(), 13);
}

TEST_F(CaptureTest, AComputerCaptureThrowsAgainAfterThePause) {
  StartMatch("QuickAIGame");
  GameController::currentTeam = "Red";
  PlaceAtStep("Blue_Piece_1", 20);  // Red's step 7
  PlaceAtStep("Red_Piece_1", 5);
  Throw(2);
  ASSERT_TRUE(RunUntil([this] { return log.Has("turn Red capture"); }));
  EXPECT_FALSE(DiceClickable());
  const double granted = Now();
  ASSERT_TRUE(RunUntil([this] { return log.Has("throw Red"); }));
  EXPECT_NEAR(Now() - granted, 0.5 + 0.5, 2 * kFrame + 1e-9);
}

}  // namespace
}  // namespace ludo::test
