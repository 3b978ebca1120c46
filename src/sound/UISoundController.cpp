#include "sound/UISoundController.h"

namespace ludo {

void UISoundController::ButtonSound() {}

void UISoundController::PlayButtonSound() {}

void UISoundController::Awake() {
  instance = this;
}

void UISoundController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

}  // namespace ludo
