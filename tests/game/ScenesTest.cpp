// The scene content: every control and clip event names an operation that exists, and playing
// a match through its controls trips no engine error (unknown trigger, state, template, ...).
#include "game/MatchFixture.h"
#include "platform/Engine.h"
#include "turn/GameController.h"

namespace ludo::test {
namespace {

using ScenesTest = MatchFixture;

TEST_F(ScenesTest, EverySceneHasItsIndexAndBindsOnlyKnownOperations) {
  const char* scenes[] = {"HomeScreen", "GameSelection", "GamePlay", "VictoryScreen"};
  backend->Start(scenes[0]);
  for (int index = 0; index < 4; ++index) {
    quad::LoadScene(index);
    backend->Step();
    EXPECT_EQ(quad::ActiveSceneName(), scenes[index]);
    EXPECT_EQ(quad::ActiveSceneIndex(), index);
    EXPECT_EQ(backend->GetEngine().ValidateBindings(), std::vector<std::string>{}) << scenes[index];
  }
  EXPECT_EQ(backend->GetEngine().ReportedErrors(), 0);
}

TEST_F(ScenesTest, PlayingThroughTheControlsReportsNoEngineError) {
  StartMatch("Quick4PGame");
  int clicks = 0;
  for (int frame = 0; frame < 12000 && quad::ActiveSceneName() == "GamePlay"; ++frame) {
    if (DiceClickable()) {
      clicks += backend->Click("Dice");
      continue;
    }
    const auto& offered = GameController::eligiblePlayersList;
    if (!quad::FindAllWithTag("Indicators").empty() && !offered.empty()) {
      clicks += backend->Click(offered.back()->GetPlayerObject());
      continue;
    }
    backend->Step();
  }
  EXPECT_GT(clicks, 20);
  EXPECT_TRUE(log.Has("capture") || log.Has("home"));
  EXPECT_EQ(backend->GetEngine().ReportedErrors(), 0);
}

}  // namespace
}  // namespace ludo::test
