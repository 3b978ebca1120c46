// The board: a 15x15 cross centred on the screen. Travel runs clockwise on screen; Blue sits at
// the bottom left, then Red (top left), Green (top right) and Yellow (bottom right), each a
// quarter turn further on. Every team's part of the board is Blue's, turned about the centre.
#include "content/Board.h"

#include <array>
#include <cmath>
#include <string>

namespace ludo::content {
namespace {

constexpr float kCell = 0.7f;               // 15 cells: 10.5 of the 10.8 world units of the screen width
constexpr int kRing = 52;                   // track squares
constexpr int kStart[4] = {0, 13, 26, 39};  // ring index of each start square, Blue Red Green Yellow
constexpr const char* kCodes[4] = {"b", "r", "g", "y"};
// Safe squares: each team's step 1 and step 9.
constexpr int kSafeStep[2] = {1, 9};

struct Cell {
  int x;  // offset from the centre cell, in cells, x to the right
  int y;  // y up
};

// Blue's thirteen track cells from its start square along the direction of travel: up the left
// column of the bottom arm, then out along the bottom row of the left arm and round its end.
constexpr std::array<Cell, 13> kBlueTrack = {{{-1, -6},
                                              {-1, -5},
                                              {-1, -4},
                                              {-1, -3},
                                              {-1, -2},
                                              {-2, -1},
                                              {-3, -1},
                                              {-4, -1},
                                              {-5, -1},
                                              {-6, -1},
                                              {-7, -1},
                                              {-7, 0},
                                              {-7, 1}}};
// Blue's home column (steps 52..56) up the middle of the bottom arm, then home by the centre.
constexpr std::array<Cell, 6> kBlueHome = {{{0, -6}, {0, -5}, {0, -4}, {0, -3}, {0, -2}, {0, -1}}};
constexpr float kYardCentre = -4.5f;  // Blue's yard: the bottom-left 6x6 corner
constexpr float kYardSpot = 1.2f;     // spot offset from the yard centre, in cells

int TeamIndex(std::string_view team) {
  for (int i = 0; i < 4; ++i)
    if (team == kTeams[i]) return i;
  return 0;  // an unknown name falls back to Blue's side rather than failing
}

// A quarter turn clockwise on screen, `turns` times.
quad::Vec2 Turn(float x, float y, int turns) {
  for (int i = 0; i < turns; ++i) {
    const float nx = y;
    y = -x;
    x = nx;
  }
  return {x, y};
}

quad::Vec2 World(quad::Vec2 cells) {
  const quad::Vec2 c = BoardCenter();
  return {c.x + cells.x * kCell, c.y + cells.y * kCell};
}

quad::Vec2 CellOf(Cell cell, int team) {
  return World(Turn(float(cell.x), float(cell.y), team));
}

// The team's step on ring index k, or 0 when the square is not on its path.
int StepOn(int k, int team) {
  const int step = (k - kStart[team] + kRing) % kRing + 1;
  return step <= 51 ? step : 0;
}

std::vector<SquareSpec> MakeSquares() {
  std::vector<SquareSpec> squares;
  squares.reserve(kRing + 4 * 6);
  constexpr int kNameOrder[4] = {1, 0, 3, 2};  // tokens r, b, y, g
  for (int k = 0; k < kRing; ++k) {
    const int owner = k / 13;  // whose quarter of the ring it lies in
    SquareSpec s;
    for (int t : kNameOrder)
      if (int step = StepOn(k, t)) {
        s.name += kCodes[t] + std::to_string(step) + "_";
        for (int safe : kSafeStep) s.safe = s.safe || step == safe;
      }
    s.position = CellOf(kBlueTrack[k % 13], owner);
    if (StepOn(k, owner) == 1) s.colorTeam = kTeams[owner];
    squares.push_back(std::move(s));
  }
  for (int t = 0; t < 4; ++t)
    for (int i = 0; i < 6; ++i) {
      SquareSpec s;
      s.name = kCodes[t] + std::to_string(52 + i) + "_";
      s.position = CellOf(kBlueHome[i], t);
      s.colorTeam = kTeams[t];
      squares.push_back(std::move(s));
    }
  return squares;
}

}  // namespace

const std::vector<SquareSpec>& BoardSquares() {
  static const std::vector<SquareSpec> squares = MakeSquares();
  return squares;
}

float CellSize() {
  return kCell;
}

quad::Vec2 BoardCenter() {
  return {0.f, 0.f};
}

quad::Vec2 YardCenter(std::string_view team) {
  return World(Turn(kYardCentre, kYardCentre, TeamIndex(team)));
}

std::vector<quad::Vec2> YardSpots(std::string_view team) {
  const quad::Vec2 c = YardCenter(team);
  const float d = kYardSpot * kCell;
  return {{c.x - d, c.y + d}, {c.x + d, c.y + d}, {c.x - d, c.y - d}, {c.x + d, c.y - d}};
}

quad::Vec2 SeatSide(std::string_view team) {
  const quad::Vec2 yard = YardCenter(team);
  return {yard.x < BoardCenter().x ? -1.f : 1.f, yard.y < BoardCenter().y ? -1.f : 1.f};
}

quad::Color TeamColor(std::string_view team) {
  static constexpr quad::Color colors[4] = {
      {0.17f, 0.42f, 0.90f, 1}, {0.89f, 0.21f, 0.20f, 1}, {0.16f, 0.67f, 0.31f, 1}, {0.98f, 0.78f, 0.12f, 1}};
  return colors[TeamIndex(team)];
}

}  // namespace ludo::content
