// The way through the screens around a match: home -> selection -> match -> victory -> replay
// or home.
#include "game/MatchFixture.h"
#include "match/GameSelection.h"
#include "platform/Engine.h"
#include "screens/TransitionManager.h"
#include "turn/GameController.h"

namespace ludo::test {
namespace {

class FlowFixture : public MatchFixture {
 protected:
  // Blue has three pieces home and one on step 52: a five finishes the team and wins.
  void WinWithBlue() {
    for (int i = 1; i <= 3; ++i) PlaceAtStep("Blue_Piece_" + std::to_string(i), 57);
    PlaceAtStep("Blue_Piece_4", 52);
    Throw(5);
    ASSERT_TRUE(RunUntil([] { return quad::ActiveSceneName() == "VictoryScreen"; }, 5));
    ASSERT_TRUE(RunUntil(TransitionManager::SceneClickable, 1));
  }
};

TEST_F(FlowFixture, PlayLeadsFromHomeToTheSelection) {
  backend->Start("HomeScreen");
  ASSERT_TRUE(backend->Click("playBtn"));
  backend->Step();
  EXPECT_EQ(quad::ActiveSceneName(), "GameSelection");
}

TEST_F(FlowFixture, VictoryShowsTheWinnerAndReplaysTheSameMode) {
  StartMatch("QuickAI2pGame");
  WinWithBlue();
  ASSERT_FALSE(HasFatalFailure());
  backend->Step();
  EXPECT_EQ(quad::Find("Title").GetText().text, "Player 1 wins!");
  log.entries.clear();
  ASSERT_TRUE(backend->Click("ReplayGame"));
  ASSERT_TRUE(RunUntil([this] { return log.Has("turn Blue start"); }, 1));
  EXPECT_EQ(quad::ActiveSceneName(), "GamePlay");
  EXPECT_EQ(GameSelection::game, "QuickAI2p");
  EXPECT_TRUE(GameSelection::isComputer);
  EXPECT_TRUE(GameController::GetWinningTeam().empty());  // a new match has started
}

TEST_F(FlowFixture, HomeFromTheVictoryScreenLeadsToTheSelection) {
  StartMatch("TwoPlayerPvPGame");
  WinWithBlue();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(backend->Click("ReturnHome"));
  ASSERT_TRUE(RunUntil([] { return quad::ActiveSceneName() == "GameSelection"; }, 1));
}

}  // namespace
}  // namespace ludo::test
