/*
 * Runs the engine on a clock that moves only with the frames it is given, and keeps what the game
 * sends to the speakers, the platform and the ads as data. The backend hands its three recorders
 * to an engine, either its own or a borrowed one. Clicks and the back key go in through the
 * engine's own input calls, followed by one frame so that their effects can be read at once.
 */
#include "engine/headless/Headless.h"

#include <cmath>

#include "engine/EngineExtras.h"
#include "engine/UrlRules.h"

namespace quad::engine {

// ---- Audio ----

int HeadlessAudio::Play(const std::string& clipName, const std::shared_ptr<const ClipData>& clip, bool loop,
                        float volume) {
  const double now = quad::Time();
  const int id = next_++;
  played_.push_back({now, clipName, PlayingObjectName(), PlayingSourceIndex(), loop, volume, id});
  // A 0.5 s clip started at 2.0 s gets the end 2.5 and no longer counts as playing once the clock
  // reads 2.5. The clip must not be null.
  channels_[id] = Channel{now + clip->Seconds(), loop, false, volume};
  return id;
}

void HeadlessAudio::Stop(int channel) {
  if (auto it = channels_.find(channel); it != channels_.end()) it->second.stopped = true;
}

bool HeadlessAudio::IsPlaying(int channel) const {
  auto it = channels_.find(channel);
  if (it == channels_.end() || it->second.stopped) return false;
  return it->second.loop || quad::Time() < it->second.end;
}

void HeadlessAudio::SetVolume(int channel, float volume) {
  if (auto it = channels_.find(channel); it != channels_.end()) it->second.volume = volume;
}

float HeadlessAudio::Volume(int channel) const {
  auto it = channels_.find(channel);
  return it == channels_.end() ? -1.0f : it->second.volume;
}

// ---- Services ----

void HeadlessServices::OpenUrl(const std::string& address) {
  opened.push_back(address);
  // Pushed for refused addresses too, so that entry i here belongs to entry i of `opened`.
  openerGiven.push_back(CheckedOpenerAddress(address));
}

// ---- Ads ----

HeadlessAds::HeadlessAds() {
  SetRecorder([this](const std::string& line) { calls_.push_back(line); });
}

void HeadlessAds::BackPressed() {
  exitRequested_ = true;
  HouseAds::BackPressed();
}

// ---- Backend ----

HeadlessBackend::HeadlessBackend(EngineConfig config)
    : owned_(std::make_unique<Engine>(std::move(config))), engine_(owned_.get()) {
  engine_->SetAudio(&audio_);
  engine_->SetServices(&services_);
  engine_->SetAds(&ads_);
}

HeadlessBackend::HeadlessBackend(Engine& engine) : engine_(&engine) {
  engine_->SetAudio(&audio_);
  engine_->SetServices(&services_);
  engine_->SetAds(&ads_);
}

HeadlessBackend::~HeadlessBackend() {
  // `owned_` is declared before the recorders, so left to the implicit member destruction the
  // engine would go last, after the recorders it points to.
  if (owned_) {
    owned_.reset();  // objects go first, while the recorders still exist
    return;
  }
  // A borrowed engine lives on, so it must let go of pointers into this object.
  engine_->SetAudio(nullptr);
  engine_->SetServices(nullptr);
  engine_->SetAds(nullptr);
}

void HeadlessBackend::Step(double dt) {
  engine_->Frame(dt);
}

void HeadlessBackend::Advance(double seconds, double dt) {
  // Written as a negation so that NaN is refused as well; a zero step would never reach the
  // target.
  if (!(dt > 0) || !std::isfinite(seconds)) {
    quad::Log("HeadlessBackend::Advance: needs a frame time > 0 and a finite duration");
    return;
  }
  // The 1e-9 absorbs rounding: ten steps of 0.1 add up to 0.9999999999999999, which without it
  // would cost an eleventh frame for one second.
  const double target = quad::Time() + seconds;
  while (quad::Time() + 1e-9 < target) engine_->Frame(dt);
}

bool HeadlessBackend::RunUntil(const std::function<bool()>& done, double maxSeconds, double dt) {
  if (!(dt > 0) || !std::isfinite(maxSeconds)) {
    quad::Log("HeadlessBackend::RunUntil: needs a frame time > 0 and a finite limit");
    return false;
  }
  const double limit = quad::Time() + maxSeconds;
  while (!done()) {
    // The predicate comes first, so it is still asked after the last frame, and a limit of 0 asks
    // once without stepping.
    if (quad::Time() + 1e-9 >= limit) return false;
    engine_->Frame(dt);
  }
  return true;
}

bool HeadlessBackend::Click(std::string_view nameOrPath) {
  Object o = quad::Find(nameOrPath);
  if (!o) {
    quad::Log("HeadlessBackend::Click: no active object '" + std::string(nameOrPath) + "'");
    return false;
  }
  return Click(o);
}

bool HeadlessBackend::Click(Object object) {
  const std::optional<Vec2> at = engine_->ClickPoint(object);
  if (!at) {
    quad::Log("HeadlessBackend::Click: '" + object.Name() + "' has no click area");
    return false;
  }
  engine_->PointerDown(*at);
  engine_->PointerUp(*at);
  engine_->Frame(frameTime_);
  // Differs from `object` when something else took the click, for instance an object lying on top.
  return LastClickTarget() == object;
}

void HeadlessBackend::PressBack() {
  engine_->PressBack();
  engine_->Frame(frameTime_);
}

// Channels, their ids and the quit and exit flags stay, so a sound still playing can be queried
// afterwards.
void HeadlessBackend::ClearRecordings() {
  audio_.Clear();
  services_.opened.clear();
  services_.openerGiven.clear();
  services_.sleepTimeoutNeverCalls = 0;
  ads_.Clear();
}

}  // namespace quad::engine
