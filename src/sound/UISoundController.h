// The click of buttons on every screen. One copy is kept for the run; a second copy (its scene
// entered again) removes its object. Its object needs two audio sources: the clicks play on the
// second.
#pragma once

#include <string>

#include "platform/Component.h"
#include "sound/AudioSourceRef.h"

namespace ludo {

class UISoundController : public quad::Component {
 public:
  static inline UISoundController* instance = nullptr;
  static inline std::string buttonClip;  // "click_v1", loaded when the kept copy starts
  static inline std::string swapClip;    // these three have no sound of their own
  static inline std::string playClip;
  static inline std::string settingsClip;
  static inline AudioSourceRef audioSource;

  // The click, unless effects are turned off.
  static void ButtonSound();
  // Same test as the click, then the swap sound, which the game has none of.
  static void PlaySwapSound();
  // Silent, whatever the setting.
  static void PlayButtonSound();
  static void SettingsSound();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  bool KeptAcrossScenes() const override { return true; }
};

}  // namespace ludo
