// Pieces sharing a square: shrunk by their number and spread across the square's width, in
// registration order. Also the look of a person's choice: one piece per square on top, and the
// indicators removed once a piece is clicked.
#pragma once

#include <span>
#include <vector>

#include "match/Player.h"
#include "platform/Object.h"

namespace ludo {

class PlayerScaleController {
 public:
  static constexpr int kChoiceSortingOrder = 90;

  static inline PlayerList playersOnBlock;
  static inline float boxWidth = 0;
  static inline quad::Object block;
  // The indicators put up since the last choice was made, in the order they were made: the ones
  // a search by their tag would find.
  static inline std::vector<quad::Object> shownIndicators;

  static void InitAllVariables();
  static void ManagePlayers(quad::Object square);
  static void ScaleCharacters();
  static void EligibleCharactersScale(std::span<const Player* const> players);
  static void DestroyIndicators();
};

}  // namespace ludo
