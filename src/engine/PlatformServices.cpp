// Time, preferences, remote settings, logging and the platform's services as the game calls
// them; each answers with a harmless default when no engine or no backend service is there.
#include <algorithm>
#include <cstdio>

#include "engine/EngineExtras.h"
#include "engine/EngineImpl.h"
#include "engine/Settings.h"

namespace quad {

using engine::Cur;
using engine::Impl;

// Cur() is asked again on every call and may give null, so code that runs before an engine exists
// or after it ends reads 0.0.
double Time() {
  Impl* I = Cur();
  return I ? I->time : 0.0;
}
double DeltaTime() {
  Impl* I = Cur();
  return I ? I->delta : 0.0;
}
std::uint64_t FrameCount() {
  Impl* I = Cur();
  return I ? I->frame : 0;
}

// ---- Preferences ----

std::string GetPrefString(std::string_view key, std::string_view fallback) {
  Impl* I = Cur();
  if (!I) return std::string(fallback);
  // FindString hands out a pointer into the store, so the text is copied out on return. It is null
  // for a missing key and also for one last set as an int or float: numbers are not turned into
  // text, the fallback is given.
  const std::string* stored = I->prefs->FindString(key);
  return stored ? *stored : std::string(fallback);
}
std::uint64_t NameChanges() {
  // A static counter, so it can be read without an engine. Rename raises it only when the name
  // really differs, and CreateObjects compares it with the stamp of its cached lists.
  return engine::Impl::renames;
}
std::uint64_t PrefChanges() {
  return engine::Preferences::Changes();
}
void SetPrefString(std::string_view key, std::string_view value) {
  if (Impl* I = Cur()) {
    I->prefs->Set(key, std::string(value));
    I->Event(engine::event_line::Pref(key, value));
  }
}
int GetPrefInt(std::string_view key, int fallback) {
  Impl* I = Cur();
  // The types are strict: a key last set with SetPrefFloat to 3.0 gives the fallback here, not 3.
  return I ? I->prefs->GetInt(key).value_or(fallback) : fallback;
}
void SetPrefInt(std::string_view key, int value) {
  if (Impl* I = Cur()) {
    I->prefs->Set(key, value);
    I->Event(engine::event_line::Pref(key, std::to_string(value)));
  }
}
float GetPrefFloat(std::string_view key, float fallback) {
  Impl* I = Cur();
  return I ? I->prefs->GetFloat(key).value_or(fallback) : fallback;
}
void SetPrefFloat(std::string_view key, float value) {
  if (Impl* I = Cur()) {
    I->prefs->Set(key, value);
    char text[32];
    // %g keeps six significant digits, so the event may show less than is stored: 0.1f widens to
    // 0.10000000149 and prints as 0.1. Even a text like -1.17549e-38 takes 12 characters, well
    // within the 32.
    std::snprintf(text, sizeof text, "%g", double(value));
    I->Event(engine::event_line::Pref(key, text));
  }
}
bool HasPrefKey(std::string_view key) {
  Impl* I = Cur();
  return I && I->prefs->Has(key);
}
void DeletePrefKey(std::string_view key) {
  if (Impl* I = Cur()) I->prefs->Delete(key);
}
void SavePrefs() {
  // The setters and DeletePrefKey change memory only; this is what writes the file.
  if (Impl* I = Cur()) I->prefs->Save();
}

std::string RemoteSetting(std::string_view key, std::string_view fallback) {
  Impl* I = Cur();
  if (!I) return std::string(fallback);
  // A setting stored as an empty string is returned empty; the fallback is only for a key that is
  // not there.
  auto it = I->remoteSettings.find(key);
  return it == I->remoteSettings.end() ? std::string(fallback) : it->second;
}

// ---- Services ----

void Log(std::string_view line) {
  if (Impl* I = Cur()) {
    I->Emit(line);
    return;
  }
  // The length is passed along because a string_view need not end in a null character.
  std::fprintf(stderr, "%.*s\n", int(line.size()), line.data());
}

void OpenUrl(const std::string& address) {
  Impl* I = Cur();
  if (!I) return;
  // Recorded before the opener is tried, so the event is there whether or not a platform service
  // exists.
  I->Event(engine::event_line::Open(address));
  if (I->services)
    I->services->OpenUrl(address);
  else
    I->Emit("OpenUrl: no platform opener; not opened: " + address);
}

std::string PersistentDataPath() {
  Impl* I = Cur();
  return I ? I->config.persistentDataPath : std::string();
}
std::string AppVersion() {
  Impl* I = Cur();
  return I ? I->config.appVersion : std::string();
}
std::string PackageId() {
  // Goes through Setting, so it has an answer from the built-in settings even without an engine.
  return Setting("packageId");
}
std::string StorePageAddress() {
  // Appended rather than `literal + id`, which GCC 12 at -O3 takes for an overflowing copy.
  std::string address = "market://details?id=";
  address += PackageId();
  return address;
}
bool InternetReachable() {
  Impl* I = Cur();
  // False also when there is no engine or no platform service: callers then act as if offline.
  return I && I->services && I->services->InternetReachable();
}
int ScreenWidth() {
  Impl* I = Cur();
  return I ? I->ScreenW() : engine::kReferenceWidth;
}
int ScreenHeight() {
  Impl* I = Cur();
  return I ? I->ScreenH() : engine::kReferenceHeight;
}
void SetSleepTimeoutNever() {
  Impl* I = Cur();
  if (I && I->services) I->services->SetSleepTimeoutNever();
}
std::uint64_t ScreenChanges() {
  Impl* I = Cur();
  return I ? I->ScreenStamp() : 0;
}
float ScreenLayerScale() {
  return engine::ScreenMapping::LayerScale(float(ScreenWidth()), float(ScreenHeight()));
}

std::string Setting(std::string_view key) {
  Impl* I = Cur();
  // A running engine's own settings win, with whatever SetSetting changed in them. A key found in
  // neither case gives an empty string, which a caller cannot tell from a setting stored empty.
  const engine::Settings& settings = I ? I->config.settings : engine::Settings::BuiltIn();
  return settings.Get(key).value_or(std::string());
}

float CameraOrthographicSize() {
  Impl* I = Cur();
  return I ? I->orthographicSize : 9.6f;
}
void SetCameraOrthographicSize(float size) {
  Impl* I = Cur();
  if (!I) return;
  // Written as a negation so that NaN is refused as well: it compares false with everything, and
  // size <= 0 would let it through.
  if (!(size > 0)) {
    I->Report("SetCameraOrthographicSize: the size must be positive");
    return;
  }
  I->orthographicSize = size;
  // Raised for every accepted call, even one that sets the same size again; a refused size leaves
  // it alone.
  ++I->screenStamp;
}
void Quit() {
  Impl* I = Cur();
  if (I && I->services)
    I->services->Quit();
  else if (I)
    I->Emit("Quit: no platform to quit");
}

// ---- Ads ----

namespace {

class NoBanner : public AdBanner {
 public:
  void ShowAt(AdPosition) override {}
  void Hide() override {}
};

// Never ready, and the callbacks it is given are dropped uncalled, so game code must not wait for
// a close that follows Show without asking IsReady first.
class NoInterstitial : public AdInterstitial {
 public:
  void Load(AdFormat) override {}
  bool IsReady() const override { return false; }
  void Show() override {}
  void OnVideoCompleted(std::function<void()>) override {}
  void OnClosed(std::function<void()>) override {}
};

class NoAds : public AdSdk {
 public:
  void ShowSplash(const std::optional<SplashConfig>&) override {}
  void DisableReturnAds() override {}
  // A real object rather than null, so the caller can use the banner without a test.
  std::shared_ptr<AdBanner> ShowDefaultBanner(AdPosition) override { return std::make_shared<NoBanner>(); }
  void ShowDefaultInterstitial(AdFormat) override {}
  std::shared_ptr<AdInterstitial> CreateInterstitial() override { return std::make_shared<NoInterstitial>(); }
  void BackPressed() override {}
  void SetUserConsent(const std::string&, bool, std::int64_t) override {}
};

}  // namespace

AdSdk& Ads() {
  // Built on the first call and kept until the program ends. Callers do better to ask Ads() each
  // time than to keep the reference, since the answer changes once an engine brings its own SDK.
  static NoAds none;
  Impl* I = Cur();
  return I && I->ads ? *I->ads : none;
}

}  // namespace quad

namespace quad::engine {

void SetRemoteSetting(std::string key, std::string value) {
  if (Impl* I = Cur()) I->remoteSettings[std::move(key)] = std::move(value);
}

bool SetSetting(std::string_view key, std::string value) {
  Impl* I = Cur();
  // False both when there is no engine and when the settings refuse the key or value. Only the
  // running engine's copy changes, and Setting sees it from the next call.
  return I && I->config.settings.Set(key, std::move(value));
}

void ClearRemoteSettings() {
  if (Impl* I = Cur()) I->remoteSettings.clear();
}

}  // namespace quad::engine
