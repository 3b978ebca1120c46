#include "sound/UISoundController.h"

#include "sound/SoundSettings.h"

namespace ludo {

void UISoundController::ButtonSound() {
  if (EffectsTurnedOff()) return;
  audioSource.PlayOneShot(buttonClip);
}

void UISoundController::PlaySwapSound() {
  if (EffectsTurnedOff()) return;
  audioSource.PlayOneShot(swapClip);
}

// The star clicks, the rating answer and the exit pop-up's cancel make no sound of their own.
void UISoundController::PlayButtonSound() {}

void UISoundController::SettingsSound() {}

void UISoundController::Awake() {
  if (instance && instance != this) {
    quad::Destroy(GameObject());
    return;
  }
  instance = this;
}

void UISoundController::Start() {
  if (instance != this) return;
  audioSource = {GameObject(), 1};
  buttonClip = LoadClip("click_v1");
}

void UISoundController::OnDestroy() {
  if (instance != this) return;
  instance = nullptr;
  audioSource = {};
}

}  // namespace ludo
