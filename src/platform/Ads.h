// The advertising SDK: one process-wide instance.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace quad {

enum class AdPosition { Bottom, Top };
enum class AdFormat { Automatic, RewardedVideo, FullScreen };

struct SplashConfig {
  std::string theme;
  std::string orientation;
  std::string appName;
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
};

// The SDK of the running backend.
AdSdk& Ads();

}  // namespace quad
