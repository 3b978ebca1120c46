// The game's own advertising provider: house ads for the game and the publisher's other apps,
// drawn on the screen layer above everything, each marked "Ad". It needs no ad network and
// collects nothing, yet behaves like one: an ad loads for a moment and only while the internet is
// reachable, so "is ready" is false until then and false offline. The consent answer is kept in
// a small file of its own in the per-user data folder.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Ads.h"

namespace quad::engine {

struct HouseAdTimes {
  double load = 1.0;    // from a load to "ready"
  double splash = 3.0;  // the splash's longest stay
  double reward = 5.0;  // the rewarded video's countdown
  double exit = 2.5;    // the exit ad's stay before the app ends
};

// What stands on the screen now.
enum class ShownAd { None, Splash, Interstitial, RewardedVideo, FullScreen, Exit };
std::string ToString(ShownAd ad);
std::string ToString(AdPosition position);
std::string ToString(AdFormat format);

// The consent file's name in the persistent data folder.
inline constexpr const char* kConsentFileName = "ad_consent.conf";

class HouseAds : public AdSdk {
 public:
  explicit HouseAds(HouseAdTimes times = {});
  ~HouseAds() override;

  void ShowSplash(const std::optional<SplashConfig>& config) override;
  void DisableReturnAds() override;
  std::shared_ptr<AdBanner> ShowDefaultBanner(AdPosition position) override;
  void ShowDefaultInterstitial(AdFormat format) override;
  std::shared_ptr<AdInterstitial> CreateInterstitial() override;
  void BackPressed() override;
  void SetUserConsent(const std::string& type, bool granted, std::int64_t timestampMs) override;
  float BannerHeight() const override;
  void AddHouseAd(const HouseAd& ad) override;

  ShownAd Shown() const;
  bool BannerShown() const;
  // As if the player watched the rewarded video to its end, or pressed its close (or skip) button.
  void CompleteShown();
  void CloseShown();

  struct Core;

 protected:
  // Every call of the SDK and of its handles, as one readable line ("Interstitial.Show", ...).
  void SetRecorder(std::function<void(const std::string&)> record);

 private:
  std::shared_ptr<Core> core_;
};

}  // namespace quad::engine
