// The game's own clips: every one the game asks for exists, is heard, does not clip, and the
// tune is long enough to loop without tiring, joining its end to its start without a jump.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "content/Scenes.h"
#include "content/SoundClips.h"
#include "engine/Engine.h"
#include "engine/EngineExtras.h"
#include "engine/headless/Headless.h"
#include "platform/Engine.h"

namespace ludo::content {
namespace {

int Peak(const quad::ClipData& c) {
  int peak = 0;
  for (std::int16_t s : c.samples) peak = std::max(peak, std::abs(int(s)));
  return peak;
}

TEST(SoundClipsTest, EveryClipIsRegisteredHeardAndBelowFullScale) {
  quad::engine::Engine engine(quad::engine::EngineConfig{.seed = 1});
  RegisterGameResources();
  RegisterGameResources();  // a second registration changes nothing
  for (const char* name : {"DiceClick_v1", "playbutton", "playerHomeReach", "sfx_player_walk", "cut",
                           "opening", "click_v1", "victorySound", kMusicClip})
    EXPECT_TRUE(quad::HasClip(name)) << name;
  for (const auto& [name, clip] : GameClips()) {
    EXPECT_GT(Peak(clip), 32767 / 10) << name << " is too quiet";
    EXPECT_LT(Peak(clip), 32767) << name << " clips";
    EXPECT_EQ(clip.samples.back() == 0, name != kMusicClip) << name << ": one-shots end in silence";
  }
}

TEST(SoundClipsTest, StepsEndBeforeTheNextStepAndTheTuneLoopsSeamlessly) {
  for (const auto& [name, clip] : GameClips()) {
    if (name == "sfx_player_walk") {
      EXPECT_LT(clip.Seconds(), 0.2) << "a step every 0.2 s";
    }
    if (name != kMusicClip) {
      EXPECT_LT(clip.Seconds(), 3.0) << name;
      continue;
    }
    EXPECT_GE(clip.Seconds(), 30.0);
    const auto& s = clip.samples;
    // Across the loop point the wave moves no more than it does almost anywhere inside.
    std::vector<int> steps;
    for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
    EXPECT_LE(std::abs(s.front() - s.back()), steps[steps.size() * 99 / 100]) << "the loop point jumps";
    EXPECT_LT(Peak(clip), Peak(GameClips().front().second)) << "the music sits under the effects";
  }
}

TEST(SoundClipsTest, AnUnheardRunTimesTheTuneAsTheHeardOne) {
  // Played once through, the silent tune sounds exactly as long as the real one.
  const double seconds = sounds::MusicLoop().Seconds();
  quad::engine::HeadlessBackend backend;
  quad::SetSceneList({{"Quiet", [] {
                         RegisterGameSoundsUnheard();
                         quad::Object o = quad::CreateObject("Tune");
                         quad::AudioSource source;
                         source.clip = kMusicClip;
                         source.playOnStart = true;
                         o.AddAudioSource(source);
                       }}});
  backend.Start("Quiet");
  const double dt = 1.0 / 64;  // exact in binary, so the clock lands where it is sent
  backend.Step(dt);
  const quad::Object tune = quad::Find("Tune");
  ASSERT_TRUE(tune.GetAudioSource().IsPlaying());
  backend.Advance(seconds - 2 * dt, dt);
  EXPECT_TRUE(tune.GetAudioSource().IsPlaying());
  backend.Advance(2 * dt, dt);
  EXPECT_FALSE(tune.GetAudioSource().IsPlaying());
}

}  // namespace
}  // namespace ludo::content
