/*
 * Takes the player from a match back to the mode selection, through an operation that is also
 * listed by name.
 */
#include "screens/BackController.h"

#include "match/GameSelection.h"
#include "match/GameVariables.h"
#include "platform/Engine.h"
#include "sound/UISoundController.h"

namespace ludo {

void BackController::BackFromGamePlay() {
  GameSelection::InitAllVariables();
  backPressed = true;
  UISoundController::ButtonSound();
  GameVariables::DestroyPlayerObjects();
  // Set after InitAllVariables, so these two values stand whatever that call leaves behind.
  GameSelection::SetAiColor({"Green"});
  GameSelection::SetRotateBoard(false);
  quad::LoadScene("GameSelection");
}

const quad::OperationTable* BackController::Operations() const {
  static const auto table =
      quad::MakeOperations<BackController>({{"BackFromGamePlay", &BackController::BackFromGamePlay}});
  return &table;
}

}  // namespace ludo
