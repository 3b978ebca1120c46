// Audio sources: clips by name, played through the backend's AudioOut (silent when there is none).
// A source owns its clip's channel and the channels of its one-shots, so stopping, muting or
// changing the volume of a source reaches everything it is playing.
#include <algorithm>

#include "engine/EngineExtras.h"
#include "engine/EngineImpl.h"

namespace quad {

using engine::ClipEntry;
using engine::Cur;
using engine::Impl;
using engine::ObjectRecord;

namespace {

// The source's place among its object's sources, for the recording; -1 when it is not there.
int SourceIndex(const ObjectRecord& r, const AudioSource* source) {
  for (std::size_t i = 0; i < r.audio.size(); ++i)
    if (&r.audio[i] == source) return int(i);
  return -1;
}

// Plays a registered clip for the source's object; -1 when nothing plays.
int PlayClip(Impl& I, const AudioSource* source, std::uint64_t owner, const std::string& clipName, bool loop,
             float volume) {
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
  if (I.Logging()) I.Event(engine::event_line::Sound(clipName, r->name));  // the line is made only for a log
  if (!I.audio) return -1;
  I.soundOwner = owner;
  I.soundSource = SourceIndex(*r, source);
  ClipEntry& entry = it->second;
  if (!entry.clip && entry.make) entry.clip = entry.make();
  if (!entry.clip) return -1;
  const int channel = I.audio->Play(clipName, entry.clip, loop, volume);
  I.soundOwner = 0;
  I.soundSource = -1;
  return channel;
}

float Heard(const AudioSource& s) {
  return s.mute ? 0.0f : s.volume;
}

}  // namespace

void AudioSource::Play() {
  Impl* I = Cur();
  if (!I) return;
  if (channel_ >= 0 && I->audio) I->audio->Stop(channel_);  // starts over from the beginning
  channel_ = PlayClip(*I, this, owner_, clip, loop, Heard(*this));
}

void AudioSource::PlayOneShot(const std::string& otherClip) {
  Impl* I = Cur();
  if (!I) return;
  if (I->audio) std::erase_if(shots_, [I](int ch) { return !I->audio->IsPlaying(ch); });
  const int channel = PlayClip(*I, this, owner_, otherClip, false, Heard(*this));
  if (channel >= 0) shots_.push_back(channel);
}

void AudioSource::Stop() {
  Impl* I = Cur();
  if (I && I->audio) {
    if (channel_ >= 0) I->audio->Stop(channel_);
    for (int ch : shots_) I->audio->Stop(ch);
  }
  channel_ = -1;
  shots_.clear();
}

bool AudioSource::IsPlaying() const {
  Impl* I = Cur();
  if (!I || !I->audio) return false;
  if (channel_ >= 0 && I->audio->IsPlaying(channel_)) return true;
  return std::any_of(shots_.begin(), shots_.end(), [I](int ch) { return I->audio->IsPlaying(ch); });
}

void AudioSource::SetMute(bool m) {
  mute = m;
  SetVolume(volume);
}

void AudioSource::SetVolume(float v) {
  volume = v;
  Impl* I = Cur();
  if (!I || !I->audio) return;
  if (channel_ >= 0) I->audio->SetVolume(channel_, Heard(*this));
  for (int ch : shots_) I->audio->SetVolume(ch, Heard(*this));
}

void RegisterClip(std::string name, ClipData clip) {
  if (Impl* I = Cur()) I->clips[std::move(name)] = {std::make_shared<const ClipData>(std::move(clip)), {}};
}

void RegisterClipMaker(std::string name, ClipMaker make) {
  if (Impl* I = Cur()) I->clips[std::move(name)] = {nullptr, std::move(make)};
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

int PlayingSourceIndex() {
  Impl* I = Cur();
  return I && I->soundOwner != 0 ? I->soundSource : -1;
}

}  // namespace quad::engine
