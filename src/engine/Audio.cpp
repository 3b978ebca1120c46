// Audio sources: clips by name, played through the backend's AudioOut (silent when there is none).
#include "engine/EngineExtras.h"
#include "engine/EngineImpl.h"

namespace quad {

using engine::Cur;
using engine::Impl;
using engine::ObjectRecord;

namespace {

// Plays a registered clip for the source's object; -1 when nothing plays.
int PlayClip(Impl& I, std::uint64_t owner, const std::string& clipName, bool loop, float volume) {
  ObjectRecord* r = I.Resolve(owner);
  if (!r) return -1;  // a source on no object (a scratch one) makes no sound
  if (clipName.empty()) {
    I.Report("Audio: a source on '" + r->name + "' has no clip to play");
    return -1;
  }
  auto it = I.clips.find(clipName);
  if (it == I.clips.end()) {
    I.Report("Audio: no clip named '" + clipName + "' (played on '" + r->name + "')");
    return -1;
  }
  I.Event(engine::event_line::Sound(clipName, r->name));
  if (!I.audio) return -1;
  I.soundOwner = owner;
  const int channel = I.audio->Play(clipName, it->second, loop, volume);
  I.soundOwner = 0;
  return channel;
}

}  // namespace

void AudioSource::Play() {
  Impl* I = Cur();
  if (!I) return;
  if (channel_ >= 0 && I->audio) I->audio->Stop(channel_);  // starts over from the beginning
  channel_ = PlayClip(*I, owner_, clip, loop, mute ? 0.0f : volume);
}

void AudioSource::PlayOneShot(const std::string& otherClip) {
  if (Impl* I = Cur()) PlayClip(*I, owner_, otherClip, false, mute ? 0.0f : volume);
}

void AudioSource::Stop() {
  Impl* I = Cur();
  if (I && I->audio && channel_ >= 0) I->audio->Stop(channel_);
  channel_ = -1;
}

bool AudioSource::IsPlaying() const {
  Impl* I = Cur();
  return I && I->audio && channel_ >= 0 && I->audio->IsPlaying(channel_);
}

void AudioSource::SetMute(bool m) {
  mute = m;
  Impl* I = Cur();
  if (I && I->audio && channel_ >= 0) I->audio->SetVolume(channel_, mute ? 0.0f : volume);
}

void AudioSource::SetVolume(float v) {
  volume = v;
  Impl* I = Cur();
  if (I && I->audio && channel_ >= 0) I->audio->SetVolume(channel_, mute ? 0.0f : volume);
}

void RegisterClip(std::string name, ClipData clip) {
  if (Impl* I = Cur()) I->clips[std::move(name)] = std::move(clip);
}

bool HasClip(std::string_view name) {
  Impl* I = Cur();
  return I && I->clips.find(name) != I->clips.end();
}

}  // namespace quad

namespace quad::engine {

std::string PlayingObjectName() {
  Impl* I = Cur();
  if (!I || I->soundOwner == 0) return {};
  ObjectRecord* r = I->Resolve(I->soundOwner);
  return r ? r->name : std::string();
}

}  // namespace quad::engine
