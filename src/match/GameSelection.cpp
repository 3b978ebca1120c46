/*
 * Mode buttons write the choice into class-wide state, then load the match scene. Being static,
 * that state outlives the screen, and GameVariables reads it when the match starts to pick the
 * seated teams and their labels. So each button has to set its mode before the load.
 */
#include "match/GameSelection.h"

#include <algorithm>

#include "platform/Engine.h"
#include "screens/TransitionManager.h"
#include "sound/UISoundController.h"

namespace ludo {
namespace {
constexpr int kGamePlayIndex = 2;
}

void GameSelection::InitAllVariables() {
  game.clear();
  quickPlayers.clear();
  colorString = "Blue";
  isComputer = false;
  rotateBoard = false;
  // Undoes the one-name list QuickAI2pGame leaves behind; the other computer modes then start from
  // three computer teams.
  aiColor = {"Green", "Yellow", "Red"};
}

std::string GameSelection::GetColorString() {
  // Here colorString plays no part: with aiColor at Green, Yellow, Red the answer is "Blue", and
  // once aiColor names Blue it is "Green".
  if (game == "2Player") {
    const bool blueIsComputer = std::find(aiColor.begin(), aiColor.end(), "Blue") != aiColor.end();
    return blueIsComputer ? "Green" : "Blue";
  }
  return colorString;
}

bool GameSelection::IsComputerSeat(const std::string& team) {
  // The flag is tested first because modes between people leave aiColor filled; without it Green
  // would still count as a computer seat there.
  return isComputer && std::find(aiColor.begin(), aiColor.end(), team) != aiColor.end();
}

void GameSelection::LoadMatchWithTransition() {
  if (TransitionManager::instance) {
    TransitionManager::instance->LoadNextScene(kGamePlayIndex);
    TransitionManager::instance->showTransition = true;
  } else {
    // No overlay in this run (it lives in the home screen): go straight to the match.
    quad::LoadScene(kGamePlayIndex);
  }
}

void GameSelection::TwoPlayerAIGame() {
  isComputer = true;
  // Not one of the quick modes, so the match keeps all four teams seated. aiColor stays as last
  // set.
  game = "2Player";
  LoadMatchWithTransition();
}

void GameSelection::TwoPlayerPvPGame() {
  isComputer = false;
  game = "2Player";
  quad::LoadScene("GamePlay");
}

void GameSelection::QuickAI2pGame() {
  isComputer = true;
  // This mode seats Blue and Green only, which leaves Blue to the person.
  aiColor = {"Green"};
  game = "QuickAI2p";
  LoadMatchWithTransition();
  UISoundController::ButtonSound();
}

void GameSelection::QuickAIGame() {
  isComputer = true;
  aiColor = {"Yellow", "Green", "Red"};
  game = "QuickAI";
  UISoundController::ButtonSound();
  LoadMatchWithTransition();
}

void GameSelection::Quick2PGame() {
  isComputer = false;
  // The match itself draws the pair, Blue and Green or Yellow and Red.
  game = "Quick2";
  UISoundController::ButtonSound();
  LoadMatchWithTransition();
}

void GameSelection::Quick3PGame() {
  isComputer = false;
  game = "Quick3";
  UISoundController::ButtonSound();
  LoadMatchWithTransition();
}

void GameSelection::Quick4PGame() {
  isComputer = false;
  game = "Quick4";
  UISoundController::ButtonSound();
  LoadMatchWithTransition();
}

void GameSelection::BackFromGameSelection() {
  UISoundController::ButtonSound();
  quad::LoadScene("HomeScreen");
}

void GameSelection::Awake() {
  quad::SetSleepTimeoutNever();
}

void GameSelection::Update() {
  if (quad::BackKeyDown()) quad::LoadScene("HomeScreen");
}

const quad::OperationTable* GameSelection::Operations() const {
  // Built on the first call and kept, so the returned pointer stays valid between calls.
  static const auto table = quad::MakeOperations<GameSelection>({
      {"TwoPlayerAIGame", &GameSelection::TwoPlayerAIGame},
      {"TwoPlayerPvPGame", &GameSelection::TwoPlayerPvPGame},
      {"QuickAI2pGame", &GameSelection::QuickAI2pGame},
      {"QuickAIGame", &GameSelection::QuickAIGame},
      {"Quick2PGame", &GameSelection::Quick2PGame},
      {"Quick3PGame", &GameSelection::Quick3PGame},
      {"Quick4PGame", &GameSelection::Quick4PGame},
      {"BackFromGameSelection", &GameSelection::BackFromGameSelection},
  });
  return &table;
}

}  // namespace ludo
