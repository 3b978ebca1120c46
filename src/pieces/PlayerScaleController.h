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

  // The records stay owned by the match registries: a layout keeps no share of them.
  static inline std::vector<const Player*> playersOnBlock;
  static inline float boxWidth = 0;
  static inline quad::Object block;
  // The indicators put up since the last choice was made, in the order they were made: the ones
  // a search by their tag would find.
  static inline std::vector<quad::Object> shownIndicators;

  static void InitAllVariables();
  static void ManagePlayers(quad::Object square);
  // The square a piece stood on when it began to walk, once it counts on the next one: the same
  // as ManagePlayers of the square while the piece still counted there and again without it, in
  // one look. `counted` says whether it counted there then.
  static void ManageLeftSquare(quad::Object square, const Player& walker, bool counted);
  static void ScaleCharacters();
  static void EligibleCharactersScale(std::span<const Player* const> players);
  static void DestroyIndicators();

 private:
  // The square's row: block, boxWidth and playersOnBlock set afresh; false for no square.
  static bool StartRow(quad::Object square);
  static void LayOutRow();  // what ScaleCharacters does, inline in every row layout
  // Places a piece as the i-th (from 1) of a row of n on block.
  static void PlaceInRow(const Player& piece, int i, int n);
};

}  // namespace ludo
