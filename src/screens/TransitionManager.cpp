#include "screens/TransitionManager.h"

#include "platform/Engine.h"

namespace ludo {

void TransitionManager::LoadNextScene(int index) {
  levelIndex = index;
  transitionActive = true;
  TransitionComplete();
}

void TransitionManager::TransitionComplete() {
  quad::LoadScene(levelIndex);
}

void TransitionManager::Awake() {
  instance = this;
}

void TransitionManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

const quad::OperationTable* TransitionManager::Operations() const {
  static const auto table = quad::MakeOperations<TransitionManager>(
      {{"TransitionComplete", &TransitionManager::TransitionComplete}});
  return &table;
}

}  // namespace ludo
