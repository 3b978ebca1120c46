// The square a capture happens on is left as the capturing piece found it: neither while the
// victim walks back nor once it is in its yard are the pieces on it arranged again.
#include "game/MatchFixture.h"
#include "pieces/PlayerScaleController.h"
#include "platform/Engine.h"

namespace ludo::test {
namespace {

using CaptureArrivalTest = MatchFixture;

TEST_F(CaptureArrivalTest, TheArrivalSquareIsNotRearrangedDuringOrAfterTheCapture) {
  StartMatch("Quick4PGame");
  const quad::Object arrival = GameVariables::FindBlock("b", 13);
  const quad::Object left = GameVariables::FindBlock("b", 10);
  // A piece of the capturing team already shares the arrival square with the victim.
  PlaceAtStep("Blue_Piece_1", 10);
  PlaceAtStep("Blue_Piece_2", 13);
  PlaceAtStep("Yellow_Piece_3", 26);
  ASSERT_EQ(Piece("Yellow_Piece_3")->GetPlayerBlock(), arrival);
  PlayerScaleController::ManagePlayers(arrival);
  Throw(3);
  ASSERT_TRUE(backend->Click("Blue_Piece_1"));

  const quad::Vec2 base = GameVariables::originalPlayerScale;
  const float x0 = arrival.Position().x;
  const float w = arrival.SpriteBounds().size.x;
  const PlayerRef capturer = Piece("Blue_Piece_1");
  const quad::Object mover = capturer->GetPlayerObject();
  const quad::Object sharer = Piece("Blue_Piece_2")->GetPlayerObject();
  auto expectUntouched = [&](const char* when) {
    EXPECT_EQ(mover.Scale(), base) << when;
    EXPECT_EQ(mover.Position().XY(), arrival.Position().XY()) << when;
    EXPECT_EQ(mover.GetSprite().order, capturer->GetDefaultSortingOrder()) << when;
    // Still as the first step left it: two of two on the square.
    EXPECT_NEAR(sharer.Scale().x, base.x * 0.8f, 1e-5) << when;
    EXPECT_NEAR(sharer.Position().x, x0 - w / 6, 1e-5) << when;
    EXPECT_EQ(PlayerScaleController::block, left) << when;
  };
  ASSERT_TRUE(RunUntil([this] { return log.Has("capture Blue_Piece_1 Yellow_Piece_3"); }));
  expectUntouched("as the capture begins");
  Advance(0.5 * (25 * 0.03 + 0.1));
  ASSERT_FALSE(log.Has("yard"));
  expectUntouched("while the victim walks back");
  ASSERT_TRUE(RunUntil([this] { return log.Has("turn Blue capture"); }));
  expectUntouched("once the victim is home");
  EXPECT_EQ(capturer->GetPlayerBlock(), arrival);
}

}  // namespace
}  // namespace ludo::test
