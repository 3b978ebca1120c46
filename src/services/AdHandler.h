// The gateway to the advertising SDK; one copy is kept for the run. Does nothing for now: the
// ads and the consent panel come with the online services.
#pragma once

#include "platform/Component.h"

namespace ludo {

class AdHandler : public quad::Component {
 public:
  static inline AdHandler* Instance = nullptr;
  // Interstitials asked for in this run; what becomes of them comes with the online services.
  static inline int interstitialRequests = 0;

  void ShowInterstitialAd() { ++interstitialRequests; }
  void ShowExitAd() {}

  void Awake() override;
  void OnDestroy() override;
  bool KeptAcrossScenes() const override { return true; }
};

}  // namespace ludo
