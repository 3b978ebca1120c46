/*
 * Maps a step's name to a routine that waits and then calls the static GameController or
 * DiceController function. Delay is static and reaches the component through instance, so Awake
 * must have run first.
 */
#include "turn/AddDelay.h"

#include <string>

#include "platform/Engine.h"
#include "turn/DiceController.h"
#include "turn/GameController.h"

namespace ludo {

void AddDelay::Delay(std::string_view source) {
  // Without a component the step is logged and dropped, not run at once.
  if (!instance) {
    quad::Log("AddDelay: no AddDelay component in the scene for \"" + std::string(source) + "\"");
    return;
  }
  if (source == "switchPlayer")
    instance->StartRoutine(instance->PerformSwitchCoroutine());
  else if (source == "aiTurn")
    instance->StartRoutine(instance->PerformAiCoroutine());
  else if (source == "victory")
    instance->StartRoutine(instance->PerformVictoryCoroutine());
}

quad::Routine AddDelay::PerformSwitchCoroutine() {
  co_await quad::WaitSeconds{kDelaySeconds};
  GameController::SwitchPlayer(true, false);
}

quad::Routine AddDelay::PerformAiCoroutine() {
  co_await quad::WaitSeconds{kDelaySeconds};
  DiceController::RollDice();
}

quad::Routine AddDelay::PerformVictoryCoroutine() {
  co_await quad::WaitSeconds{kDelaySeconds};
  GameController::ShowVictory();
}

void AddDelay::Awake() {
  instance = this;
}

void AddDelay::OnDestroy() {
  // A newer copy may already have put itself in instance, which must then stay.
  if (instance == this) instance = nullptr;
}

}  // namespace ludo
