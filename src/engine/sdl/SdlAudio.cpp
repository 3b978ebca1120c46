#include "engine/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "platform/Engine.h"

namespace quad::engine {

namespace {
int MixerVolume(float volume) {
  return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

SdlAudio::SdlAudio() {
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      Log(std::string("audio: no audio device (") + SDL_GetError() + "); the game runs silent");
      return;
    }
    startedAudio_ = true;
  }
  // The game's clips are mono at 22050 Hz: mixed in that format they are kept as they are, and
  // SDL resamples the mix for the device as it plays (a stereo 44100 Hz copy of the music loop
  // alone would be four times its size).
  if (Mix_OpenAudioDevice(22050, AUDIO_S16SYS, 1, 512, nullptr, 0) != 0) {
    Log(std::string("audio: no audio device (") + Mix_GetError() + "); the game runs silent");
    return;
  }
  Mix_QuerySpec(&frequency_, &format_, &deviceChannels_);
  Mix_AllocateChannels(kChannels);
  open_ = true;
}

SdlAudio::~SdlAudio() {
  if (open_) {
    Mix_HaltChannel(-1);
    for (auto& [name, converted] : chunks_) Mix_FreeChunk(converted.chunk);
    Mix_CloseAudio();
  }
  if (startedAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::ChunkFor(const std::string& clipName, const ClipData& clip) {
  auto it = chunks_.find(clipName);
  if (it != chunks_.end() && it->second.source == clip.samples.data() &&
      it->second.sourceSize == clip.samples.size())
    return it->second.chunk;
  if (it != chunks_.end()) {
    // Re-registered under the same name: stop what still plays the old chunk before freeing it.
    for (int ch = 0; ch < kChannels; ++ch)
      if (Mix_GetChunk(ch) == it->second.chunk) Mix_HaltChannel(ch);
    Mix_FreeChunk(it->second.chunk);
    chunks_.erase(it);
  }
  if (clip.samples.empty() || clip.sampleRate <= 0) return nullptr;

  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip.sampleRate, format_, Uint8(deviceChannels_), frequency_) <
      0) {
    Log("audio: cannot convert clip '" + clipName + "' (" + SDL_GetError() + ")");
    return nullptr;
  }
  Converted converted;
  converted.source = clip.samples.data();
  converted.sourceSize = clip.samples.size();
  std::size_t inBytes = clip.samples.size() * sizeof(std::int16_t);
  if (inBytes > std::size_t(INT_MAX / std::max(cvt.len_mult, 1))) return nullptr;
  cvt.len = int(inBytes);
  converted.bytes.resize(inBytes * std::size_t(std::max(cvt.len_mult, 1)));
  std::memcpy(converted.bytes.data(), clip.samples.data(), inBytes);
  cvt.buf = converted.bytes.data();
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    Log("audio: cannot convert clip '" + clipName + "' (" + SDL_GetError() + ")");
    return nullptr;
  }
  converted.bytes.resize(std::size_t(cvt.needed ? cvt.len_cvt : cvt.len));
  converted.chunk = Mix_QuickLoad_RAW(converted.bytes.data(), Uint32(converted.bytes.size()));
  if (!converted.chunk) return nullptr;
  return chunks_.emplace(clipName, std::move(converted)).first->second.chunk;
}

int SdlAudio::Play(const std::string& clipName, const ClipData& clip, bool loop, float volume) {
  if (played_) played_(clipName);  // the game asked for it, heard or not
  if (!open_) return -1;
  Mix_Chunk* chunk = ChunkFor(clipName, clip);
  if (!chunk) return -1;
  // The volume is set on a free channel before it starts, so no first buffer sounds at the volume
  // the channel's last sound left behind (a muted source stays silent from its first sample).
  int channel = Mix_GroupAvailable(-1);
  if (channel < 0 || channel >= kChannels) return -1;  // every channel busy
  Mix_Volume(channel, MixerVolume(volume));
  channel = Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
  if (channel < 0 || channel >= kChannels) return -1;
  int handle = nextHandle_;
  nextHandle_ = nextHandle_ == INT_MAX ? 1 : nextHandle_ + 1;
  handles_[std::size_t(channel)] = handle;
  return handle;
}

int SdlAudio::ChannelOf(int handle) const {
  if (handle <= 0) return -1;
  for (int ch = 0; ch < kChannels; ++ch)
    if (handles_[std::size_t(ch)] == handle) return ch;
  return -1;
}

void SdlAudio::Stop(int handle) {
  int channel = ChannelOf(handle);
  if (channel >= 0) Mix_HaltChannel(channel);
}

bool SdlAudio::IsPlaying(int handle) const {
  int channel = ChannelOf(handle);
  return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlAudio::SetVolume(int handle, float volume) {
  int channel = ChannelOf(handle);
  if (channel >= 0) Mix_Volume(channel, MixerVolume(volume));
}

}  // namespace quad::engine
