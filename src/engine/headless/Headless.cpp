#include "engine/headless/Headless.h"

#include <cmath>

#include "engine/EngineExtras.h"
#include "engine/UrlRules.h"

namespace quad::engine {

// ---- Audio ----

int HeadlessAudio::Play(const std::string& clipName, const ClipData& clip, bool loop, float volume) {
  const double now = quad::Time();
  const int id = next_++;
  played_.push_back({now, clipName, PlayingObjectName(), PlayingSourceIndex(), loop, volume, id});
  channels_[id] = Channel{now + clip.Seconds(), loop, false, volume};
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
  openerGiven.push_back(CheckedOpenerAddress(address));
}

// ---- Ads ----

std::string ToString(AdPosition position) {
  return position == AdPosition::Top ? "Top" : "Bottom";
}

std::string ToString(AdFormat format) {
  switch (format) {
    case AdFormat::Automatic:
      return "Automatic";
    case AdFormat::RewardedVideo:
      return "RewardedVideo";
    case AdFormat::FullScreen:
      return "FullScreen";
  }
  return "Unknown";
}

namespace {

using Record = HeadlessAds::Record;

class RecordedBanner : public AdBanner {
 public:
  explicit RecordedBanner(std::shared_ptr<Record> record) : record_(std::move(record)) {}
  void ShowAt(AdPosition position) override {
    record_->calls.push_back("Banner.ShowAt " + ToString(position));
  }
  void Hide() override { record_->calls.push_back("Banner.Hide"); }

 private:
  std::shared_ptr<Record> record_;
};

class RecordedInterstitial : public AdInterstitial {
 public:
  explicit RecordedInterstitial(std::shared_ptr<Record> record) : record_(std::move(record)) {}
  void Load(AdFormat format) override { record_->calls.push_back("Interstitial.Load " + ToString(format)); }
  bool IsReady() const override { return record_->ready; }
  void Show() override {
    record_->calls.push_back("Interstitial.Show");
    if (!record_->ready) return;
    // Copies: a handler may replace the handlers.
    auto completed = completed_;
    auto closed = closed_;
    if (completed) completed();
    if (closed) closed();
  }
  void OnVideoCompleted(std::function<void()> handler) override { completed_ = std::move(handler); }
  void OnClosed(std::function<void()> handler) override { closed_ = std::move(handler); }

 private:
  std::shared_ptr<Record> record_;
  std::function<void()> completed_;
  std::function<void()> closed_;
};

}  // namespace

void HeadlessAds::ShowSplash(const std::optional<SplashConfig>& config) {
  shared_->calls.push_back(config ? "ShowSplash " + config->theme + " " + config->orientation + " " +
                                        config->appName
                                  : std::string("ShowSplash"));
}
void HeadlessAds::DisableReturnAds() {
  shared_->calls.push_back("DisableReturnAds");
}
std::shared_ptr<AdBanner> HeadlessAds::ShowDefaultBanner(AdPosition position) {
  shared_->calls.push_back("ShowDefaultBanner " + ToString(position));
  return std::make_shared<RecordedBanner>(shared_);
}
void HeadlessAds::ShowDefaultInterstitial(AdFormat format) {
  shared_->calls.push_back("ShowDefaultInterstitial " + ToString(format));
}
std::shared_ptr<AdInterstitial> HeadlessAds::CreateInterstitial() {
  shared_->calls.push_back("CreateInterstitial");
  return std::make_shared<RecordedInterstitial>(shared_);
}
void HeadlessAds::BackPressed() {
  shared_->calls.push_back("BackPressed");
  exitRequested_ = true;
}
void HeadlessAds::SetUserConsent(const std::string& type, bool granted, std::int64_t timestampMs) {
  shared_->calls.push_back("SetUserConsent " + type + " " + (granted ? "true" : "false") + " " +
                           std::to_string(timestampMs));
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
  if (owned_) {
    owned_.reset();  // objects go first, while the recorders still exist
    return;
  }
  engine_->SetAudio(nullptr);
  engine_->SetServices(nullptr);
  engine_->SetAds(nullptr);
}

void HeadlessBackend::Step(double dt) {
  engine_->Frame(dt);
}

void HeadlessBackend::Advance(double seconds, double dt) {
  if (!(dt > 0) || !std::isfinite(seconds)) {
    quad::Log("HeadlessBackend::Advance: needs a frame time > 0 and a finite duration");
    return;
  }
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
  return LastClickTarget() == object;
}

void HeadlessBackend::PressBack() {
  engine_->PressBack();
  engine_->Frame(frameTime_);
}

void HeadlessBackend::ClearRecordings() {
  audio_.Clear();
  services_.opened.clear();
  services_.openerGiven.clear();
  services_.sleepTimeoutNeverCalls = 0;
  ads_.Clear();
}

}  // namespace quad::engine
