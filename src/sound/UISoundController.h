// The click of buttons on every screen; one copy is kept for the run. Silent for now: the clips
// and the sound settings come with the sound of the game.
#pragma once

#include "platform/Component.h"

namespace ludo {

class UISoundController : public quad::Component {
 public:
  static inline UISoundController* instance = nullptr;

  static void ButtonSound();
  static void PlayButtonSound();

  void Awake() override;
  void OnDestroy() override;
  bool KeptAcrossScenes() const override { return true; }
};

}  // namespace ludo
