// SDL_mixer sound on SDL's dummy audio device: handles stay tied to the sound they started, and
// no device at all means silence with one log line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/sdl/SdlAudio.h"

namespace quad::engine {
namespace {

ClipData Tone(int samples) {
  ClipData clip;
  clip.sampleRate = 22050;  // not the device's rate: converted on the way
  for (int i = 0; i < samples; ++i) clip.samples.push_back(std::int16_t((i % 50) * 400 - 10000));
  return clip;
}

class AudioTest : public testing::Test {
 protected:
  AudioTest() : engine_(EngineConfig{.seed = 1}) {
    engine_.SetLogSink([this](std::string_view line) { log_.emplace_back(line); });
  }
  ~AudioTest() override { unsetenv("SDL_AUDIODRIVER"); }
  Engine engine_;
  std::vector<std::string> log_;
};

TEST_F(AudioTest, HandlesFollowTheirOwnSoundWhenChannelsAreReused) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SdlAudio audio;
  ASSERT_TRUE(audio.Open());
  std::vector<std::string> played;
  audio.OnPlayed([&](std::string_view clip) { played.emplace_back(clip); });
  ClipData loop = Tone(2205);

  std::vector<int> handles;
  for (int i = 0; i < 32; ++i) handles.push_back(audio.Play("hum", loop, true, 0.5f));
  for (int h : handles) {
    EXPECT_GT(h, 0);
    EXPECT_TRUE(audio.IsPlaying(h));
  }
  EXPECT_EQ(audio.Play("hum", loop, true, 1), -1) << "every channel is busy";

  audio.Stop(handles[0]);
  EXPECT_FALSE(audio.IsPlaying(handles[0]));
  int reused = audio.Play("hum", loop, true, 1);  // takes the freed channel
  EXPECT_GT(reused, 0);
  EXPECT_NE(reused, handles[0]);
  EXPECT_FALSE(audio.IsPlaying(handles[0])) << "an old handle must not see the new sound";
  audio.Stop(handles[0]);
  EXPECT_TRUE(audio.IsPlaying(reused)) << "stopping an old handle must not stop the new sound";
  audio.SetVolume(reused, 0);
  EXPECT_TRUE(audio.IsPlaying(reused));
  EXPECT_EQ(played.size(), 34u);  // asked for, busy or not
}

TEST_F(AudioTest, ClipRegisteredAnewUnderTheSameNamePlaysItsNewSamples) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SdlAudio audio;
  ASSERT_TRUE(audio.Open());
  ClipData first = Tone(1000);
  int a = audio.Play("sfx", first, true, 1);
  ClipData second = Tone(3000);
  int b = audio.Play("sfx", second, true, 1);
  EXPECT_GT(b, 0);
  EXPECT_FALSE(audio.IsPlaying(a)) << "the old chunk is stopped before it is freed";
  EXPECT_TRUE(audio.IsPlaying(b));
  EXPECT_EQ(audio.Play("empty", ClipData{}, false, 1), -1);
}

TEST_F(AudioTest, NoDeviceMeansSilenceAndOneLogLine) {
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  SdlAudio audio;
  EXPECT_FALSE(audio.Open());
  int heard = 0;
  audio.OnPlayed([&](std::string_view) { ++heard; });
  ClipData clip = Tone(100);
  EXPECT_EQ(audio.Play("beep", clip, false, 1), -1);
  EXPECT_FALSE(audio.IsPlaying(-1));
  audio.Stop(-1);
  EXPECT_EQ(heard, 1);
  int lines = 0;
  for (const auto& l : log_) lines += l.find("runs silent") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace quad::engine
