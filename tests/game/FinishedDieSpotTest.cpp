// The die spot of a team that finishes a quick match: shown again as a resting die when play goes
// on without the team, left as it was when its finish ends the match.
#include "game/MatchFixture.h"
#include "platform/Engine.h"
#include "turn/DiceController.h"
#include "turn/GameController.h"

namespace ludo::test {
namespace {

struct DieSpotCase {
  const char* button;
  std::string finisher;  // on turn, its die standing on its spot
  std::string next;      // who throws next; empty when the finish ends the match
};

void PrintTo(const DieSpotCase& c, std::ostream* os) {
  *os << c.button << ", " << c.finisher << " finishes";
}

class FinishedDieSpotTest : public MatchFixture, public ::testing::WithParamInterface<DieSpotCase> {};

TEST_P(FinishedDieSpotTest, TheFinishedTeamsSpotShowsItsDieAgainOnlyWhenPlayGoesOn) {
  const DieSpotCase& c = GetParam();
  StartMatch(c.button);
  GameController::currentTeam = c.finisher;
  if (c.finisher != GameVariables::teams.front()) DiceController::SwapDice(c.finisher);
  const quad::Object spot = quad::Find("Dice_" + c.finisher);
  ASSERT_FALSE(spot.GetSprite().enabled);  // the live die stands in its place
  const std::vector<std::string> seated = GameVariables::teams;
  for (int n = 1; n <= 3; ++n) PlaceAtStep(c.finisher + "_Piece_" + std::to_string(n), 57);
  PlaceAtStep(c.finisher + "_Piece_4", 54);
  Throw(3);
  ASSERT_TRUE(RunUntil([this] { return log.Has("finish"); }));
  Advance(0.05);

  EXPECT_TRUE(spot.ActiveSelf());
  EXPECT_EQ(spot.GetSprite().enabled, !c.next.empty());
  if (c.next.empty()) {
    EXPECT_EQ(quad::Find("Dice").Position(), spot.Position());
    return;
  }
  EXPECT_EQ(GameController::currentTeam, c.next);
  EXPECT_EQ(quad::Find("Dice").Position(), quad::Find("Dice_" + c.next).Position());
  for (const std::string& team : seated)
    EXPECT_EQ(quad::Find("Dice_" + team).GetSprite().enabled, team != c.next) << team;
}

INSTANTIATE_TEST_SUITE_P(Finishes, FinishedDieSpotTest,
                         ::testing::Values(DieSpotCase{"Quick3PGame", "Blue", "Red"},
                                           DieSpotCase{"Quick4PGame", "Yellow", "Blue"},
                                           DieSpotCase{"QuickAI2pGame", "Blue", ""}),
                         [](const auto& c) {
                           return c.param.finisher + (c.param.next.empty() ? "Ends" : "Leaves");
                         });

}  // namespace
}  // namespace ludo::test
