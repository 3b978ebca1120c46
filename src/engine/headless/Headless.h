// The headless backend: the engine with a virtual clock that the caller steps, sounds, opened
// addresses and ad calls recorded, and clicks sent by object name through the real hit test.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "engine/ads/HouseAds.h"

namespace quad::engine {

struct PlayedSound {
  double time = 0;
  std::string clip;
  std::string object;  // the object whose audio source played it
  int source = -1;     // that source's place among the object's sources (0 the first)
  bool loop = false;
  float volume = 1;  // as it started (0 when muted)
  int channel = 0;   // for Volume and IsPlaying later on
};

// Records every Play; a channel plays for the clip's length (for ever when looping) or until stopped.
class HeadlessAudio : public AudioOut {
 public:
  int Play(const std::string& clipName, const std::shared_ptr<const ClipData>& clip, bool loop,
           float volume) override;
  void Stop(int channel) override;
  bool IsPlaying(int channel) const override;
  void SetVolume(int channel, float volume) override;

  const std::vector<PlayedSound>& Played() const { return played_; }
  float Volume(int channel) const;  // -1 for an unknown channel
  void Clear() { played_.clear(); }

 private:
  struct Channel {
    double end = 0;  // virtual time at which it stops; ignored while looping
    bool loop = false;
    bool stopped = false;
    float volume = 1;
  };
  std::vector<PlayedSound> played_;
  std::map<int, Channel> channels_;
  int next_ = 1;
};

// Records what the game asks of the platform. The internet is unreachable unless a test says
// otherwise (SetInternetReachable), so no test depends on the machine's network.
class HeadlessServices : public Services {
 public:
  void OpenUrl(const std::string& address) override;
  bool InternetReachable() override { return internet; }
  int ScreenWidth() override { return width; }
  int ScreenHeight() override { return height; }
  bool ReportsScreenChanges() const override { return true; }  // see SetScreenSize
  void SetSleepTimeoutNever() override { ++sleepTimeoutNeverCalls; }
  void Quit() override { quitRequested = true; }

  std::vector<std::string> opened;  // exactly as the game handed them over
  // For each opened address, what the desktop's opener would have been given; none when the
  // opener's rules refuse it (then one log line, as in the window).
  std::vector<std::optional<std::string>> openerGiven;
  bool internet = false;
  int sleepTimeoutNeverCalls = 0;
  int width = 1080;
  int height = 1920;
  bool quitRequested = false;
};

// The house-ad provider, with every call recorded as a readable line ("ShowDefaultInterstitial
// Automatic", "Interstitial.Show", ...). Readiness is the provider's own: an ad is ready a moment
// after its load, and only while the (headless) internet is reachable. A test completes or closes
// the ad on screen with CompleteShown and CloseShown, or clicks "HouseAdClose".
class HeadlessAds : public HouseAds {
 public:
  HeadlessAds();
  const std::vector<std::string>& Calls() const { return calls_; }
  void Clear() { calls_.clear(); }
  bool ExitRequested() const { return exitRequested_; }  // BackPressed ends the app
  void BackPressed() override;

 private:
  std::vector<std::string> calls_;
  bool exitRequested_ = false;
};

class HeadlessBackend {
 public:
  explicit HeadlessBackend(EngineConfig config = {});  // owns a new engine
  explicit HeadlessBackend(Engine& engine);            // drives an engine made elsewhere
  ~HeadlessBackend();
  HeadlessBackend(const HeadlessBackend&) = delete;
  HeadlessBackend& operator=(const HeadlessBackend&) = delete;

  Engine& GetEngine() { return *engine_; }
  void Start(std::string_view scene) { engine_->Start(scene); }

  // The screen in pixels (default 1080x1920); the next frame sees the new size.
  void SetScreenSize(int width, int height) {
    services_.width = width;
    services_.height = height;
    engine_->ScreenChanged();
  }

  // The frame time that Click and PressBack step by (default 1/60 s).
  void SetFrameTime(double dt) { frameTime_ = dt; }
  double FrameTime() const { return frameTime_; }

  void Step(double dt);
  void Step() { Step(frameTime_); }
  // Then as many quiet frames of the frame time as may run together (Engine::Coast); how many.
  int Coast(int maxFrames) { return engine_->Coast(frameTime_, maxFrames); }
  // Steps whole frames of dt until the clock has moved on by `seconds` (the last frame may pass it).
  void Advance(double seconds, double dt);
  void Advance(double seconds) { Advance(seconds, frameTime_); }
  // Steps frames of dt until the predicate holds (checked before each frame) or maxSeconds have
  // passed; true when it holds.
  bool RunUntil(const std::function<bool()>& done, double maxSeconds, double dt);
  bool RunUntil(const std::function<bool()>& done, double maxSeconds) {
    return RunUntil(done, maxSeconds, frameTime_);
  }

  // Clicks the active object with this name or path at its click point, through the hit test, and
  // runs one frame. True when the hit test in that frame picked that object. False (and a log line) when no
  // such active object or click area exists; then no frame runs.
  bool Click(std::string_view nameOrPath);
  bool Click(Object object);
  // The back key, then one frame.
  void PressBack();

  HeadlessAudio& Audio() { return audio_; }
  HeadlessServices& Platform() { return services_; }
  HeadlessAds& AdCalls() { return ads_; }
  const std::vector<PlayedSound>& Sounds() const { return audio_.Played(); }
  const std::vector<std::string>& OpenedAddresses() const { return services_.opened; }
  void SetInternetReachable(bool reachable) { services_.internet = reachable; }
  bool SleepTimeoutNeverAsked() const { return services_.sleepTimeoutNeverCalls > 0; }
  const std::vector<std::string>& AdLog() const { return ads_.Calls(); }
  void ClearRecordings();

 private:
  std::unique_ptr<Engine> owned_;
  Engine* engine_;
  HeadlessAudio audio_;
  HeadlessServices services_;
  HeadlessAds ads_;
  double frameTime_ = 1.0 / 60;
};

}  // namespace quad::engine
