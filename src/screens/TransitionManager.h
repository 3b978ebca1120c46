// The overlay that covers the screen while the next scene loads; one copy is kept for the run.
// For now it loads the scene at once: the covering animation comes with the home screen.
#pragma once

#include "platform/Component.h"

namespace ludo {

class TransitionManager : public quad::Component {
 public:
  static inline TransitionManager* instance = nullptr;

  bool showTransition = false;
  bool transitionActive = false;

  void LoadNextScene(int index);
  void TransitionComplete();

  void Awake() override;
  void OnDestroy() override;
  bool KeptAcrossScenes() const override { return true; }
  const quad::OperationTable* Operations() const override;

 private:
  int levelIndex = 0;
};

}  // namespace ludo
