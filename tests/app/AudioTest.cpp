// The window's sound on SDL's dummy and disk audio devices: handles stay tied to the sound they
// started, what is heard is each clip at its volume (a loop starting over without a gap), and no
// device at all means silence with one log line.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/sdl/SdlAudio.h"

namespace quad::engine {
namespace {

std::shared_ptr<const ClipData> Tone(int samples, int rate = 22050) {
  auto clip = std::make_shared<ClipData>();
  clip->sampleRate = rate;
  for (int i = 0; i < samples; ++i) clip->samples.push_back(std::int16_t((i % 50) * 400 - 9999));
  return clip;
}

class AudioTest : public testing::Test {
 protected:
  AudioTest() : engine_(EngineConfig{.seed = 1}) {
    engine_.SetLogSink([this](std::string_view line) { log_.emplace_back(line); });
  }
  ~AudioTest() override {
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
  }
  Engine engine_;
  std::vector<std::string> log_;
};

TEST_F(AudioTest, HandlesFollowTheirOwnSoundWhenChannelsAreReused) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SdlAudio audio;
  ASSERT_TRUE(audio.Open());
  std::vector<std::string> played;
  audio.OnPlayed([&](std::string_view clip) { played.emplace_back(clip); });
  const auto loop = Tone(2205);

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

// A clip at another rate is converted; one registered anew under the same name plays its own
// samples; an empty one plays nothing.
TEST_F(AudioTest, ClipsAtAnotherRateOrRegisteredAnewPlay) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SdlAudio audio;
  ASSERT_TRUE(audio.Open());
  const int a = audio.Play("sfx", Tone(1000, 44100), true, 1);
  const int b = audio.Play("sfx", Tone(3000, 11025), true, 1);
  EXPECT_GT(a, 0);
  EXPECT_GT(b, 0);
  EXPECT_TRUE(audio.IsPlaying(a)) << "the first clip is the channel's own to finish";
  EXPECT_TRUE(audio.IsPlaying(b));
  EXPECT_EQ(audio.Play("empty", std::make_shared<const ClipData>(), false, 1), -1);
  EXPECT_EQ(audio.Play("none", nullptr, false, 1), -1);
}

// What the device is given: a looped clip at half volume, sample by sample from where it starts,
// past its end and round again; a one-shot added over it is clipped at the limit of 16 bits.
TEST_F(AudioTest, TheMixIsEachClipAtItsVolumeAndLoopsStartOverWithoutAGap) {
  const std::filesystem::path file = std::filesystem::path(testing::TempDir()) / "quad_audio_test.raw";
  std::filesystem::remove(file);
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  const auto loop = Tone(700);  // shorter than a buffer of the mix: it starts over within one
  auto loud = std::make_shared<ClipData>();
  loud->sampleRate = 22050;
  loud->samples.assign(300, 30000);
  {
    SdlAudio audio;
    ASSERT_TRUE(audio.Open());
    ASSERT_GT(audio.Play("loop", loop, true, 0.5f), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ASSERT_GT(audio.Play("loud", loud, false, 1), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  std::ifstream in(file, std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
  std::vector<std::int16_t> heard(bytes.size() / 2);
  std::memcpy(heard.data(), bytes.data(), heard.size() * 2);
  std::filesystem::remove(file);

  std::size_t start = 0;
  while (start < heard.size() && heard[start] == 0) ++start;
  ASSERT_LT(start + 3000, heard.size()) << "the loop was not heard";
  std::size_t loudAt = 0;  // where the one-shot comes in: the first sample off the loop's
  for (std::size_t i = 0; start + i < heard.size(); ++i) {
    const int expected = loop->samples[i % loop->samples.size()] * 64 / 128;
    if (heard[start + i] != expected) {
      loudAt = start + i;
      break;
    }
  }
  ASSERT_GT(loudAt, start + 2 * loop->samples.size()) << "the loop must play on unchanged until the one-shot";
  for (std::size_t i = 0; i < loud->samples.size(); ++i) {
    const int looped = loop->samples[(loudAt - start + i) % loop->samples.size()] * 64 / 128;
    EXPECT_EQ(heard[loudAt + i], std::min(looped + 30000, 32767)) << "sample " << i << " of the one-shot";
  }
  const int after = loop->samples[(loudAt - start + loud->samples.size()) % loop->samples.size()] * 64 / 128;
  EXPECT_EQ(heard[loudAt + loud->samples.size()], after) << "the one-shot ends after its last sample";
}

TEST_F(AudioTest, NoDeviceMeansSilenceAndOneLogLine) {
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  SdlAudio audio;
  EXPECT_FALSE(audio.Open());
  int heard = 0;
  audio.OnPlayed([&](std::string_view) { ++heard; });
  EXPECT_EQ(audio.Play("beep", Tone(100), false, 1), -1);
  EXPECT_FALSE(audio.IsPlaying(-1));
  audio.Stop(-1);
  EXPECT_EQ(heard, 1);
  int lines = 0;
  for (const auto& l : log_) lines += l.find("runs silent") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace quad::engine
