// What the headless backend records: sounds, opened addresses and ad calls; and its clock.
#include "EngineFixture.h"

namespace quad::engine::test {
namespace {

// Sets up sounds, addresses and ad calls through the engine's public functions, then compares them
// with what the headless backend wrote down. The fixture's backend_ is both the driver, whose
// clock moves when a test steps frames, and the record that is read back afterwards. Source and
// Beep supply the audio components and the clips they name, and a clip has to be registered under
// its name for a source to play it. The last test leaves the fixture out and builds a bare engine
// to check the fallback answers.
AudioSource Source(const std::string& clip, bool loop = false, bool playOnStart = false, float volume = 1) {
  AudioSource s;
  s.clip = clip;
  s.loop = loop;
  s.playOnStart = playOnStart;
  s.volume = volume;
  return s;
}

// The samples are all zero, since nothing listens to them: their number sets how long the clip
// lasts. Beep(0.5) makes half of sampleRate samples, and a fraction of a sample is cut off.
ClipData Beep(double seconds) {
  ClipData c;
  c.samples.assign(std::size_t(seconds * c.sampleRate), 0);
  return c;
}

using HeadlessTest = EngineTest;

TEST_F(HeadlessTest, SoundsAreRecordedWithTimeClipAndObject) {
  Object speaker;
  OneScene([&] {
    RegisterClip("beep", Beep(0.5));
    RegisterClip("music", Beep(2));
    Object m = CreateObject("Music");
    m.AddAudioSource(Source("music", true, true));
    speaker = CreateObject("Speaker");
    speaker.AddAudioSource(Source("beep"));
  });
  // Moves the clock off zero, so that the beep's recorded time, 0.25, differs from the 0.0 of the
  // music played on start.
  Frame(0.25);
  AudioSource& s = speaker.GetAudioSource();
  s.Play();
  EXPECT_TRUE(s.IsPlaying());
  // The beep began at 0.25 and lasts 0.5, so this frame ends at 0.75, exactly on its end. A clip
  // counts as over there, not a frame later.
  Frame(0.5);
  EXPECT_FALSE(speaker.GetAudioSource().IsPlaying()) << "a half-second clip is over";
  // A name with no registered clip adds no record, so the count below stays at two, and the log
  // names the clip.
  speaker.GetAudioSource().PlayOneShot("nope");
  ASSERT_EQ(backend_.Sounds().size(), 2u);
  EXPECT_EQ(backend_.Sounds()[0].clip, "music");
  EXPECT_EQ(backend_.Sounds()[0].object, "Music");
  EXPECT_EQ(backend_.Sounds()[0].time, 0.0) << "played on start, when the scene was built";
  EXPECT_EQ(backend_.Sounds()[1].object, "Speaker");
  EXPECT_EQ(backend_.Sounds()[1].time, 0.25);
  EXPECT_TRUE(Logged("'nope'"));
}

TEST_F(HeadlessTest, MuteSilencesThePlayingChannel) {
  Object o;
  OneScene([&] {
    RegisterClip("music", Beep(1));
    o = CreateObject("Music");
    // Not played on start, so the Play below is the first sound of the test and gets channel 1.
    o.AddAudioSource(Source("music", true, false, 0.8f));
  });
  AudioSource& s = o.GetAudioSource();
  s.Play();
  s.SetMute(true);
  const int channel = 1;  // the first channel the headless output hands out
  // The output is asked, not the source: a mute has to reach a channel that is already playing.
  // Unmuting must bring back 0.8, so the source keeps its own volume while muted.
  EXPECT_EQ(backend_.Audio().Volume(channel), 0.0f);
  s.SetMute(false);
  EXPECT_EQ(backend_.Audio().Volume(channel), 0.8f);
  s.Stop();
  EXPECT_FALSE(s.IsPlaying());
}

// A source answers for everything it plays: its one-shots stop, mute and change volume with it.
TEST_F(HeadlessTest, OneShotsLayerAndFollowTheirSource) {
  Object o;
  OneScene([&] {
    RegisterClip("long", Beep(2));
    o = CreateObject("Speaker");
    o.AddAudioSource({});
    o.AddAudioSource({});
  });
  AudioSource& second = o.AudioSources()[1];
  second.volume = 0.5f;
  second.PlayOneShot("long");
  second.PlayOneShot("long");  // on top: the first goes on
  const auto& played = backend_.Sounds();
  ASSERT_EQ(played.size(), 2u);
  HeadlessAudio& out = backend_.Audio();
  EXPECT_TRUE(out.IsPlaying(played[0].channel));
  EXPECT_EQ(played[1].source, 1);
  EXPECT_EQ(played[1].volume, 0.5f);
  EXPECT_TRUE(second.IsPlaying());

  // Both channels belong to this source, so either one can show the change: the mute is read on
  // the first and the new volume on the second.
  second.SetMute(true);
  EXPECT_EQ(out.Volume(played[0].channel), 0.0f);
  second.SetMute(false);
  second.SetVolume(0.25f);
  EXPECT_EQ(out.Volume(played[1].channel), 0.25f);

  o.AudioSources()[0].Stop();  // another source of the object: nothing of this one stops
  EXPECT_TRUE(out.IsPlaying(played[0].channel));
  second.Stop();
  EXPECT_FALSE(out.IsPlaying(played[0].channel));
  EXPECT_FALSE(out.IsPlaying(played[1].channel));
  EXPECT_FALSE(second.IsPlaying());
}

TEST_F(HeadlessTest, AddressesAndAdCallsAreRecordedAsLines) {
  OneScene([] {});
  backend_.SetInternetReachable(true);
  OpenUrl("market://details?id=" + PackageId());
  Ads().ShowDefaultInterstitial(AdFormat::Automatic);
  auto banner = Ads().ShowDefaultBanner(AdPosition::Bottom);
  banner->Hide();
  auto ad = Ads().CreateInterstitial();
  std::vector<std::string> handled;
  ad->OnVideoCompleted([&] { handled.push_back("completed"); });
  ad->OnClosed([&] { handled.push_back("closed"); });
  ad->Load(AdFormat::RewardedVideo);
  EXPECT_FALSE(ad->IsReady()) << "an ad takes a moment to load";
  backend_.Advance(2);
  ASSERT_TRUE(ad->IsReady());
  ad->Show();
  // The test acts as the viewer. These two calls set off the handlers in this order and add no
  // line to the ad log, which holds just what the program asked for.
  backend_.AdCalls().CompleteShown();
  backend_.AdCalls().CloseShown();
  EXPECT_EQ(backend_.OpenedAddresses(), (std::vector<std::string>{"market://details?id=com.quadrillo.ludo"}));
  EXPECT_EQ(backend_.AdLog(),
            (std::vector<std::string>{"ShowDefaultInterstitial Automatic", "ShowDefaultBanner Bottom",
                                      "Banner.Hide", "CreateInterstitial", "Interstitial.Load RewardedVideo",
                                      "Interstitial.Show"}));
  EXPECT_EQ(handled, (std::vector<std::string>{"completed", "closed"}));
}

TEST_F(HeadlessTest, AdvanceAndRunUntilStepWholeFrames) {
  OneScene([] {});
  // Three frames of 0.3 reach 0.9, short of the second asked for, so a fourth whole frame is run
  // and the clock ends at 1.2.
  backend_.Advance(1.0, 0.3);
  EXPECT_EQ(FrameCount(), 4u);
  EXPECT_NEAR(Time(), 1.2, 1e-9);
  EXPECT_TRUE(backend_.RunUntil([] { return Time() >= 2.0; }, 5.0, 0.1));
  EXPECT_NEAR(Time(), 2.0, 1e-6);
  // The condition never holds, so the run gives up after its limit of 0.5 seconds and returns
  // false. The clock keeps the time spent: 2.0 becomes 2.5.
  EXPECT_FALSE(backend_.RunUntil([] { return false; }, 0.5, 0.1));
  EXPECT_NEAR(Time(), 2.5, 1e-6);
}

TEST(Services, InertDefaultsWithoutABackend) {
  // The free functions below are not handed an engine, so building one must be enough for them to
  // answer.
  Engine engine(EngineConfig{});
  EXPECT_EQ(ScreenWidth(), 1080);
  EXPECT_EQ(ScreenHeight(), 1920);
  EXPECT_FALSE(InternetReachable());
  EXPECT_FALSE(Ads().CreateInterstitial()->IsReady());
  // The second argument is returned while the setting has no value. Once one is set it wins over
  // the same fallback, and the preferences below follow the same rule.
  EXPECT_EQ(RemoteSetting("version", "0.1.1#normal"), "0.1.1#normal");
  SetRemoteSetting("version", "2.0.0#force");
  EXPECT_EQ(RemoteSetting("version", "0.1.1#normal"), "2.0.0#force");
  SetPrefInt("isRate", 1);
  EXPECT_EQ(GetPrefInt("isRate", 0), 1);
  EXPECT_EQ(GetPrefString("SfxPref", "On"), "On");
}

}  // namespace
}  // namespace quad::engine::test
