// The match scene "GamePlay": the board, the pieces, the die, the seats and the match panels.
#pragma once

namespace ludo::content {

inline constexpr double kDiceThrowSeconds = 0.5;  // the throw clip; its end shows the number
inline constexpr int kPieceSortingOrder = 10;     // below the 90 of a piece offered for a choice
inline constexpr float kPieceSize = 0.6f;         // world units at scale 1

// Pieces are created team by team in the classic seating order, Blue, Yellow, Green, Red, and
// within a team as "<Team>_Piece_1" .. "_4" (its yard spots in order). This registration order
// decides which of several pieces is captured and which a computer moves first, and which piece
// stands leftmost on a shared square; keeping it the same as the default turn order means the
// tie-breaks follow the turn order of the classic game.
inline constexpr const char* kPieceCreationOrder[4] = {"Blue", "Yellow", "Green", "Red"};

void BuildGamePlayScene();

// The template "INDICATOR 1": the ring over a piece a person may choose, tagged "Indicators".
void RegisterIndicatorTemplate();

}  // namespace ludo::content
