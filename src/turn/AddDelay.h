// The half-second pauses of a match: passing the turn when nothing can move, a computer seat's
// throw, and the way to the victory screen. They run on the AddDelay component of the match.
#pragma once

#include <string_view>

#include "platform/Component.h"

namespace ludo {

class AddDelay : public quad::Component {
 public:
  static constexpr double kDelaySeconds = 0.5;
  static inline AddDelay* instance = nullptr;

  // "switchPlayer", "aiTurn" or "victory"; any other text starts nothing. A step already
  // waiting is neither checked nor cancelled.
  static void Delay(std::string_view source);  // literals, asked many times a match: no copy

  void Awake() override;
  void OnDestroy() override;

 private:
  quad::Routine PerformSwitchCoroutine();
  quad::Routine PerformAiCoroutine();
  quad::Routine PerformVictoryCoroutine();
};

}  // namespace ludo
