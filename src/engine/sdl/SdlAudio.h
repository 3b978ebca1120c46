// Sound through SDL's audio device, mixed here. The engine's clips (mono 16-bit PCM) are mixed
// at their own rate, 22050 Hz, straight from the engine's samples: no copy of a clip is made, and
// SDL resamples the mix for the device as it plays. A clip at another rate is converted once and
// the copy kept. When no audio device opens the game runs silent, with one log line.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/Engine.h"

namespace quad::engine {

class SdlAudio : public AudioOut {
 public:
  using PlayedFn = std::function<void(std::string_view clipName)>;

  SdlAudio();  // opens the device (SDL's audio subsystem is started here if needed)
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  bool Open() const { return device_ != 0; }
  // Called for every clip the game plays, also when silent (the app's event log).
  void OnPlayed(PlayedFn played) { played_ = std::move(played); }

  int Play(const std::string& clipName, const std::shared_ptr<const ClipData>& clip, bool loop,
           float volume) override;
  void Stop(int handle) override;
  bool IsPlaying(int handle) const override;
  void SetVolume(int handle, float volume) override;

 private:
  static constexpr int kChannels = 32;
  // What a channel plays; the audio thread reads it under the device's lock.
  struct Channel {
    std::shared_ptr<const ClipData> clip;  // kept until the channel plays something else
    std::size_t next = 0;                  // the next sample to mix
    bool playing = false;
    bool loop = false;
    int volume = 0;  // 0 to SDL_MIX_MAXVOLUME
    int handle = 0;  // the handle that owns the channel
  };
  // A clip converted to the mix's rate, and the clip it was made from.
  struct Converted {
    std::shared_ptr<const ClipData> source;
    std::shared_ptr<const ClipData> mixed;
  };
  static void MixInto(void* self, std::uint8_t* stream, int length);  // SDL's audio callback
  std::shared_ptr<const ClipData> InMixRate(const std::string& clipName,
                                            const std::shared_ptr<const ClipData>& clip);
  int ChannelOf(int handle) const;  // -1 when the handle's sound has been replaced

  std::uint32_t device_ = 0;
  bool startedAudio_ = false;
  std::array<Channel, kChannels> channels_{};
  std::unordered_map<std::string, Converted> converted_;
  int nextHandle_ = 1;
  PlayedFn played_;
};

}  // namespace quad::engine
