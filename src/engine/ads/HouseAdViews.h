// The house ads as scene objects on the screen layer, kept across scenes and drawn above
// everything else: the bottom banner and one full-screen ad at a time. A driver object gives the
// provider a call every frame and receives the close button's click.
#pragma once

#include <functional>
#include <string>

#include "platform/Ads.h"
#include "platform/Object.h"

namespace quad::engine {

class HouseAdViews {
 public:
  static constexpr float kBannerHeight = 1.6f;  // screen units
  static constexpr int kBannerOrder = 5000;
  static constexpr int kFullScreenOrder = 6000;

  // Creates the driver once per engine; `tick` runs every frame, `close` on the close button.
  void EnsureDriver(std::function<void()> tick, std::function<void()> close);
  void ShowBanner(bool visible, const HouseAd& ad);
  bool BannerVisible() const;
  // `name` says which kind of ad it is ("HouseAdInterstitial", "HouseAdExit", ...).
  void ShowFullScreen(const std::string& name, const HouseAd& ad, const std::string& closeText);
  void SetStatus(const std::string& text);
  void HideFullScreen();
  // The provider goes: the driver stops calling it.
  void Release();

 private:
  Object driver_, banner_, full_, status_;
  std::string bannerTitle_;
};

}  // namespace quad::engine
