// Pieces reaching home, finished teams and the end of a match under both rule sets.
#include "game/MatchFixture.h"
#include "match/GameSelection.h"
#include "match/GameVariables.h"
#include "platform/Engine.h"
#include "turn/AddDelay.h"
#include "turn/DiceController.h"
#include "turn/GameController.h"

namespace ludo::test {
namespace {

// Also the base of QuickFinishTest. FinishTeam needs a started match, and can be called repeatedly
// to finish several teams in turn.
class FinishTest : public MatchFixture {
 protected:
  // Brings `team`'s last piece home from step 54 with a 3, the other three already there.
  void FinishTeam(const std::string& team, int alreadyHome = 3) {
    // A computer throw still pending from the turn before would play into this one.
    AddDelay::instance->StopAllRoutines();
    DiceController::ResetDice();
    // The turn is set by hand, so teams can finish in any order, whoever was due to throw.
    GameController::currentTeam = team;
    for (int n = 1; n <= alreadyHome; ++n) PlaceAtStep(team + "_Piece_" + std::to_string(n), 57);
    PlaceAtStep(team + "_Piece_4", 54);
    // Drops the lines of an earlier finish; otherwise the wait below would end at once on an old
    // "turn".
    log.entries.clear();
    // 54 + 3 = 57. It is the only piece that can move, as a 3 brings nothing out of the yard, so
    // it goes without a click.
    Throw(3);
    ASSERT_TRUE(RunUntil([this] { return log.Has("turn") || log.Has("victory"); }));
  }
};

TEST_F(FinishTest, APieceHomeEarnsAnotherThrowWhateverTheNumber) {
  StartMatch("Quick4PGame");
  FinishTeam("Blue", 2);  // three of four home: not finished
  EXPECT_TRUE(log.Has("home Blue_Piece_4"));
  EXPECT_FALSE(log.Has("finish"));
  // The number was a 3, so the extra throw comes from reaching home and not from a six.
  EXPECT_EQ(log.entries.back().line, "turn Blue home");
  EXPECT_EQ(Piece("Blue_Piece_4")->GetPlayerBlock(), Piece("Blue_Piece_1")->GetPlayerBlock());
  EXPECT_TRUE(DiceClickable());
}

TEST_F(FinishTest, HomeIsToldByTheArrivalSquaresNameAsItIsNow) {
  StartMatch("Quick4PGame");
  quad::Object square = GameVariables::FindBlock("b", 13);
  // The plain name has to come first, because the renaming lasts for the rest of the match.
  for (const bool renamed : {false, true}) {
    // The same arrival, before and after the square's name came to hold home's step.
    if (renamed) square.SetName(square.Name() + "57");
    AddDelay::instance->StopAllRoutines();
    DiceController::ResetDice();
    // The first arrival passes the turn on, so Blue is put back on turn for the second.
    GameController::currentTeam = "Blue";
    PlaceAtStep("Blue_Piece_1", 10);
    log.entries.clear();
    Throw(3);
    // A turn line comes either way, for the next team or for Blue again, so the wait doesn't
    // depend on what is being tested.
    ASSERT_TRUE(RunUntil([this] { return log.Has("turn"); }));
    EXPECT_EQ(log.Has("home Blue_Piece_1"), renamed);
  }
}

TEST_F(FinishTest, TheClassicGameEndsWithTheFirstTeamHome) {
  StartMatch("TwoPlayerPvPGame");
  FinishTeam("Green");
  EXPECT_EQ(log.entries.back().line, "victory Green");
  EXPECT_EQ(GameController::winningTeam, "Green");
  // The list of finishers belongs to the quick rules; here the winner is kept in winningTeam
  // alone.
  EXPECT_TRUE(GameController::quickWinners.empty());
  EXPECT_FALSE(DiceClickable());
  const double requested = Now();
  ASSERT_TRUE(RunUntil([] { return quad::ActiveSceneName() == "VictoryScreen"; }, 2));
  EXPECT_NEAR(Now() - requested, 0.5, 2 * kFrame + 1e-9);
}

TEST_F(FinishTest, AfterThePersonFinishesTheComputerSeatsPlayTheMatchOut) {
  StartMatch("QuickAIGame");
  FinishTeam("Blue");
  // The other three seats play with real throws until two more of them finish, hence the very long
  // limit.
  ASSERT_TRUE(RunUntil([] { return quad::ActiveSceneName() == "VictoryScreen"; }, 5000));
  ASSERT_EQ(GameController::quickWinners.size(), 3u);
  EXPECT_EQ(GameController::quickWinners.front(), "Blue");
  // In a quick match winningTeam holds the team whose finish ended it, not the first one home.
  EXPECT_EQ(GameController::winningTeam, GameController::quickWinners.back());
}

struct QuickFinishCase {
  const char* button;
  std::vector<std::string> finishers;  // in order; the last one ends or continues the match
  // A victory line names winningTeam first and then all finishers in order, as in "victory Blue
  // Red Blue" for Red followed by Blue.
  std::string expected;                // the last line after the last finish
  // The team whose finish ends the match is still seated; a team leaves only when play goes on
  // without it.
  std::vector<std::string> teamsAfter;
};

// Play ends once a single team is unfinished: after one finish with two teams, two with three,
// three with four. Otherwise the next seat throws, wrapping at the end: with Green gone from Blue,
// Red, Green, Yellow, Yellow's finish hands the turn to Blue.
const QuickFinishCase kQuickFinishes[] = {
    {"QuickAI2pGame", {"Blue"}, "victory Blue Blue", {"Blue", "Green"}},
    {"Quick3PGame", {"Blue"}, "turn Red finished", {"Red", "Green"}},
    {"Quick3PGame", {"Red", "Blue"}, "victory Blue Red Blue", {"Blue", "Green"}},
    {"Quick4PGame", {"Yellow"}, "turn Blue finished", {"Blue", "Red", "Green"}},
    {"Quick4PGame", {"Blue"}, "turn Red finished", {"Red", "Green", "Yellow"}},
    {"Quick4PGame", {"Red"}, "turn Green finished", {"Blue", "Green", "Yellow"}},
    {"Quick4PGame", {"Green", "Yellow"}, "turn Blue finished", {"Blue", "Red"}},
    {"QuickAIGame", {"Blue", "Red", "Yellow"}, "victory Yellow Blue Red Yellow", {"Green", "Yellow"}},
};

class QuickFinishTest : public FinishTest, public ::testing::WithParamInterface<QuickFinishCase> {};

TEST_P(QuickFinishTest, FinishedTeamsLeaveTheSeatingInOrder) {
  const QuickFinishCase& c = GetParam();
  StartMatch(c.button);
  for (const std::string& team : c.finishers) FinishTeam(team);
  EXPECT_EQ(log.entries.back().line, c.expected);
  EXPECT_EQ(GameVariables::teams, c.teamsAfter);
  EXPECT_EQ(GameController::quickWinners, c.finishers);
  // rfind from position 0 can match only at the start, so this tests whether the line begins with
  // "victory".
  const bool over = c.expected.rfind("victory", 0) == 0;
  // While the match goes on, winningTeam has to stay empty even though teams have finished.
  EXPECT_EQ(GameController::winningTeam, over ? c.finishers.back() : "");
  if (!over) {
    const std::string next = GameController::currentTeam;
    EXPECT_EQ(quad::Find("Dice").Position(), quad::Find("Dice_" + next).Position());
    EXPECT_EQ(DiceClickable(), !GameSelection::IsComputerSeat(next));
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, QuickFinishTest, ::testing::ValuesIn(kQuickFinishes));

}  // namespace
}  // namespace ludo::test
