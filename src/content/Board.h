// The geometry and names of the match board: a classic cross of 15x15 cells.
// Along the direction of travel the start squares are Blue, Red, Green, Yellow, a quarter of the
// ring apart. Every square name follows the team-token convention ("r14_b27_y40_g1_").
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Types.h"

namespace ludo::content {

inline constexpr const char* kTeams[4] = {"Blue", "Red", "Green", "Yellow"};  // along the ring

struct SquareSpec {
  std::string name;       // tokens in the order r, b, y, g
  quad::Vec2 position;    // world units
  bool safe = false;      // one of the eight safe squares
  std::string colorTeam;  // team colour of the square ("" for plain track squares)
};

// Every square in registration order (the order the match scene creates them): the 52 track
// squares from Blue's start along the direction of travel, then each team's five home-column
// squares and its home square, Blue, Red, Green, Yellow.
const std::vector<SquareSpec>& BoardSquares();

float CellSize();  // world units per cell
quad::Vec2 BoardCenter();
std::vector<quad::Vec2> YardSpots(std::string_view team);  // the four spots, in piece order
quad::Vec2 YardCenter(std::string_view team);
// The corner of the board a team's yard and seat belong to: x and y each -1 or +1.
quad::Vec2 SeatSide(std::string_view team);
quad::Color TeamColor(std::string_view team);

}  // namespace ludo::content
