// The mode state the selection screen's buttons leave behind, the labels read from it, the back
// key of the selection screen, and what a click on the die does to a visible reward button.
#include <ostream>

#include "game/MatchFixture.h"
#include "match/GameSelection.h"
#include "platform/Engine.h"

namespace ludo::test {
namespace {

// Each handler, clicked while the computer colours hold a value no handler writes.
struct HandlerCase {
  // Name of the object to click. It also becomes the test's name, so it must be unique and hold
  // nothing but letters and digits, as googletest asks.
  const char* button;
  std::string game;
  bool isComputer;
  std::vector<std::string> aiColor;  // after the click
  // Computer modes give "VsComputer" and all others "2Player", even those for three or four
  // people.
  std::string modeString;
};

// Googletest finds this by argument type and prints the button's name for a failing case instead
// of the raw bytes.
void PrintTo(const HandlerCase& c, std::ostream* os) {
  *os << c.button;
}

// In the table below this value means that the click left the colours alone. It must stay defined
// above kHandlers, which copies it during static initialization, in order of definition.
const std::vector<std::string> kBefore = {"Red", "Blue"};

const HandlerCase kHandlers[] = {
    {"TwoPlayerAIGame", "2Player", true, kBefore, "VsComputer"},
    {"TwoPlayerPvPGame", "2Player", false, kBefore, "2Player"},
    {"QuickAI2pGame", "QuickAI2p", true, {"Green"}, "VsComputer"},
    {"QuickAIGame", "QuickAI", true, {"Yellow", "Green", "Red"}, "VsComputer"},
    {"Quick2PGame", "Quick2", false, kBefore, "2Player"},
    {"Quick3PGame", "Quick3", false, kBefore, "2Player"},
    {"Quick4PGame", "Quick4", false, kBefore, "2Player"},
};

class HandlerTest : public MatchFixture, public ::testing::WithParamInterface<HandlerCase> {};

TEST_P(HandlerTest, SetsTheModeAndKeepsOrReplacesTheComputerColours) {
  const HandlerCase& c = GetParam();
  GameSelection::SetAiColor(kBefore);
  // Starts as the opposite of the expected value, so a handler that forgot to write it would fail.
  GameSelection::isComputer = !c.isComputer;
  StartMatch(c.button);
  EXPECT_EQ(GameSelection::GetGameType(), c.game);
  EXPECT_EQ(GameSelection::GetMode(), c.isComputer);
  EXPECT_EQ(GameSelection::GetAiColor(), c.aiColor);
  EXPECT_EQ(GameSelection::GetModeString(), c.modeString);
}

INSTANTIATE_TEST_SUITE_P(Handlers, HandlerTest, ::testing::ValuesIn(kHandlers),
                         [](const auto& c) { return std::string(c.param.button); });

TEST(ModeStateTest, ColourStringInTheClassicGameDependsOnBlueBeingAComputerColour) {
  struct Case {
    std::string game;
    std::vector<std::string> aiColor;
    std::string expected;
  };
  const Case cases[] = {
      {"2Player", {"Green", "Yellow", "Red"}, "Blue"},
      {"2Player", {"Yellow", "Blue"}, "Green"},
      {"QuickAI", {"Blue"}, "Pink"},  // other modes give the stored colour string
      {"", {"Blue"}, "Pink"},
  };
  for (const Case& c : cases) {
    // The mode state is static and this test has no fixture, so each case resets it to keep the
    // previous one from leaking in.
    GameSelection::InitAllVariables();
    GameSelection::SetGameType(c.game);
    GameSelection::SetAiColor(c.aiColor);
    // "Pink" is a colour the classic game would not work out, so the result shows whether it was
    // computed or read back. In the classic game a list with Blue gives "Green" and one without
    // gives "Blue".
    GameSelection::SetColorString("Pink");
    EXPECT_EQ(GameSelection::GetColorString(), c.expected) << c.game;
  }
  GameSelection::InitAllVariables();
  EXPECT_EQ(GameSelection::GetColorString(), "Blue");
}

TEST_F(MatchFixture, BackKeyOnTheSelectionScreenGoesHomeInThatFrame) {
  backend->Start("GameSelection");
  ASSERT_EQ(quad::ActiveSceneName(), "GameSelection");
  // No Step() follows, so the scene change has to be complete when PressBack() returns.
  backend->PressBack();
  EXPECT_EQ(quad::ActiveSceneName(), "HomeScreen");
}

TEST_F(MatchFixture, ClickingTheDieDimsAVisibleRewardButton) {
  StartMatch("Quick4PGame");
  quad::Object reward = GameVariables::RewardAdBtn;
  ASSERT_TRUE(reward);
  reward.SetActive(true);
  reward.GetClickArea().enabled = true;
  // Three different channel values show that the click changes the alpha alone, from 1 to 0.5, and
  // keeps the colour.
  reward.GetSprite().tint = {0.2f, 0.4f, 0.6f, 1};
  ASSERT_TRUE(backend->Click("Dice"));
  EXPECT_FALSE(reward.GetClickArea().enabled);
  const quad::Color tint = reward.GetSprite().tint;
  EXPECT_FLOAT_EQ(tint.r, 0.2f);
  EXPECT_FLOAT_EQ(tint.g, 0.4f);
  EXPECT_FLOAT_EQ(tint.b, 0.6f);
  EXPECT_FLOAT_EQ(tint.a, 0.5f);
  EXPECT_FALSE(DiceClickable());
}

TEST_F(MatchFixture, ATurnPanelNamingASeatedTeamStaysVisibleWhateverElseItNames) {
  StartMatch("Quick3PGame");  // Yellow is not seated
  quad::Object both = quad::Find("PlayerTurn_Blue");
  // The handle is taken before the renaming, since Find goes by name. The new name holds an
  // unseated team first and a seated one second, so stopping at the first match would hide the
  // panel.
  both.SetName("PlayerTurn_Yellow_Blue");
  quad::Object yellow = GameVariables::Instance->PlayerTurnArr[1];
  ASSERT_EQ(yellow.Name(), "PlayerTurn_Yellow");
  // Shown by hand, so that its being hidden afterwards must come from RotateQuickGame.
  yellow.SetActive(true);
  GameVariables::RotateQuickGame();
  EXPECT_TRUE(both.ActiveSelf());
  EXPECT_FALSE(yellow.ActiveSelf());
}

}  // namespace
}  // namespace ludo::test
