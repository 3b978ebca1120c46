/*
 * Drives the overlay through four phases: uncovered, closing, covered and opening. LoadNextScene
 * stores the target and starts the closing; TransitionComplete, offered by name through
 * Operations, marks the screen covered and loads the scene; the scene-change handler then starts
 * the opening, and TransitionOpened ends it. Phase changes go through Enter, which keeps the click
 * area in step with them.
 */
#include "screens/TransitionManager.h"

#include "platform/Engine.h"

namespace ludo {

void TransitionManager::Enter(Phase phase, const char* trigger) {
  phase_ = phase;
  if (trigger) animator.GetAnimator().SetTrigger(trigger);
  // Must follow the assignment to phase_, because Blocking() reads it.
  if (quad::Object self = GameObject()) self.GetClickArea().enabled = Blocking();
}

bool TransitionManager::Blocking() const {
  return phase_ != Phase::Uncovered;
}

void TransitionManager::LoadNextScene(int index) {
  levelIndex = index;
  transitionActive = true;
  switch (phase_) {
    case Phase::Closing:  // the running closing loads the last scene asked for
      break;
    case Phase::Covered:  // already covered: nothing more to hide
      quad::LoadScene(levelIndex);
      break;
    // Uncovered or still opening: both start a closing.
    default:
      Enter(Phase::Closing, kCloseTrigger);
  }
}

void TransitionManager::TransitionComplete() {
  Enter(Phase::Covered, nullptr);
  quad::LoadScene(levelIndex);
}

void TransitionManager::ChangedActiveScene(const std::string&, const std::string&) {
  // With showTransition false the phase stays as it is, so a covered overlay goes on taking the
  // clicks.
  if (showTransition) Enter(Phase::Opening, kOpenTrigger);
}

void TransitionManager::OpenTransition() {
  if (!showTransition) return;
  Enter(Phase::Opening, kOpenTrigger);
  transitionActive = false;
}

void TransitionManager::TransitionCovered() {
  animator.GetAnimator().Play(kCoveredState);
}

void TransitionManager::TransitionOpened() {
  Enter(Phase::Uncovered, nullptr);
  animator.GetAnimator().Play(kUncoveredState);
}

void TransitionManager::Awake() {
  if (instance && instance != this) {  // a second overlay in one scene: the first one stays
    // Leaves before a handler is registered, so this copy's OnDestroy touches neither the kept
    // copy's handler nor `instance`.
    quad::Destroy(GameObject());
    return;
  }
  instance = this;
  if (!animator) animator = GameObject();
  sceneHandler_ = quad::OnActiveSceneChanged(
      [this](const std::string& current, const std::string& next) { ChangedActiveScene(current, next); });
  // The phase already has this value; the call is here to switch the click area off.
  Enter(Phase::Uncovered, nullptr);
}

void TransitionManager::OnDestroy() {
  if (sceneHandler_) quad::RemoveSceneChangedHandler(sceneHandler_);
  sceneHandler_ = 0;
  if (instance == this) instance = nullptr;
}

const quad::OperationTable* TransitionManager::Operations() const {
  static const auto table = quad::MakeOperations<TransitionManager>({
      {"TransitionComplete", &TransitionManager::TransitionComplete},
      {"OpenTransition", &TransitionManager::OpenTransition},
      {"TransitionCovered", &TransitionManager::TransitionCovered},
      {"TransitionOpened", &TransitionManager::TransitionOpened},
  });
  return &table;
}

}  // namespace ludo
