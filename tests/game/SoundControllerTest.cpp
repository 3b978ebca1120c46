// The sound around the screens: the kept music and click player, the clicks under the effects
// setting, the victory fanfare and the music's fades.
#include <gtest/gtest.h>

#include <memory>

#include "content/Music.h"
#include "content/Scenes.h"
#include "engine/headless/Headless.h"
#include "game/MatchFixture.h"
#include "platform/Engine.h"
#include "sound/AudioFadeController.h"
#include "sound/UISoundController.h"
#include "sound/VictorySoundController.h"

namespace ludo::test {
namespace {

// Owns the fades a test starts.
class FadeHost : public quad::Component {};

// Runs the sound controllers in three small scenes instead of a real match. Each scene builds the
// music object again, which lets the tests see whether the first one is kept.
class SoundControllerTest : public ::testing::Test {
 protected:
  // The fade tests count in frames of this length, so their expected volumes change with it.
  static constexpr double kFrame = 0.01;

  void SetUp() override {
    ResetAllControllers();
    backend = std::make_unique<quad::engine::HeadlessBackend>();
    backend->SetFrameTime(kFrame);
    content::RegisterGameResources();
    quad::SetSceneList({{"Menu", [] { content::BuildMusicObject(); }},
                        {"Other", [] { content::BuildMusicObject(); }},
                        {"Victory", [] {
                           content::BuildMusicObject();
                           quad::Object o = quad::CreateObject("VictorySound");
                           o.AddAudioSource({});
                           o.AddComponent<VictorySoundController>();
                         }}});
  }
  void TearDown() override {
    backend.reset();
    ResetAllControllers();
  }
  // Starts the engine on the first call and loads a scene on later ones, told apart by whether a
  // scene is active yet.
  void Enter(const char* scene) {
    if (quad::ActiveSceneName().empty())
      backend->Start(scene);
    else
      quad::LoadScene(scene);
    backend->Step();  // loads at the end of the frame
    backend->Step();  // the new scene starts
  }
  // Counts the plays recorded since the recordings were last cleared, whether or not they still
  // sound.
  int Count(const std::string& clip) const {
    int n = 0;
    for (const auto& s : backend->Sounds()) n += s.clip == clip;
    return n;
  }
  // Returns null if the clip was never played, so callers must check before they read from it.
  const quad::engine::PlayedSound* LastOf(const std::string& clip) const {
    const quad::engine::PlayedSound* last = nullptr;
    for (const auto& s : backend->Sounds())
      if (s.clip == clip) last = &s;
    return last;
  }
  // Looks the object up anew on each call, so no reference is held across a scene change.
  quad::AudioSource& Music() { return quad::Find("MusicGameObject").GetAudioSource(); }

  std::unique_ptr<quad::engine::HeadlessBackend> backend;
};

TEST_F(SoundControllerTest, MusicAndClickPlayerAreKeptOnceForTheRun) {
  Enter("Menu");
  ASSERT_EQ(Count("music"), 1);
  EXPECT_TRUE(LastOf("music")->loop);
  EXPECT_EQ(LastOf("music")->object, "MusicGameObject");
  const quad::Object music = quad::Find("MusicGameObject");
  const UISoundController* clicks = UISoundController::instance;
  ASSERT_NE(clicks, nullptr);
  Enter("Other");
  Enter("Menu");
  EXPECT_EQ(quad::Find("MusicGameObject"), music);
  // The same address after two more scene changes shows that the first click player was kept, not
  // replaced by an equal one.
  EXPECT_EQ(UISoundController::instance, clicks);
  EXPECT_EQ(Count("music"), 1) << "the tune plays on, not again";
  EXPECT_TRUE(Music().IsPlaying());
  UISoundController::ButtonSound();
  EXPECT_EQ(Count("click_v1"), 1) << "one click player, one click";
}

TEST_F(SoundControllerTest, ClicksAreSilentOnlyWhenEffectsAreStoredOff) {
  Enter("Menu");
  // Only the exact text Off silences clicks: nothing stored, or off in small letters, still gives
  // sound. The number is the total expected from the four calls below, not one for each.
  const std::pair<const char*, int> cases[] = {{nullptr, 1}, {"On", 1}, {"Off", 0}, {"off", 1}};
  for (const auto& [value, clicks] : cases) {
    if (value)
      quad::SetPrefString("SfxPref", value);
    else
      quad::DeletePrefKey("SfxPref");
    // Without this the sounds of the previous case would be counted again.
    backend->ClearRecordings();
    UISoundController::ButtonSound();
    UISoundController::PlayButtonSound();
    UISoundController::SettingsSound();
    UISoundController::PlaySwapSound();  // no swap clip: nothing to hear
    ASSERT_EQ(int(backend->Sounds().size()), clicks) << (value ? value : "nothing stored");
    if (clicks) {
      EXPECT_EQ(backend->Sounds()[0].clip, "click_v1");
      EXPECT_EQ(backend->Sounds()[0].object, "UISoundController");
      EXPECT_EQ(backend->Sounds()[0].source, 1);
    }
  }
}

TEST_F(SoundControllerTest, FanfarePlaysOnlyWhenEffectsAreStoredOn) {
  // The opposite default to the clicks: only the exact text On plays the fanfare, and nothing
  // stored means silence.
  const std::pair<const char*, int> cases[] = {{nullptr, 0}, {"On", 1}, {"Off", 0}, {"on", 0}};
  for (const auto& [value, fanfares] : cases) {
    // Called by hand so that each case has a new engine and must enter its scenes from the
    // beginning.
    SetUp();
    if (value) quad::SetPrefString("SfxPref", value);
    Enter("Menu");
    const int musicBefore = Count("music");
    Enter("Victory");
    EXPECT_EQ(Count("victorySound"), fanfares) << (value ? value : "nothing stored");
    // A failed EXPECT does not end the test, so the pointer is checked before it is read.
    if (fanfares && LastOf("victorySound")) {
      EXPECT_EQ(LastOf("victorySound")->object, "VictorySound");
    }
    // The music starts over from silence and fades in, whatever the setting.
    EXPECT_EQ(Count("music"), musicBefore + 1);
    EXPECT_EQ(LastOf("music")->volume, 0.0f);
    EXPECT_GT(Music().volume, 0.0f);
    // A step adds 0.002, so a volume below 0.01 means that the fade has made fewer than five
    // steps.
    EXPECT_LT(Music().volume, 0.01f);
    TearDown();
  }
}

TEST_F(SoundControllerTest, MutedMusicFadesInSilently) {
  Enter("Menu");
  Music().SetMute(true);
  Enter("Victory");
  backend->Advance(2.0);
  // The volume setting climbs by 0.2 a second even while muted; only the channel's own volume
  // stays at zero.
  EXPECT_NEAR(Music().volume, 0.4f, 0.01f);
  EXPECT_EQ(backend->Audio().Volume(LastOf("music")->channel), 0.0f);
}

TEST_F(SoundControllerTest, HomeButtonStopsTheFanfareAndLeavingEndsTheFadeAtFullVolume) {
  quad::SetPrefString("SfxPref", "On");
  Enter("Menu");
  Enter("Victory");
  ASSERT_TRUE(LastOf("victorySound"));
  // A copy, so the channel number stays at hand whatever is recorded later.
  const auto fanfare = *LastOf("victorySound");
  ASSERT_TRUE(backend->Audio().IsPlaying(fanfare.channel));
  VictorySoundController::StopAudio();
  EXPECT_FALSE(backend->Audio().IsPlaying(fanfare.channel));
  backend->Advance(1.0);
  // Makes sure the fade is still under way, at about 0.2 after one second. Otherwise the full
  // volume after the scene change would prove nothing.
  ASSERT_LT(Music().volume, 0.5f);
  Enter("Menu");
  EXPECT_EQ(Music().volume, 1.0f);
  EXPECT_TRUE(Music().IsPlaying());
}

// Runs the fades directly on the music's source, without the victory scene, so that their steps
// can be counted frame by frame.
class FadeTest : public SoundControllerTest {
 protected:
  void SetUp() override {
    SoundControllerTest::SetUp();
    Enter("Menu");
    host = &quad::Find("MusicGameObject").AddComponent<FadeHost>();
    backend->Step();  // the frame whose duration the first step uses
  }
  AudioSourceRef Ref() { return {quad::Find("MusicGameObject"), 0}; }
  FadeHost* host = nullptr;
};

TEST_F(FadeTest, FadeInStartsFromSilenceStepsInItsFirstFrameAndEndsAtExactlyOne) {
  Music().SetVolume(0.7f);
  const int plays = Count("music");
  host->StartRoutine(AudioFadeController::FadeIn(Ref(), 1));
  EXPECT_EQ(Count("music"), plays + 1) << "played again from the start";
  EXPECT_NEAR(Music().volume, 0.002f, 1e-6f) << "0.2 x 0.01 s / 1 s, in the starting frame";
  // The starting step and 100 more make 101 steps of 0.002, which is 0.202.
  for (int n = 1; n <= 100; ++n) backend->Step();
  EXPECT_NEAR(Music().volume, 0.202f, 1e-4f);
  EXPECT_EQ(host->RunningRoutines(), 1u);
  // Another 397 frames make 498 steps, or 0.996. The five frames after that would overshoot, so
  // the exact 1 shows that the end value is capped.
  backend->Advance(3.97);
  EXPECT_LT(Music().volume, 1.0f) << "about five seconds";
  backend->Advance(0.05);
  EXPECT_EQ(Music().volume, 1.0f);
  EXPECT_EQ(host->RunningRoutines(), 0u);
}

TEST_F(FadeTest, LongerFadeTimeStepsMoreSlowly) {
  host->StartRoutine(AudioFadeController::FadeIn(Ref(), 2));
  // Twice the fade time halves the step to 0.001; the starting step and 99 more give 0.1.
  for (int n = 1; n <= 99; ++n) backend->Step();
  EXPECT_NEAR(Music().volume, 0.1f, 1e-4f);
}

TEST_F(FadeTest, FadeOutTakesFadeTimeThenStopsAndRestoresTheVolume) {
  Music().SetVolume(0.8f);
  host->StartRoutine(AudioFadeController::FadeOut(Ref(), 1));
  // The step is a share of the starting volume: 0.8 x 0.01 s / 1 s takes off 0.008.
  EXPECT_NEAR(Music().volume, 0.792f, 1e-6f);
  for (int n = 1; n <= 49; ++n) backend->Step();
  EXPECT_NEAR(Music().volume, 0.4f, 1e-4f);
  EXPECT_TRUE(Music().IsPlaying());
  // This brings the total to 102 steps, two more than the 100 that the sum needs, which leaves
  // room for rounding. The volume is restored after the stop, so a later play is not silent.
  for (int n = 0; n < 52; ++n) backend->Step();
  EXPECT_FALSE(Music().IsPlaying());
  EXPECT_EQ(Music().volume, 0.8f);
  EXPECT_EQ(host->RunningRoutines(), 0u);
}

}  // namespace
}  // namespace ludo::test
