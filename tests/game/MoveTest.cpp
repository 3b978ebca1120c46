// A move square by square: 0.2 s a square, the piece's square following it, who throws next.
#include "game/MatchFixture.h"
#include "pieces/PlayerScript.h"
#include "platform/Engine.h"
#include "turn/DiceController.h"
#include "turn/GameController.h"

namespace ludo::test {
namespace {

using MoveTest = MatchFixture;

TEST_F(MoveTest, WalksOneSquareEveryFifthOfASecondThenPassesTheTurn) {
  StartMatch("Quick4PGame");
  PlaceAtStep("Blue_Piece_1", 10);
  const PlayerRef piece = Piece("Blue_Piece_1");
  const double start = Now();
  Throw(3);
  ASSERT_TRUE(log.Has("move Blue_Piece_1 10 13"));
  // The piece counts on the square it walks to from the start of each step.
  EXPECT_EQ(piece->GetPlayerBlockNumber(), 11);
  Advance(0.25);
  EXPECT_EQ(piece->GetPlayerBlockNumber(), 12);
  EXPECT_EQ(piece->GetPlayerObject().GetSprite().order, 100);
  ASSERT_TRUE(RunUntil([this] { return log.Has("arrive"); }));
  EXPECT_NEAR(log.TimeOf("arrive") - start, 0.6, 1e-6);
  const quad::Object square = GameVariables::FindBlock("b", 13);
  EXPECT_TRUE(log.Has("arrive Blue_Piece_1 13 " + square.Name()));
  EXPECT_EQ(piece->GetPlayerObject().Position().XY(), square.Position().XY());
  EXPECT_EQ(piece->GetPlayerObject().GetSprite().order, piece->GetDefaultSortingOrder());
  EXPECT_EQ(log.entries.back().line, "turn Red next");
  EXPECT_EQ(log.TimeOf("turn"), log.TimeOf("arrive"));
  EXPECT_EQ(quad::Find("Dice").Position(), quad::Find("Dice_Red").Position());
  EXPECT_FALSE(quad::Find("Dice_Red").GetSprite().enabled);
  EXPECT_TRUE(quad::Find("Dice_Blue").GetSprite().enabled);
  for (const quad::Object& panel : GameVariables::Instance->clrPanelArr)
    EXPECT_EQ(panel.ActiveSelf(), panel.Name() == "ColorPanel_Red") << panel.Name();
  Advance(0.05);
  EXPECT_EQ(quad::Find("PlayerTurn_Red").GetAnimator().CurrentState(), "turn");
  EXPECT_EQ(quad::Find("PlayerTurn_Blue").GetAnimator().CurrentState(), "idle");
}

// An automatic move has no other owner than its walk: the mover lasts until the piece arrives,
// and then it is let go; a walk whose piece is gone lets its mover go at the next walk's start.
TEST_F(MoveTest, AMoverLastsAsLongAsItsWalk) {
  StartMatch("Quick4PGame");
  PlaceAtStep("Blue_Piece_1", 10);
  DiceController::diceNo = 3;
  std::weak_ptr<PlayerScript> mover;
  {
    const std::shared_ptr<PlayerScript> made = PlayerScript::Create();
    mover = made;
    made->InitMove(Piece("Blue_Piece_1"));
  }
  Advance(0.3);
  EXPECT_FALSE(mover.expired()) << "half-way";
  ASSERT_TRUE(RunUntil([this] { return log.Has("arrive Blue_Piece_1 13"); }));
  EXPECT_TRUE(mover.expired());

  PlaceAtStep("Red_Piece_1", 10);
  {
    const std::shared_ptr<PlayerScript> made = PlayerScript::Create();
    mover = made;
    made->InitMove(Piece("Red_Piece_1"));
  }
  quad::Destroy(Piece("Red_Piece_1")->GetPlayerObject());
  Advance(1);
  EXPECT_FALSE(log.Has("arrive Red_Piece_1"));
  PlaceAtStep("Green_Piece_1", 10);
  PlayerScript::Create()->InitMove(Piece("Green_Piece_1"));
  EXPECT_TRUE(mover.expired());
}

TEST_F(MoveTest, ASixFromTheYardIsOneStepToTheStartAndThrowsAgain) {
  StartMatch("Quick4PGame");
  PlaceAtStep("Blue_Piece_2", 57);
  PlaceAtStep("Blue_Piece_3", 57);
  PlaceAtStep("Blue_Piece_4", 57);
  const quad::Vec3 die = quad::Find("Dice").Position();
  const double start = Now();
  Throw(6);
  ASSERT_TRUE(log.Has("move Blue_Piece_1 0 1"));
  ASSERT_TRUE(RunUntil([this] { return log.Has("turn"); }));
  EXPECT_NEAR(log.TimeOf("arrive") - start, 0.2, 1e-6);
  EXPECT_TRUE(log.Has("arrive Blue_Piece_1 1 r40_b1_y14_g27_"));
  EXPECT_FALSE(log.Has("capture"));
  EXPECT_EQ(log.entries.back().line, "turn Blue six");
  EXPECT_EQ(quad::Find("Dice").Position(), die);
  EXPECT_TRUE(DiceClickable());
  Advance(0.05);
  EXPECT_EQ(quad::Find("PlayerTurn_Blue").GetAnimator().CurrentState(), "turn");
}

// The classic game gives the die to the seat on turn, as the quick modes do, with people and
// with computers.
TEST_F(MoveTest, TheClassicDieStandsAtTheSeatOfTheTeamOnTurn) {
  for (const char* button : {"TwoPlayerPvPGame", "TwoPlayerAIGame"}) {
    StartMatch(button);
    ASSERT_FALSE(HasFatalFailure());
    for (const char* team : {"Blue", "Yellow", "Green", "Red", "Blue"}) {
      EXPECT_EQ(GameController::currentTeam, team) << button;
      const quad::Object spot = quad::Find(std::string("Dice_") + team);
      EXPECT_EQ(quad::Find("Dice").Position().XY(), spot.Position().XY()) << button << " " << team;
      EXPECT_FALSE(spot.GetSprite().enabled) << team;
      for (const char* other : {"Blue", "Yellow", "Green", "Red"})
        if (std::string(other) != team) {
          EXPECT_TRUE(quad::Find(std::string("Dice_") + other).GetSprite().enabled);
        }
      GameController::SwitchPlayer(true, false);
    }
  }
}

TEST_F(MoveTest, TheTurnWrapsFromTheLastSeatToTheFirst) {
  StartMatch("Quick3PGame");
  GameController::currentTeam = "Green";
  DiceController::diceNo = 2;
  GameController::SwitchPlayer(false, false);
  EXPECT_EQ(GameController::currentTeam, "Blue");
  EXPECT_EQ(log.entries.back().line, "turn Blue next");
  // A team on turn that is not seated hands the turn to the first seat.
  GameController::currentTeam = "Yellow";
  GameController::SwitchPlayer(false, false);
  EXPECT_EQ(GameController::currentTeam, "Blue");
}

TEST_F(MoveTest, AComputerSeatThrowsHalfASecondAfterItsTurnBegins) {
  StartMatch("QuickAI2pGame");
  DiceController::diceNo = 4;
  DiceController::SetEnabled(false);  // as a throw leaves it
  const double passed = Now();
  GameController::SwitchPlayer(false, false);
  EXPECT_EQ(GameController::currentTeam, "Green");
  EXPECT_FALSE(DiceClickable());
  EXPECT_FALSE(GameVariables::RewardAdBtn.GetClickArea().enabled);
  EXPECT_FLOAT_EQ(GameVariables::RewardAdBtn.GetSprite().tint.a, 0.5f);
  // The throw starts after the pause; its number shows when the throw clip ends.
  ASSERT_TRUE(RunUntil([this] { return log.Has("throw"); }));
  EXPECT_EQ(quad::Find("Dice").GetAnimator().CurrentState(), "dice");
  EXPECT_NEAR(log.TimeOf("throw") - passed, 0.5 + 0.5, 2 * kFrame + 1e-9);
  EXPECT_EQ(DiceController::lastThrow.team, "Green");
  GameController::currentTeam = "Yellow";  // the throw's record outlives the turn
  EXPECT_EQ(DiceController::lastThrow.team, "Green");
}

TEST_F(MoveTest, APersonsTurnWakesTheDieAndTheRewardButtonButSchedulesNoThrow) {
  StartMatch("QuickAI2pGame");
  quad::Object reward = GameVariables::RewardAdBtn;
  const bool shown = reward.ActiveSelf();
  // As the computer seat's turn left them.
  GameController::currentTeam = "Green";
  DiceController::diceNo = 4;
  DiceController::SetEnabled(false);
  reward.GetClickArea().enabled = false;
  reward.GetSprite().tint.a = 0.5f;
  GameController::SwitchPlayer(false, false);
  EXPECT_EQ(GameController::currentTeam, "Blue");
  EXPECT_TRUE(DiceClickable());
  EXPECT_TRUE(reward.GetClickArea().enabled);
  EXPECT_FLOAT_EQ(reward.GetSprite().tint.a, 1.f);
  EXPECT_EQ(reward.ActiveSelf(), shown);  // whether it shows is not this turn's business
  Advance(1.5);
  EXPECT_FALSE(log.Has("throw"));
}

TEST_F(MoveTest, AClickOnTheDieThrowsAndShowsTheFaceAtTheEndOfTheClip) {
  StartMatch("Quick4PGame");
  ASSERT_TRUE(backend->Click("Dice"));
  EXPECT_FALSE(DiceClickable());
  ASSERT_TRUE(RunUntil([this] { return log.Has("throw"); }));
  const int number = DiceController::diceNo;
  ASSERT_GE(number, 1);
  ASSERT_LE(number, 6);
  EXPECT_EQ(quad::Find("Dice").GetAnimator().GetInteger("DiceValue"), number);
  backend->Step();
  EXPECT_EQ(quad::Find("Dice").GetSprite().image, "dice_" + std::to_string(number));
}

}  // namespace
}  // namespace ludo::test
