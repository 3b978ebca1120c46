// The computer's choice among two or more movable pieces: five preferences in a fixed order,
// the first piece in list order of the first preference met, else the first candidate.
#pragma once

#include "match/Player.h"

namespace ludo {

class AIController {
 public:
  static inline PlayerList aiPlayers;  // the candidates, in the order of the eligible list
  static inline int diceNo = 0;

  static void InitAllVariables();
  static PlayerRef InitAIPlayers(const PlayerList& players);
  static PlayerRef SelectPlayer();

  static PlayerList CheckForHomePlayer();     // out of the yard
  static PlayerList CheckForWinningPlayer();  // exactly home with this throw
  static PlayerList CheckForKillingEnemy();   // lands on an enemy piece on an ordinary square
  static PlayerList CheckForSafeBlock();      // lands on a safe square
  static PlayerList CheckForUnsafePlayers();  // stands on an ordinary square and passes no enemy
};

}  // namespace ludo
