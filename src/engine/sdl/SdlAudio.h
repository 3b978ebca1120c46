// Sound through SDL_mixer. The engine's clips (mono 16-bit PCM) are converted to the device's
// format once per clip and kept. When no audio device opens the game runs silent, with one log line.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Engine.h"

struct Mix_Chunk;

namespace quad::engine {

class SdlAudio : public AudioOut {
 public:
  using PlayedFn = std::function<void(std::string_view clipName)>;

  SdlAudio();  // opens the device (SDL's audio subsystem is started here if needed)
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  bool Open() const { return open_; }
  // Called for every clip the game plays, also when silent (the app's event log).
  void OnPlayed(PlayedFn played) { played_ = std::move(played); }

  int Play(const std::string& clipName, const ClipData& clip, bool loop, float volume) override;
  void Stop(int handle) override;
  bool IsPlaying(int handle) const override;
  void SetVolume(int handle, float volume) override;

 private:
  static constexpr int kChannels = 32;
  struct Converted {
    const std::int16_t* source = nullptr;  // identifies the registered clip the chunk came from
    std::size_t sourceSize = 0;
    std::vector<std::uint8_t> bytes;
    Mix_Chunk* chunk = nullptr;
  };
  Mix_Chunk* ChunkFor(const std::string& clipName, const ClipData& clip);
  int ChannelOf(int handle) const;  // -1 when the handle's sound has been replaced

  bool open_ = false;
  bool startedAudio_ = false;
  int frequency_ = 0;
  std::uint16_t format_ = 0;
  int deviceChannels_ = 0;
  std::unordered_map<std::string, Converted> chunks_;
  std::array<int, kChannels> handles_{};  // the handle that owns each mixer channel
  int nextHandle_ = 1;
  PlayedFn played_;
};

}  // namespace quad::engine
