// The overlay that covers the screen while the next scene loads, then uncovers the new one. One
// copy is kept for the whole run and every caller reaches it through `instance`; the copy that
// comes with a scene entered again removes itself at once.
//
// While it covers or moves its click area is on, so a click during a transition reaches nothing
// beneath it; at rest uncovered the click area is off.
#pragma once

#include <string>

#include "platform/Component.h"

namespace ludo {

class TransitionManager : public quad::Component {
 public:
  // The overlay animator's triggers and resting states (content builds the animator with these).
  static constexpr const char* kCloseTrigger = "Transition_Close";
  static constexpr const char* kOpenTrigger = "Transition_Open";
  static constexpr const char* kCoveredState = "Covered";
  static constexpr const char* kUncoveredState = "Uncovered";
  static constexpr const char* kClosingState = "Closing";
  static constexpr const char* kOpeningState = "Opening";

  static inline TransitionManager* instance = nullptr;

  // Whether a new scene is uncovered when it becomes active. It starts true: a closing started by
  // the match's exit pop-up or by the victory screen is followed by an opening only through this
  // flag, and after a "Classic, 4 players" match (whose button loads the match by name and never
  // sets the flag) a false start would leave the selection screen covered for good.
  bool showTransition = true;
  bool transitionActive = false;  // from the start of a closing until OpenTransition

  void LoadNextScene(int index);
  void TransitionComplete();
  void ChangedActiveScene(const std::string& current, const std::string& next);
  void OpenTransition();

  // Animation events at the ends of the clips: the overlay settles in a resting state.
  void TransitionCovered();
  void TransitionOpened();

  // True while the overlay covers the screen or moves (clicks are absorbed then).
  bool Blocking() const;
  // True when there is no kept overlay or it rests uncovered: a player can click the scene.
  static bool SceneClickable() { return !instance || !instance->Blocking(); }

  void Awake() override;
  void OnDestroy() override;
  bool KeptAcrossScenes() const override { return true; }
  const quad::OperationTable* Operations() const override;

 private:
  enum class Phase { Uncovered, Closing, Covered, Opening };
  void Enter(Phase phase, const char* trigger);

  quad::Object animator;  // the object whose animator moves the overlay; its own when not set
  int levelIndex = 0;
  Phase phase_ = Phase::Uncovered;
  int sceneHandler_ = 0;
};

}  // namespace ludo
