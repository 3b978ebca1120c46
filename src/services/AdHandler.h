// The app's one gateway to the advertising SDK, kept across scenes. The first run asks for
// consent and requests no ad until it is answered; later runs show the splash and the banner and
// preload a rewarded video. Other screens ask it for an interstitial, the exit ad and a reward.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/Ads.h"
#include "platform/Component.h"

namespace ludo {

class AdHandler : public quad::Component {
 public:
  // Set by the scene.
  bool showSplashAd = true;
  bool showReturnAd = true;
  bool customSplashAd = false;
  std::string splashTheme;
  std::string splashOrientation;
  std::string splashAppName;
  quad::Object GDPRConsentPanel;
  quad::Object NoAdPanel;

  static inline AdHandler* Instance = nullptr;

  void ShowInterstitialAd();
  void ShowExitAd();
  void ShowRewardAd();
  void ShowRewardedVideoAd(std::function<void()> callback);
  void LoadRewardedVideoAd();
  void ShowGDPRPanel();
  void GDPRConsent(bool consent);
  void ToggleBannerAd(bool state);
  void LoadAds();
  void HideNoAdPanel();  // the no-ad panel's button

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  bool KeptAcrossScenes() const override { return true; }
  const quad::OperationTable* Operations() const override;

  // The consent's time stamp: whole milliseconds since 1970-01-01 00:00 UTC, truncated toward zero.
  static std::int64_t ConsentTimestamp(double millisecondsSinceEpoch);

 private:
  void ShowSplashAd();
  void ShowBannerAd();
  void ShowRewardedInterstitialAd(std::function<void()> callback);
  bool HasNetworkAccess();

  std::shared_ptr<quad::AdBanner> bannerAd;
  std::shared_ptr<quad::AdInterstitial> rewardedVideoAd;
  std::shared_ptr<quad::AdInterstitial> rewardedInterstitialAd;
  bool kept_ = false;  // this copy is Instance; a second copy does nothing
};

}  // namespace ludo
