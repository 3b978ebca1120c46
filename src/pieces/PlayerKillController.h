// Captures: a piece that ends its move on an ordinary square holding an enemy piece sends that
// piece back along its own path, square by square, to its yard; then its team throws again.
#pragma once

#include "match/Player.h"
#include "platform/Object.h"

namespace ludo {

class PlayerKillController {
 public:
  static constexpr double kBackStepSeconds = 0.03;
  static constexpr double kYardHopSeconds = 0.1;

  static inline PlayerRef currentPlayerObj;  // the capturing piece
  static inline int finalPosition = 0;       // its arrival step
  static inline PlayerRef killedPlayer;
  static inline quad::Object finalBlock;  // the arrival square

  static void InitAllVariables();
  // True when a capture has begun: the capture then owns the rest of the turn.
  static bool CheckForEnemies(const PlayerRef& piece, int step);
  // The same for a caller that has just found the square of that step (GameVariables::FindBlock).
  static bool CheckForEnemies(const PlayerRef& piece, int step, quad::Object block);
  static void KillEnemy1();
  static void setKilledPlayer();
  static void killingCompleted();

 private:
  // The next hop back, or the last one to the yard; `afterHop` in a hop's completion.
  static void Hop(bool afterHop);
  static inline bool hopEnding_ = false;  // a hop's completion runs
};

}  // namespace ludo
