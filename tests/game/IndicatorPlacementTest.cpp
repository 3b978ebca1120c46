// Where the indicators of a person's choice stand: one beside each yard piece, at its place in
// the yard, and one per square, at the square's height; all at depth 0.
#include "game/MatchFixture.h"
#include "pieces/PlayerScaleController.h"
#include "platform/Engine.h"

namespace ludo::test {
namespace {

using IndicatorPlacementTest = MatchFixture;

TEST_F(IndicatorPlacementTest, YardPiecesAndSquaresEachGetTheirOwnOffsetAtDepthZero) {
  StartMatch("Quick4PGame");
  PlaceAtStep("Blue_Piece_1", 10);
  PlaceAtStep("Blue_Piece_2", 10);
  const quad::Object square = GameVariables::FindBlock("b", 10);
  PlayerScaleController::ManagePlayers(square);
  // The indicators keep depth 0 whatever depth the pieces stand at.
  for (const PlayerRef& p : GameVariables::bluePlayers) {
    quad::Object o = p->GetPlayerObject();
    o.SetPosition(quad::Vec3{o.Position().x, o.Position().y, 0.5f});
  }
  Throw(6);  // all four offered: two on the square, two in the yard
  const std::vector<quad::Object> indicators = quad::FindAllWithTag("Indicators");
  ASSERT_EQ(indicators.size(), 3u);

  struct Expected {
    const char* piece;
    bool inYard;
  };
  const Expected expected[] = {{"Blue_Piece_1", false}, {"Blue_Piece_3", true}, {"Blue_Piece_4", true}};
  for (std::size_t i = 0; i < 3; ++i) {
    const PlayerRef p = Piece(expected[i].piece);
    const quad::Object o = p->GetPlayerObject();
    const quad::Vec2 size = o.SpriteBounds().size;
    const quad::Vec2 anchor =
        expected[i].inYard ? p->GetPlayerInitialPosition() : quad::Vec2{o.Position().x, square.Position().y};
    const quad::Vec3 at = indicators[i].Position();
    EXPECT_FLOAT_EQ(at.x, anchor.x + size.x / 15) << expected[i].piece;
    EXPECT_FLOAT_EQ(at.y, anchor.y + size.y * 0.125f) << expected[i].piece;
    EXPECT_EQ(at.z, 0.0f) << expected[i].piece;
  }
}

}  // namespace
}  // namespace ludo::test
