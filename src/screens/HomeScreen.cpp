#include "screens/HomeScreen.h"

#include "platform/Engine.h"
#include "sound/UISoundController.h"

namespace ludo {

void HomeScreen::Awake() {
  quad::SetSleepTimeoutNever();
}

void HomeScreen::PlayClicked() {
  UISoundController::ButtonSound();
  quad::LoadScene("GameSelection");
}

const quad::OperationTable* HomeScreen::Operations() const {
  static const auto table = quad::MakeOperations<HomeScreen>({{"PlayClicked", &HomeScreen::PlayClicked}});
  return &table;
}

}  // namespace ludo
