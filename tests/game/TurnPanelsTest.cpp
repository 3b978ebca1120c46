// The seats' turn panels as the turn passes: the team on turn pulses, the others rest. A panel
// already at rest is not asked to rest again, so these cases pin what that must never skip.
#include "game/MatchFixture.h"
#include "platform/Engine.h"
#include "turn/DiceController.h"
#include "turn/GameController.h"

namespace ludo::test {
namespace {

class TurnPanelsTest : public MatchFixture {
 protected:
  static quad::Object Panel(const std::string& team) { return quad::Find("PlayerTurn_" + team); }
  static std::string State(const std::string& team) { return Panel(team).GetAnimator().CurrentState(); }
  // Passes the turn on as a throw that moved nothing would.
  static void PassTurn() {
    DiceController::diceNo = 1;
    GameController::SwitchPlayer(true, false);
  }
};

TEST_F(TurnPanelsTest, EachPassLightsOnlyThePanelOfTheTeamOnTurn) {
  StartMatch("Quick4PGame");  // Blue, Red, Green, Yellow
  for (const char* next : {"Red", "Green", "Yellow", "Blue", "Red"}) {
    Advance(1);  // every rest clip has run to its end
    PassTurn();
    Advance(0.05);
    for (const char* team : {"Blue", "Red", "Green", "Yellow"})
      EXPECT_EQ(State(team), team == std::string(next) ? "turn" : "idle") << "after passing to " << next;
  }
}

TEST_F(TurnPanelsTest, TwoPassesInOneFrameLeaveTheSecondPassesPanels) {
  StartMatch("Quick4PGame");
  Advance(1);
  PassTurn();  // Red is asked to pulse ...
  PassTurn();  // ... and to rest again before a frame has taken either request
  Advance(0.05);
  EXPECT_EQ(State("Red"), "idle");
  EXPECT_EQ(State("Green"), "turn");
}

TEST_F(TurnPanelsTest, ARestingPanelDimmedSinceIsShownWholeAtTheNextPass) {
  StartMatch("Quick4PGame");
  Advance(1);
  quad::Sprite& green = Panel("Green").GetSprite();
  green.tint.a = 0.3f;  // the rest clip holds alpha 1: asking for it again restores that
  PassTurn();
  Advance(0.05);
  EXPECT_EQ(State("Green"), "idle");
  EXPECT_FLOAT_EQ(Panel("Green").GetSprite().tint.a, 1.f);
  // Yellow was found resting still at that pass, and is dimmed only after it.
  Advance(1);
  Panel("Yellow").GetSprite().tint.a = 0.3f;
  PassTurn();
  Advance(0.05);
  EXPECT_EQ(State("Yellow"), "idle");
  EXPECT_FLOAT_EQ(Panel("Yellow").GetSprite().tint.a, 1.f);
}

TEST_F(TurnPanelsTest, APanelOfAnotherControllerPlaysWhatItsOwnTriggersName) {
  StartMatch("Quick4PGame");
  Advance(1);
  PassTurn();  // Red pulses, with the match's controller
  Advance(0.05);
  // Green's controller holds its states in another order, under other names.
  auto other = std::make_shared<quad::AnimatorController>();
  other->states = {{.name = "dim", .length = 0.5}, {.name = "glow", .length = 0.5}};
  other->initialState = "dim";
  other->triggers = {{"Turn", "glow"}, {"Idle", "dim"}};
  Panel("Green").AddAnimator(other);
  Advance(1);
  PassTurn();
  Advance(0.05);
  EXPECT_EQ(State("Green"), "glow");
  EXPECT_EQ(State("Red"), "idle");
  PassTurn();
  Advance(0.05);
  EXPECT_EQ(State("Green"), "dim");
  EXPECT_EQ(State("Yellow"), "turn");
}

}  // namespace
}  // namespace ludo::test
