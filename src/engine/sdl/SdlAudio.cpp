#include "engine/sdl/SdlAudio.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#include "platform/Engine.h"

namespace quad::engine {

namespace {

constexpr int kMixRate = 22050;  // the game's clips are mono at this rate

int MixVolume(float volume) {
  return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * SDL_MIX_MAXVOLUME));
}

// The device's lock for the length of a scope: the audio thread mixes under it.
class Locked {
 public:
  explicit Locked(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
  ~Locked() { SDL_UnlockAudioDevice(device_); }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;

 private:
  SDL_AudioDeviceID device_;
};

}  // namespace

SdlAudio::SdlAudio() {
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      Log(std::string("audio: no audio device (") + SDL_GetError() + "); the game runs silent");
      return;
    }
    startedAudio_ = true;
  }
  // Mixed in the clips' own format, they are played as they are (a stereo 44100 Hz copy of the
  // music loop alone would be four times its size); SDL converts the mix for the device.
  SDL_AudioSpec want{};
  want.freq = kMixRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;
  want.callback = MixInto;
  want.userdata = this;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (device_ == 0) {
    Log(std::string("audio: no audio device (") + SDL_GetError() + "); the game runs silent");
    return;
  }
  SDL_PauseAudioDevice(device_, 0);
}

SdlAudio::~SdlAudio() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);  // the audio thread has stopped when it returns
  if (startedAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Every playing channel added to the silence in turn, each at its volume and clipped at the
// limits of 16 bits; a looping clip starts over within the same buffer.
void SdlAudio::MixInto(void* self, std::uint8_t* stream, int length) {
  auto& audio = *static_cast<SdlAudio*>(self);
  SDL_memset(stream, 0, std::size_t(length));
  const std::size_t wanted = std::size_t(length) / sizeof(std::int16_t);
  for (Channel& c : audio.channels_) {
    std::size_t done = 0;
    while (c.playing && done < wanted) {
      const std::vector<std::int16_t>& samples = c.clip->samples;
      const std::size_t n = std::min(wanted - done, samples.size() - c.next);
      SDL_MixAudioFormat(stream + done * sizeof(std::int16_t),
                         reinterpret_cast<const std::uint8_t*>(samples.data() + c.next), AUDIO_S16SYS,
                         Uint32(n * sizeof(std::int16_t)), c.volume);
      done += n;
      c.next += n;
      if (c.next == samples.size()) {
        c.next = 0;
        c.playing = c.loop;
      }
    }
  }
}

std::shared_ptr<const ClipData> SdlAudio::InMixRate(const std::string& clipName,
                                                    const std::shared_ptr<const ClipData>& clip) {
  if (!clip || clip->samples.empty() || clip->sampleRate <= 0) return nullptr;
  if (clip->sampleRate == kMixRate) return clip;
  Converted& converted = converted_[clipName];
  if (converted.source == clip) return converted.mixed;
  converted = {};
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip->sampleRate, AUDIO_S16SYS, 1, kMixRate) < 0) {
    Log("audio: cannot convert clip '" + clipName + "' (" + SDL_GetError() + ")");
    return nullptr;
  }
  const std::size_t inBytes = clip->samples.size() * sizeof(std::int16_t);
  const int growth = std::max(cvt.len_mult, 1);
  if (inBytes > std::size_t(INT_MAX / growth)) return nullptr;
  std::vector<std::int16_t> samples((inBytes * std::size_t(growth) + 1) / sizeof(std::int16_t));
  std::copy(clip->samples.begin(), clip->samples.end(), samples.begin());
  cvt.len = int(inBytes);
  cvt.buf = reinterpret_cast<Uint8*>(samples.data());
  if (SDL_ConvertAudio(&cvt) != 0) {
    Log("audio: cannot convert clip '" + clipName + "' (" + SDL_GetError() + ")");
    return nullptr;
  }
  samples.resize(std::size_t(cvt.len_cvt) / sizeof(std::int16_t));
  if (samples.empty()) return nullptr;
  converted = {clip, std::make_shared<const ClipData>(ClipData{kMixRate, std::move(samples)})};
  return converted.mixed;
}

int SdlAudio::Play(const std::string& clipName, const std::shared_ptr<const ClipData>& clip, bool loop,
                   float volume) {
  if (played_) played_(clipName);  // the game asked for it, heard or not
  if (!Open()) return -1;
  std::shared_ptr<const ClipData> mixed = InMixRate(clipName, clip);
  if (!mixed) return -1;
  std::shared_ptr<const ClipData> last;  // the channel's last clip: freed after the lock is released
  Locked locked(device_);
  // The lowest free channel. The volume is set before the sound starts, so no first buffer
  // sounds at the volume the channel's last sound left behind.
  auto free = std::find_if(channels_.begin(), channels_.end(), [](const Channel& c) { return !c.playing; });
  if (free == channels_.end()) return -1;  // every channel busy
  const int handle = nextHandle_;
  nextHandle_ = nextHandle_ == INT_MAX ? 1 : nextHandle_ + 1;
  last = std::exchange(free->clip, std::move(mixed));
  free->next = 0;
  free->loop = loop;
  free->volume = MixVolume(volume);
  free->handle = handle;
  free->playing = true;
  return handle;
}

int SdlAudio::ChannelOf(int handle) const {
  if (handle <= 0) return -1;
  for (int ch = 0; ch < kChannels; ++ch)
    if (channels_[std::size_t(ch)].handle == handle) return ch;
  return -1;
}

void SdlAudio::Stop(int handle) {
  if (!Open()) return;
  Locked locked(device_);
  if (int ch = ChannelOf(handle); ch >= 0) channels_[std::size_t(ch)].playing = false;
}

bool SdlAudio::IsPlaying(int handle) const {
  if (!Open()) return false;
  Locked locked(device_);
  const int ch = ChannelOf(handle);
  return ch >= 0 && channels_[std::size_t(ch)].playing;
}

void SdlAudio::SetVolume(int handle, float volume) {
  if (!Open()) return;
  Locked locked(device_);
  if (int ch = ChannelOf(handle); ch >= 0) channels_[std::size_t(ch)].volume = MixVolume(volume);
}

}  // namespace quad::engine
