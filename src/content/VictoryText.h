// Everything the victory screen says. "{seat}" is the winner's seat as the match labelled it
// ("Player 1", "Computer 2").
#pragma once

namespace ludo::content::victory_text {

inline constexpr const char* kNoWinner = "Victory";
inline constexpr const char* kPersonWins = "{seat} wins!";
inline constexpr const char* kComputerWins = "{seat} wins";
inline constexpr const char* kPersonLine = "Congratulations, well played!";
inline constexpr const char* kComputerLine = "Good game! Try again for the gold.";
inline constexpr const char* kPlaces[] = {"1st", "2nd", "3rd"};
inline constexpr const char* kOrderGap = "  ";

inline constexpr const char* kRateQuestion = "Enjoying Quadrillo?";
inline constexpr const char* kRateHint = "Give it a few stars";
inline constexpr const char* kRateSubmit = "Rate";
inline constexpr const char* kRateDismiss = "Not now";

inline constexpr const char* kPlayAgain = "Play again";
inline constexpr const char* kChooseGame = "Choose a game";

}  // namespace ludo::content::victory_text
