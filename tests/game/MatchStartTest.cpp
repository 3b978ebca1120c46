// What the match start leaves on the screen and in the settings.
#include "game/MatchFixture.h"
#include "platform/Engine.h"

namespace ludo::test {
namespace {

// Blue has the first turn, so its panel alone may be lit and its turn animation alone may run;
// every other seat is checked for the opposite.
TEST_F(MatchFixture, StartHidesPanelsAndLightsOnlyTheFirstSeat) {
  StartMatch("Quick3PGame");
  GameVariables* vars = GameVariables::Instance;
  ASSERT_NE(vars, nullptr);
  for (quad::Object panel : {vars->exitPopUp, vars->RewardAdPanel, vars->WatchAdPanel, vars->NoInternetPopUp,
                             vars->NoVideoAvailable, vars->SettingPanel, GameVariables::RewardAdBtn})
    EXPECT_FALSE(panel.ActiveSelf()) << panel.Name();
  Advance(0.05);  // the triggers take effect in the next animator step
  for (std::size_t i = 0; i < vars->clrPanelArr.size(); ++i) {
    // The two arrays run in parallel: index i means the same seat in both, and the colour is read
    // from the turn panel's name.
    const bool blue = vars->PlayerTurnArr[i].Name().find("Blue") != std::string::npos;
    EXPECT_EQ(vars->clrPanelArr[i].ActiveSelf(), blue) << vars->clrPanelArr[i].Name();
    EXPECT_EQ(vars->PlayerTurnArr[i].GetAnimator().CurrentState(), blue ? "turn" : "idle")
        << vars->PlayerTurnArr[i].Name();
  }
}

// With nothing stored the two settings differ: the effects key is written as "Off", while the
// music key stays absent and counts as on. The icons and the mute flag must agree with that.
TEST_F(MatchFixture, StartStoresSfxOffWhenUnsetAndLeavesMusicOn) {
  StartMatch("Quick4PGame");
  EXPECT_EQ(quad::GetPrefString("SfxPref"), "Off");
  EXPECT_FALSE(quad::HasPrefKey("MusicPref"));
  EXPECT_EQ(GameVariables::Instance->Sfx.GetSprite().image, GameVariables::Instance->SfxOff);
  EXPECT_EQ(GameVariables::Instance->Music.GetSprite().image, GameVariables::Instance->MusicOn);
  EXPECT_FALSE(quad::Find("MusicGameObject").GetAudioSource().mute);
}

// Both values are the opposite of what an empty store leads to, so a start that overwrote or
// ignored them would fail here.
TEST_F(MatchFixture, StartFollowsStoredSettings) {
  quad::SetPrefString("SfxPref", "On");
  quad::SetPrefString("MusicPref", "Off");
  StartMatch("Quick4PGame");
  EXPECT_EQ(quad::GetPrefString("SfxPref"), "On");
  EXPECT_EQ(GameVariables::Instance->Sfx.GetSprite().image, GameVariables::Instance->SfxOn);
  EXPECT_EQ(GameVariables::Instance->Music.GetSprite().image, GameVariables::Instance->MusicOff);
  EXPECT_TRUE(quad::Find("MusicGameObject").GetAudioSource().mute);
}

TEST_F(MatchFixture, RegistriesFollowCreationOrder) {
  StartMatch("TwoPlayerPvPGame");
  // Four teams of four pieces are registered even in a two-player mode. Blue fills indexes 0 to 3,
  // so index 4 is the first Yellow piece; code that goes by index relies on this order.
  ASSERT_EQ(GameVariables::allPlayerObjects.size(), 16u);
  EXPECT_EQ(GameVariables::allPlayerObjects.front()->GetPlayerObject().Name(), "Blue_Piece_1");
  EXPECT_EQ(GameVariables::allPlayerObjects[4]->GetTeamName(), "Yellow");
  EXPECT_EQ(GameVariables::redPlayers.back()->GetPlayerObject().Name(), "Red_Piece_4");
  EXPECT_EQ(GameVariables::allBlocks.size(), 76u);
  EXPECT_EQ(GameVariables::originalPlayerScale, GameVariables::allPlayers.front().Scale());
  // Every piece starts unclickable; only the die is offered.
  for (const quad::Object& piece : GameVariables::allPlayers) EXPECT_FALSE(piece.GetClickArea().enabled);
  EXPECT_TRUE(DiceClickable());
}

}  // namespace
}  // namespace ludo::test
