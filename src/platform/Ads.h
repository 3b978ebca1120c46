// The advertising SDK: one process-wide instance.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quad {

enum class AdPosition { Bottom, Top };
enum class AdFormat { Automatic, RewardedVideo, FullScreen };

struct SplashConfig {
  std::string theme;
  std::string orientation;
  std::string appName;
};

// A house ad the provider may show: a title, a line under it and, optionally, a registered image.
struct HouseAd {
  std::string title;
  std::string line;
  std::string image;
};

class AdBanner {
 public:
  virtual ~AdBanner() = default;
  virtual void ShowAt(AdPosition position) = 0;
  virtual void Hide() = 0;
};

class AdInterstitial {
 public:
  virtual ~AdInterstitial() = default;
  virtual void Load(AdFormat format) = 0;
  virtual bool IsReady() const = 0;
  virtual void Show() = 0;
  virtual void OnVideoCompleted(std::function<void()> handler) = 0;
  virtual void OnClosed(std::function<void()> handler) = 0;
};

class AdSdk {
 public:
  virtual ~AdSdk() = default;
  virtual void ShowSplash(const std::optional<SplashConfig>& config) = 0;
  virtual void DisableReturnAds() = 0;
  virtual std::shared_ptr<AdBanner> ShowDefaultBanner(AdPosition position) = 0;
  virtual void ShowDefaultInterstitial(AdFormat format) = 0;
  virtual std::shared_ptr<AdInterstitial> CreateInterstitial() = 0;
  virtual void BackPressed() = 0;  // shows the exit ad and ends the app
  virtual void SetUserConsent(const std::string& type, bool granted, std::int64_t timestampMs) = 0;

  // Screen units (100 pixels of the 1080x1920 reference) that the banner covers at the bottom
  // edge now; 0 while no banner is on screen.
  virtual float BannerHeight() const { return 0; }
  // Adds an ad to those the provider shows in turn; one with the same title is replaced.
  virtual void AddHouseAd(const HouseAd&) {}
};

// The SDK of the running backend.
AdSdk& Ads();

// What the bottom banner reserves: screens keep their controls and the board above this height.
inline float BannerReservedHeight() {
  return Ads().BannerHeight();
}

}  // namespace quad
