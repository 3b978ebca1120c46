// The home screen: the sound settings it writes at start, the settings panel, the exit pop-up on
// the back key, and the links to the publisher's other games.
#include "game/MatchFixture.h"
#include "platform/Engine.h"
#include "screens/TransitionManager.h"

namespace ludo::test {
namespace {

// The helpers look an object up by name at each call and keep no handle, so they suit panels that
// come and go. Except for Shown, they use the found object at once, so it must be present.
class HomeScreenTest : public MatchFixture {
 protected:
  // The start reads the stored settings, so a test that wants its own values stores them before
  // this call. The step runs one frame before anything is checked.
  void OpenHome() {
    backend->Start("HomeScreen");
    backend->Step();
  }
  static std::string Face(const char* icon) { return quad::Find(icon).GetSprite().image; }
  static bool Shown(const char* name) { return bool(quad::Find(name)); }
  static bool PlayEnabled() { return quad::Find("playBtn").GetButton().enabled; }
  static bool MusicMuted() { return quad::Find("MusicGameObject").GetAudioSource().mute; }
};

TEST_F(HomeScreenTest, FirstLaunchStoresBothSettingsOn) {
  // A value left over from elsewhere would let the checks below pass without the start writing
  // anything.
  ASSERT_FALSE(quad::HasPrefKey("SfxPref"));
  OpenHome();
  EXPECT_EQ(quad::GetPrefString("SfxPref"), "On");
  EXPECT_EQ(quad::GetPrefString("MusicPref"), "On");
  EXPECT_FALSE(Shown("ExitPopUp"));
  EXPECT_FALSE(Shown("SettingPanel"));
  ASSERT_TRUE(backend->Click("settingClicked"));
  EXPECT_EQ(Face("SfxClicked"), "icon_sfx_on");
  EXPECT_EQ(Face("MusicClicked"), "icon_music_on");
  EXPECT_FALSE(MusicMuted());
}

TEST_F(HomeScreenTest, StoredSettingsAreReadAtStart) {
  struct Case {
    const char* sfx;
    const char* music;
    const char* sfxAfter;    // as stored after the start
    const char* musicAfter;  // as stored after the start
    bool muted;
  };
  const Case cases[] = {
      {"On", "Off", "On", "Off", true},
      {"Off", "On", "Off", "On", false},
      {"maybe", "loud", "Off", "loud", false},  // odd effects become "Off"; odd music is kept, unmuted
      {"", "", "Off", "", false},
  };
  for (const Case& c : cases) {
    // A fresh engine for each case keeps the last one's settings out. The order matters: Restart
    // replaces the engine that holds the preferences, so they are stored after it and before
    // OpenHome reads them.
    Restart(7);
    quad::SetPrefString("SfxPref", c.sfx);
    quad::SetPrefString("MusicPref", c.music);
    OpenHome();
    EXPECT_EQ(quad::GetPrefString("SfxPref"), c.sfxAfter) << c.sfx;
    EXPECT_EQ(quad::GetPrefString("MusicPref"), c.musicAfter) << c.music;
    EXPECT_EQ(MusicMuted(), c.muted) << c.music;
    ASSERT_TRUE(backend->Click("settingClicked"));
    // The expected icon follows the value stored after the start, so "maybe" becomes "Off" and
    // wants icon_sfx_off. The std::string makes this a comparison of text; two const char pointers
    // would be compared by address.
    EXPECT_EQ(Face("SfxClicked"), std::string(c.sfxAfter) == "On" ? "icon_sfx_on" : "icon_sfx_off");
    // The music icon goes with the muting and not with the stored text: "loud" stays in the
    // settings, is not muted and shows icon_music_on.
    EXPECT_EQ(Face("MusicClicked"), c.muted ? "icon_music_off" : "icon_music_on");
  }
}

TEST_F(HomeScreenTest, TogglesFlipTheSettingsAndTheIcons) {
  OpenHome();
  ASSERT_TRUE(backend->Click("settingClicked"));
  EXPECT_FALSE(backend->Click("playBtn"));  // the panel's shade takes the click
  ASSERT_TRUE(backend->Click("SfxClicked"));
  EXPECT_EQ(quad::GetPrefString("SfxPref"), "Off");
  EXPECT_EQ(Face("SfxClicked"), "icon_sfx_off");
  ASSERT_TRUE(backend->Click("MusicClicked"));
  EXPECT_EQ(quad::GetPrefString("MusicPref"), "Off");
  EXPECT_EQ(Face("MusicClicked"), "icon_music_off");
  EXPECT_TRUE(MusicMuted());
  ASSERT_TRUE(backend->Click("SfxClicked"));
  ASSERT_TRUE(backend->Click("MusicClicked"));
  EXPECT_EQ(quad::GetPrefString("SfxPref"), "On");
  EXPECT_EQ(quad::GetPrefString("MusicPref"), "On");
  EXPECT_FALSE(MusicMuted());
  ASSERT_TRUE(backend->Click("cancelClicked"));
  EXPECT_FALSE(Shown("SettingPanel"));
  EXPECT_TRUE(backend->Click("playBtn"));
}

TEST_F(HomeScreenTest, BackKeyTogglesTheExitPopUpAndThePlayButton) {
  OpenHome();
  backend->PressBack();
  EXPECT_TRUE(Shown("ExitPopUp"));
  EXPECT_FALSE(PlayEnabled());
  EXPECT_FALSE(backend->Click("playBtn"));
  EXPECT_FALSE(backend->Click("settingClicked"));  // nothing beneath the pop-up takes a click
  backend->PressBack();
  EXPECT_FALSE(Shown("ExitPopUp"));
  EXPECT_TRUE(PlayEnabled());
  // Fast presses, one a frame: an odd count leaves the pop-up open, an even count closed.
  for (int presses = 1; presses <= 6; ++presses) {
    // Each round has to begin with the pop-up closed. With presses = 3 it goes open, closed, open,
    // so it is shown and the play button is off; the extra press at the end closes it for the
    // round of 4.
    for (int i = 0; i < presses; ++i) backend->PressBack();
    EXPECT_EQ(Shown("ExitPopUp"), presses % 2 == 1) << presses;
    EXPECT_EQ(PlayEnabled(), presses % 2 == 0) << presses;
    if (Shown("ExitPopUp")) backend->PressBack();
  }
}

TEST_F(HomeScreenTest, TheExitPopUpNeverStandsOnTheSettingsPanel) {
  OpenHome();
  ASSERT_TRUE(backend->Click("settingClicked"));
  // One press swaps the panel for the pop-up, and the next must not bring the panel back. The
  // match screen differs: there the first press only closes the panel.
  backend->PressBack();
  EXPECT_TRUE(Shown("ExitPopUp"));
  EXPECT_FALSE(Shown("SettingPanel"));
  backend->PressBack();
  EXPECT_FALSE(Shown("ExitPopUp"));
  EXPECT_FALSE(Shown("SettingPanel"));
  EXPECT_TRUE(PlayEnabled());
}

TEST_F(HomeScreenTest, ThePopUpsButtonsStayOrLeave) {
  OpenHome();
  backend->PressBack();
  ASSERT_TRUE(backend->Click("onNoClick"));
  EXPECT_FALSE(Shown("ExitPopUp"));
  EXPECT_TRUE(PlayEnabled());
  EXPECT_FALSE(backend->Platform().quitRequested);
  backend->PressBack();
  ASSERT_TRUE(backend->Click("onYesClick"));  // no ad SDK yet: the app ends here
  EXPECT_TRUE(backend->Platform().quitRequested);
  EXPECT_EQ(quad::ActiveSceneName(), "HomeScreen");
}

// The click player is still silent: enable once the button clicks are recorded.
TEST_F(HomeScreenTest, ThePopUpsCancelIsSilentAndItsConfirmClicks) {
  OpenHome();
  backend->PressBack();
  backend->ClearRecordings();
  ASSERT_TRUE(backend->Click("onNoClick"));
  EXPECT_TRUE(backend->Sounds().empty());
  backend->PressBack();
  ASSERT_TRUE(backend->Click("onYesClick"));
  ASSERT_EQ(backend->Sounds().size(), 1u);
  EXPECT_EQ(backend->Sounds()[0].clip, "click_v1");
}

TEST_F(HomeScreenTest, EachLinkIsShownOnlyWithItsAddressAndOpensIt) {
  OpenHome();
  const std::pair<const char*, const char*> links[] = {{"moreAppClicked", "moreGamesLink"},
                                                       {"PuzzleMoreAppClicked", "puzzleGameLink"}};
  for (const auto& [button, setting] : links) {
    // The address is read at run time, so the test holds whether or not a link is set: an empty
    // one means the button must be absent.
    const std::string address = quad::Setting(setting);
    ASSERT_EQ(Shown(button), !address.empty()) << button;
    if (address.empty()) continue;
    // Without this the second link's list would hold the first address too, and the comparison
    // with a list of one would fail.
    backend->ClearRecordings();
    ASSERT_TRUE(backend->Click(button));
    EXPECT_EQ(backend->OpenedAddresses(), std::vector<std::string>{address});
  }
}

}  // namespace
}  // namespace ludo::test
