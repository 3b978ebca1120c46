// The shape of a piece's motion: a move's steps start slowly and end fast (sine in), a captured
// piece's way back starts and ends slowly (sine in-out), and every step of a move is one tween
// named "MovePlayer" on the piece.
#include <cmath>
#include <numbers>
#include <optional>

#include "game/MatchFixture.h"
#include "platform/Engine.h"

namespace ludo::test {
namespace {

enum class Curve { Linear, SineIn, SineInOut };

double Fraction(Curve curve, double t) {
  switch (curve) {
    case Curve::SineIn:
      return 1 - std::cos(t * std::numbers::pi / 2);
    case Curve::SineInOut:
      return (1 - std::cos(std::numbers::pi * t)) / 2;
    case Curve::Linear:
      break;
  }
  return t;
}

// One tween of a chain: from one point to the next, starting `start` seconds into the chain.
struct Leg {
  quad::Vec2 from;
  quad::Vec2 to;
  double start;
  double duration;
};

// Where the chain stands `elapsed` seconds in; none at or near the ends of a leg.
std::optional<quad::Vec2> PointAt(const std::vector<Leg>& legs, double elapsed, Curve curve) {
  for (const Leg& leg : legs) {
    const double into = elapsed - leg.start;
    if (into <= 1e-6 || into >= leg.duration - 1e-6) continue;
    const double k = Fraction(curve, into / leg.duration);
    return quad::Vec2{float(leg.from.x + (leg.to.x - leg.from.x) * k),
                      float(leg.from.y + (leg.to.y - leg.from.y) * k)};
  }
  return std::nullopt;
}

class MoveCurveTest : public MatchFixture {
 protected:
  quad::Vec2 StepPosition(const std::string& code, int step) const {
    return GameVariables::FindBlock(code, step).Position().XY();
  }

  // Steps frame by frame through the legs that began at `t0`, comparing the object's position
  // with the curve at every frame inside a leg.
  void ExpectFollows(quad::Object object, const std::vector<Leg>& legs, double t0, Curve curve) {
    const double end = legs.back().start + legs.back().duration;
    int compared = 0, unlikeLinear = 0;
    while (Now() - t0 < end - 1e-6) {
      backend->Step();
      const double elapsed = Now() - t0;
      const std::optional<quad::Vec2> expected = PointAt(legs, elapsed, curve);
      if (!expected) continue;
      ++compared;
      const quad::Vec2 at = object.Position().XY();
      EXPECT_NEAR(at.x, expected->x, 1e-4) << elapsed;
      EXPECT_NEAR(at.y, expected->y, 1e-4) << elapsed;
      const quad::Vec2 linear = *PointAt(legs, elapsed, Curve::Linear);
      unlikeLinear += std::hypot(linear.x - expected->x, linear.y - expected->y) > 0.01;
    }
    EXPECT_GE(compared, 5);
    // The samples tell the curve from an even pace.
    EXPECT_GE(unlikeLinear, compared / 2);
  }
};

struct StepCurveCase {
  const char* what;
  int from;  // Blue's step, 0 for the yard
  int dice;
};

void PrintTo(const StepCurveCase& c, std::ostream* os) {
  *os << c.what;
}

class StepCurveTest : public MoveCurveTest, public ::testing::WithParamInterface<StepCurveCase> {};

TEST_P(StepCurveTest, EachStepEasesInOverAFifthOfASecond) {
  const StepCurveCase& c = GetParam();
  StartMatch("Quick4PGame");
  if (c.from == 0)
    for (int n = 2; n <= 4; ++n) PlaceAtStep("Blue_Piece_" + std::to_string(n), 57);  // one piece to move
  PlaceAtStep("Blue_Piece_1", c.from);
  const PlayerRef piece = Piece("Blue_Piece_1");
  std::vector<Leg> legs;
  quad::Vec2 from = piece->GetPlayerObject().Position().XY();
  const int to = c.from == 0 ? 1 : c.from + c.dice;
  for (int step = c.from + 1; step <= to; ++step) {
    legs.push_back({from, StepPosition("b", step), 0.2 * double(legs.size()), 0.2});
    from = legs.back().to;
  }
  const double t0 = Now();
  Throw(c.dice);
  ASSERT_TRUE(log.Has("move Blue_Piece_1"));
  ExpectFollows(piece->GetPlayerObject(), legs, t0, Curve::SineIn);
  EXPECT_TRUE(log.Has("arrive Blue_Piece_1 " + std::to_string(to)));
}

INSTANTIATE_TEST_SUITE_P(Moves, StepCurveTest,
                         ::testing::Values(StepCurveCase{"three squares", 10, 3},
                                           StepCurveCase{"out of the yard", 0, 6}),
                         [](const auto& c) { return CaseName(c.param.what); });

TEST_F(MoveCurveTest, TheWayBackEasesInAndOutOnEverySquareAndTheHop) {
  StartMatch("Quick4PGame");
  PlaceAtStep("Yellow_Piece_3", 3);  // Blue's step 42
  PlaceAtStep("Blue_Piece_1", 39);
  const PlayerRef victim = Piece("Yellow_Piece_3");
  ASSERT_EQ(victim->GetPlayerBlock(), GameVariables::FindBlock("b", 42));
  const std::vector<Leg> legs = {
      {StepPosition("y", 3), StepPosition("y", 2), 0, 0.03},
      {StepPosition("y", 2), StepPosition("y", 1), 0.03, 0.03},
      {StepPosition("y", 1), victim->GetPlayerInitialPosition(), 0.06, 0.1},
  };
  Throw(3);
  ASSERT_TRUE(RunUntil([this] { return log.Has("capture"); }));
  ExpectFollows(victim->GetPlayerObject(), legs, log.TimeOf("capture"), Curve::SineInOut);
  EXPECT_TRUE(log.Has("yard Yellow_Piece_3"));
}

TEST_F(MoveCurveTest, EveryStepIsOneTweenNamedMovePlayer) {
  StartMatch("Quick4PGame");
  PlaceAtStep("Blue_Piece_1", 10);
  const quad::Object piece = Piece("Blue_Piece_1")->GetPlayerObject();
  Throw(3);
  int frames = 0;
  while (!log.Has("arrive")) {
    ASSERT_EQ(RunningTweenNames(piece), std::vector<std::string>{"MovePlayer"}) << Now();
    backend->Step();
    ASSERT_LT(++frames, 100);
  }
  EXPECT_GE(frames, 50);  // three steps of 0.2 s in frames of 0.01 s
  EXPECT_TRUE(RunningTweenNames(piece).empty());
}

}  // namespace
}  // namespace ludo::test
