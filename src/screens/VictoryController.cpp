#include "screens/VictoryController.h"

#include "platform/Engine.h"
#include "screens/TransitionManager.h"
#include "services/AdHandler.h"
#include "turn/GameController.h"

namespace ludo {
namespace {
constexpr int kGameSelectionIndex = 1;
constexpr int kGamePlayIndex = 2;

void LoadThroughOverlay(int index) {
  if (TransitionManager::instance)
    TransitionManager::instance->LoadNextScene(index);
  else
    quad::LoadScene(index);
}
}  // namespace

std::string VictoryController::ResultText() {
  const auto& order = GameController::GetQuickWinners();
  if (order.size() < 2) return GameController::GetWinningTeam() + " wins";
  std::string text;
  for (std::size_t i = 0; i < order.size(); ++i) text += (i ? ", " : "") + std::to_string(i + 1) + ". " + order[i];
  return text;
}

void VictoryController::Awake() {
  quad::SetSleepTimeoutNever();
}

void VictoryController::Start() {
  if (quad::Object result = quad::Find("Result")) result.GetText().text = ResultText();
}

void VictoryController::ReplayGame() {
  LoadThroughOverlay(kGamePlayIndex);
}

void VictoryController::ReturnHome() {
  if (AdHandler::Instance) AdHandler::Instance->ShowInterstitialAd();
  LoadThroughOverlay(kGameSelectionIndex);
}

const quad::OperationTable* VictoryController::Operations() const {
  static const auto table = quad::MakeOperations<VictoryController>(
      {{"ReplayGame", &VictoryController::ReplayGame}, {"ReturnHome", &VictoryController::ReturnHome}});
  return &table;
}

}  // namespace ludo
