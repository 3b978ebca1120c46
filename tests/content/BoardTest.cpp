#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <string>

#include "content/Board.h"

namespace ludo::content {
namespace {

const char* Code(int team) {
  return team == 0 ? "b" : team == 1 ? "r" : team == 2 ? "g" : "y";
}

// The step lookup the game uses: the first square whose name holds code + N + "_".
const SquareSpec* StepSquare(const std::string& code, int step) {
  const std::string key = code + std::to_string(step) + "_";
  for (const auto& s : BoardSquares())
    if (s.name.find(key) != std::string::npos) return &s;
  return nullptr;
}

// Distance in cells along the larger axis: 1 for neighbours, also diagonal ones.
float CellDistance(quad::Vec2 a, quad::Vec2 b) {
  return std::max(std::fabs(a.x - b.x), std::fabs(a.y - b.y)) / CellSize();
}

TEST(Board, HoldsTrackHomeColumnsAndHomesWithUniqueNames) {
  const auto& squares = BoardSquares();
  ASSERT_EQ(squares.size(), 52u + 20u + 4u);
  std::set<std::string> names;
  for (const auto& s : squares) {
    EXPECT_TRUE(names.insert(s.name).second) << "duplicate " << s.name;
    EXPECT_EQ(s.name.back(), '_') << s.name;
  }
  // Registration order: the ring from Blue's start, then Blue, Red, Green, Yellow home columns.
  EXPECT_EQ(squares[0].name, "r40_b1_y14_g27_");
  for (int t = 0; t < 4; ++t)
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(squares[52 + 6 * t + i].name, Code(t) + std::to_string(52 + i) + "_");
}

TEST(Board, TrackNamesFollowBluesNumbering) {
  // A track square that is Blue's step b is Red's ((b+38) mod 52)+1, Green's ((b+25) mod 52)+1
  // and Yellow's ((b+12) mod 52)+1; a team's token is absent on the square before its start.
  for (int k = 0; k < 52; ++k) {
    const int b = k + 1;
    const int steps[4] = {b, (b + 38) % 52 + 1, (b + 25) % 52 + 1, (b + 12) % 52 + 1};
    std::string expected;
    for (int t : {1, 0, 3, 2})
      if (steps[t] != 52) expected += Code(t) + std::to_string(steps[t]) + "_";
    EXPECT_EQ(BoardSquares()[k].name, expected) << "ring index " << k;
  }
}

TEST(Board, EveryStepOfEveryPathIsFoundAndNextToTheStepBefore) {
  for (int t = 0; t < 4; ++t) {
    const SquareSpec* previous = nullptr;
    for (int step = 1; step <= 57; ++step) {
      const SquareSpec* s = StepSquare(Code(t), step);
      ASSERT_NE(s, nullptr) << kTeams[t] << " step " << step;
      if (step >= 52) {
        EXPECT_EQ(s->name, Code(t) + std::to_string(step) + "_") << "home column holds one token";
      }
      if (previous) {
        EXPECT_NEAR(CellDistance(previous->position, s->position), 1.f, 1e-3f)
            << kTeams[t] << " step " << step;
      }
      previous = s;
    }
    EXPECT_EQ(StepSquare(Code(t), 58), nullptr);
    EXPECT_EQ(StepSquare(Code(t), 1)->colorTeam, kTeams[t]) << "start square in team colour";
  }
}

TEST(Board, StartSquaresAreAQuarterRingApartAlongTravel) {
  const auto& squares = BoardSquares();
  // Travel runs clockwise on screen: once round the ring turns by -2 pi about the centre.
  double turned = 0;
  for (int k = 0; k < 52; ++k) {
    const quad::Vec2 a = squares[k].position, b = squares[(k + 1) % 52].position, c = BoardCenter();
    double d = std::atan2(b.y - c.y, b.x - c.x) - std::atan2(a.y - c.y, a.x - c.x);
    if (d > std::numbers::pi) d -= 2 * std::numbers::pi;
    if (d < -std::numbers::pi) d += 2 * std::numbers::pi;
    turned += d;
  }
  EXPECT_NEAR(turned, -2 * std::numbers::pi, 1e-6);
  for (int t = 0; t < 4; ++t) EXPECT_EQ(StepSquare(Code(t), 1), &squares[13 * t]) << kTeams[t];
  // The square before each start square is not on that team's path.
  for (int t = 0; t < 4; ++t) {
    const std::string& before = squares[(13 * t + 51) % 52].name;
    EXPECT_EQ(before.find(Code(t)), std::string::npos) << before;
  }
}

TEST(Board, SafeSquaresAreExactlyTheEightNamed) {
  const std::set<std::string> expected = {"r14_b27_y40_g1_", "r9_b22_y35_g48_", "r1_b14_y27_g40_",
                                          "r48_b9_y22_g35_", "r22_b35_y48_g9_", "r27_b40_y1_g14_",
                                          "r35_b48_y9_g22_", "r40_b1_y14_g27_"};
  std::set<std::string> safe;
  for (const auto& s : BoardSquares())
    if (s.safe) safe.insert(s.name);
  EXPECT_EQ(safe, expected);
}

TEST(Board, OnlyHomeSquaresMention57) {
  int homes = 0;
  for (const auto& s : BoardSquares())
    if (s.name.find("57") != std::string::npos) {
      ++homes;
      EXPECT_EQ(s.name.size(), 4u) << s.name << " carries more than its own home token";
    }
  EXPECT_EQ(homes, 4);
}

TEST(Board, SquaresYardsAndSeatsDoNotOverlapAndFitTheScreen) {
  const auto& squares = BoardSquares();
  for (size_t i = 0; i < squares.size(); ++i)
    for (size_t j = i + 1; j < squares.size(); ++j)
      EXPECT_GE(CellDistance(squares[i].position, squares[j].position), 1.f - 1e-3f)
          << squares[i].name << " " << squares[j].name;

  const float half = 7.5f * CellSize();
  const quad::Vec2 c = BoardCenter();
  std::vector<quad::Vec2> sides;
  for (const char* team : kTeams) {
    for (quad::Vec2 spot : YardSpots(team)) {
      EXPECT_LT(std::fabs(spot.x - c.x), half) << team;
      EXPECT_LT(std::fabs(spot.y - c.y), half) << team;
      for (const auto& s : squares)
        EXPECT_GE(CellDistance(spot, s.position), 1.f) << team << " yard on " << s.name;
    }
    // Each seat sits at its own yard's corner of the board.
    const quad::Vec2 side = SeatSide(team);
    EXPECT_GT((YardCenter(team).x - c.x) * side.x, 0) << team;
    EXPECT_GT((YardCenter(team).y - c.y) * side.y, 0) << team;
    EXPECT_EQ(std::count(sides.begin(), sides.end(), side), 0) << team;
    sides.push_back(side);
  }
}

TEST(Board, YardsLieInTheCornerBeforeEachStart) {
  // A piece leaving the yard steps onto its start square: the yard corner touches it.
  for (int t = 0; t < 4; ++t) {
    const quad::Vec2 yard = YardCenter(kTeams[t]);
    const quad::Vec2 start = StepSquare(Code(t), 1)->position;
    EXPECT_LT(CellDistance(yard, start), 4.f) << kTeams[t];
    EXPECT_NE(TeamColor(kTeams[t]), TeamColor(kTeams[(t + 1) % 4]));
  }
}

}  // namespace
}  // namespace ludo::content
