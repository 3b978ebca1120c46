/*
 * Keeps one ad handler and ties the loading of ads to the consent answer: Start loads them when an
 * answer is stored, otherwise it shows the consent panel and GDPRConsent loads them. A rewarded
 * request goes from the network test to the preloaded video, then to a full-screen ad, then to the
 * no-ad panel. The completion and closing handlers run the caller's callback and load a new video
 * for the next request.
 */
#include "services/AdHandler.h"

#include <chrono>
#include <cmath>

#include "platform/Engine.h"

namespace ludo {
namespace {
constexpr const char* kConsentShownKey = "GDPRConsentShown";
constexpr const char* kConsentType = "pas";
}  // namespace

void AdHandler::Awake() {
  if (Instance && Instance != this) {
    quad::Destroy(GameObject());
    return;
  }
  Instance = this;
  // Set on the surviving copy only; Start tests it, so a duplicate makes no ad calls if its Start
  // still runs.
  kept_ = true;
}

void AdHandler::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void AdHandler::Start() {
  if (!kept_) return;
  if (GDPRConsentPanel) GDPRConsentPanel.SetActive(false);
  if (NoAdPanel) NoAdPanel.SetActive(false);
  // Either answer, yes or no, stores this key, so the question comes up at start only until it is
  // answered.
  if (!quad::HasPrefKey(kConsentShownKey)) {
    ShowGDPRPanel();
    return;
  }
  if (showSplashAd) ShowSplashAd();
  if (!showReturnAd) quad::Ads().DisableReturnAds();
  LoadAds();
}

void AdHandler::ShowSplashAd() {
  if (customSplashAd)
    quad::Ads().ShowSplash(quad::SplashConfig{splashTheme, splashOrientation, splashAppName});
  else
    quad::Ads().ShowSplash(std::nullopt);
}

void AdHandler::ShowBannerAd() {
  bannerAd = quad::Ads().ShowDefaultBanner(quad::AdPosition::Bottom);
}

void AdHandler::ToggleBannerAd(bool state) {
  // There is nothing to show or hide until ShowBannerAd has made the banner.
  if (!bannerAd) return;
  if (state)
    bannerAd->ShowAt(quad::AdPosition::Bottom);
  else
    bannerAd->Hide();
}

void AdHandler::LoadAds() {
  ShowBannerAd();
  LoadRewardedVideoAd();
}

void AdHandler::ShowInterstitialAd() {
  quad::Ads().ShowDefaultInterstitial(quad::AdFormat::Automatic);
}

void AdHandler::ShowExitAd() {
  quad::Ads().BackPressed();
}

void AdHandler::ShowRewardAd() {
  ShowRewardedVideoAd(nullptr);
}

void AdHandler::LoadRewardedVideoAd() {
  rewardedVideoAd = quad::Ads().CreateInterstitial();
  rewardedVideoAd->Load(quad::AdFormat::RewardedVideo);
}

// Opens the no-ad panel itself on failure, so a caller only has to stop.
bool AdHandler::HasNetworkAccess() {
  if (quad::InternetReachable()) return true;
  if (NoAdPanel) NoAdPanel.SetActive(true);
  return false;
}

void AdHandler::ShowRewardedVideoAd(std::function<void()> callback) {
  // Offline, the request ends here without running the callback.
  if (!HasNetworkAccess()) return;
  if (!rewardedVideoAd) LoadRewardedVideoAd();  // before consent nothing was loaded yet
  // Registered before the readiness test: every call adds one more handler to this video.
  rewardedVideoAd->OnVideoCompleted([callback] {
    // ShowRewardAd passes no callback, and calling an empty std::function throws.
    if (callback) callback();
    // Goes through Instance and not the member directly: a handler that runs after the component
    // is destroyed finds null and loads nothing.
    if (Instance) Instance->LoadRewardedVideoAd();
  });
  if (rewardedVideoAd->IsReady())
    rewardedVideoAd->Show();
  else
    ShowRewardedInterstitialAd(callback);
}

void AdHandler::ShowRewardedInterstitialAd(std::function<void()> callback) {
  rewardedInterstitialAd = quad::Ads().CreateInterstitial();
  rewardedInterstitialAd->Load(quad::AdFormat::FullScreen);
  // The fallback grants the reward on closing, watched or not.
  rewardedInterstitialAd->OnClosed([callback] {
    if (callback) callback();
    if (Instance) Instance->LoadRewardedVideoAd();
  });
  // If this ad is not ready either, the player sees the panel in place of an ad.
  if (rewardedInterstitialAd->IsReady())
    rewardedInterstitialAd->Show();
  else if (NoAdPanel)
    NoAdPanel.SetActive(true);
}

void AdHandler::ShowGDPRPanel() {
  if (GDPRConsentPanel) GDPRConsentPanel.SetActive(true);
}

// Cuts the fraction off toward zero: 1500.75 becomes 1500.
std::int64_t AdHandler::ConsentTimestamp(double millisecondsSinceEpoch) {
  return std::int64_t(std::trunc(millisecondsSinceEpoch));
}

void AdHandler::GDPRConsent(bool consent) {
  using namespace std::chrono;
  const double ms = duration<double, std::milli>(system_clock::now().time_since_epoch()).count();
  // Passed on before LoadAds, so the ads requested below come after the answer.
  quad::Ads().SetUserConsent(kConsentType, consent, ConsentTimestamp(ms));
  quad::SetPrefInt(kConsentShownKey, 1);  // saved later by the store itself
  if (GDPRConsentPanel) GDPRConsentPanel.SetActive(false);
  LoadAds();
}

void AdHandler::HideNoAdPanel() {
  if (NoAdPanel) NoAdPanel.SetActive(false);
}

const quad::OperationTable* AdHandler::Operations() const {
  static const auto table = quad::MakeOperations<AdHandler>({
      {"ShowRewardAd", &AdHandler::ShowRewardAd},
      {"ShowGDPRPanel", &AdHandler::ShowGDPRPanel},
      {"GDPRConsent", &AdHandler::GDPRConsent},
      {"ToggleBannerAd", &AdHandler::ToggleBannerAd},
      {"LoadAds", &AdHandler::LoadAds},
      {"HideNoAdPanel", &AdHandler::HideNoAdPanel},
  });
  return &table;
}

}  // namespace ludo
