// Pieces sharing a square: shrunk by their number, spread across the width in registration
// order, y untouched.
#include <algorithm>
#include <cctype>

#include "game/MatchFixture.h"
#include "pieces/PlayerScaleController.h"
#include "platform/Engine.h"

namespace ludo::test {
namespace {

using SharedSquareTest = MatchFixture;

// Finds a record's place in the registration list by comparing addresses. A record that isn't in
// the list gives the list's size, not a negative number.
std::ptrdiff_t RegistrationIndex(const Player* p) {
  const auto& all = GameVariables::allPlayerObjects;
  return std::find_if(all.begin(), all.end(), [p](const PlayerRef& r) { return r.get() == p; }) - all.begin();
}

TEST_F(SharedSquareTest, LayoutOfOneToEightPieces) {
  StartMatch("Quick4PGame");
  const quad::Object square = GameVariables::FindBlock("b", 14);  // safe: any team may share it
  const float x0 = square.Position().x;
  const float w = square.SpriteBounds().size.x;
  const quad::Vec2 base = GameVariables::originalPlayerScale;
  // Placed one by one in this order; the layout follows registration order instead.
  const char* pieces[] = {"Red_Piece_1",    "Blue_Piece_1", "Green_Piece_2", "Blue_Piece_2",
                          "Yellow_Piece_1", "Red_Piece_2",  "Green_Piece_1", "Blue_Piece_3"};
  // Each pass adds one piece to those already on the square and checks the whole row again, so
  // every size from one to eight is covered.
  for (int n = 1; n <= 8; ++n) {
    PlaceOn(pieces[n - 1], square.Name());
    // Every piece gets its own height, 4 for the first and 11 for the last, so the closing loop
    // can tell whether the layout changed any y.
    Piece(pieces[n - 1])->GetPlayerObject().SetPosition(quad::Vec2{x0, 3.0f + n});
    PlayerScaleController::ManagePlayers(square);
    const auto& on = PlayerScaleController::playersOnBlock;
    ASSERT_EQ(on.size(), std::size_t(n));
    for (int i = 1; i <= n; ++i) {
      const Player* p = on[std::size_t(i - 1)];
      if (i > 1) {
        EXPECT_LT(RegistrationIndex(on[std::size_t(i - 2)]), RegistrationIndex(p));
      }
      const quad::Object o = p->GetPlayerObject();
      // The factor is 4 / (n + 3): a lone piece keeps the full scale, two get 0.8 and eight get
      // 4/11.
      EXPECT_NEAR(o.Scale().x, base.x * 4 / (n + 3), 1e-5) << n;
      EXPECT_NEAR(o.Scale().y, base.y * 4 / (n + 3), 1e-5) << n;
      // The width is cut into n + 1 equal parts with a piece on each inner cut. One piece stands
      // at the centre; three stand at a quarter of the width to the left, at the centre, and a
      // quarter to the right.
      EXPECT_NEAR(o.Position().x, x0 - w / 2 + i * w / (n + 1), 1e-5) << n << " " << i;
      EXPECT_EQ(o.GetSprite().order, p->GetDefaultSortingOrder());
    }
  }
  // Only x moved: each kept the height it was given.
  for (int n = 1; n <= 8; ++n)
    EXPECT_FLOAT_EQ(Piece(pieces[n - 1])->GetPlayerObject().Position().y, 3.0f + n);
}

TEST_F(SharedSquareTest, LeavingASquareRearrangesThoseLeftBehind) {
  StartMatch("Quick4PGame");
  PlaceAtStep("Blue_Piece_1", 10);
  PlaceAtStep("Blue_Piece_2", 10);
  const quad::Object square = GameVariables::FindBlock("b", 10);
  PlayerScaleController::ManagePlayers(square);
  Throw(3);  // both offered: a person chooses
  ASSERT_TRUE(backend->Click("Blue_Piece_1"));
  // Read right after the click, with no time advanced: the piece left alone must already have the
  // scale and centre position of a row of one.
  const quad::Object stays = Piece("Blue_Piece_2")->GetPlayerObject();
  EXPECT_EQ(stays.Scale(), GameVariables::originalPlayerScale);
  EXPECT_FLOAT_EQ(stays.Position().x, square.Position().x);
  EXPECT_EQ(stays.GetSprite().order, Piece("Blue_Piece_2")->GetDefaultSortingOrder());
  // The walker is back at the base scale and drawn on top from its second step.
  Advance(0.25);
  EXPECT_EQ(Piece("Blue_Piece_1")->GetPlayerObject().Scale(), GameVariables::originalPlayerScale);
  EXPECT_EQ(Piece("Blue_Piece_1")->GetPlayerObject().GetSprite().order, 100);
}

TEST_F(SharedSquareTest, MovingAnotherPieceUndoesTheEnlargementOfTheChoice) {
  StartMatch("Quick4PGame");
  PlaceAtStep("Blue_Piece_1", 10);
  PlaceAtStep("Blue_Piece_2", 10);
  PlaceAtStep("Blue_Piece_3", 20);
  PlayerScaleController::ManagePlayers(GameVariables::FindBlock("b", 10));
  // Taken before the throw, because the throw enlarges the first choice. With two on the square
  // this is 0.8 of the base scale.
  const quad::Vec2 shared = Piece("Blue_Piece_2")->GetPlayerObject().Scale();
  Throw(3);
  // Drawing order 90 marks the enlarged choice. It is asserted first, since otherwise the later
  // checks could pass without any enlargement to undo.
  ASSERT_EQ(Piece("Blue_Piece_1")->GetPlayerObject().GetSprite().order, 90);
  ASSERT_TRUE(backend->Click("Blue_Piece_3"));
  const quad::Object first = Piece("Blue_Piece_1")->GetPlayerObject();
  EXPECT_EQ(first.Scale(), shared);
  EXPECT_EQ(first.GetSprite().order, Piece("Blue_Piece_1")->GetDefaultSortingOrder());
}

TEST_F(SharedSquareTest, APieceLeavingTheYardLeavesTheEnlargedChoiceAsItIs) {
  StartMatch("Quick4PGame");
  PlaceAtStep("Blue_Piece_2", 10);
  PlaceAtStep("Blue_Piece_3", 10);
  // Piece 4 goes to the last step and piece 1 stays in the yard, so the six can bring piece 1 out
  // while two others share a square.
  PlaceAtStep("Blue_Piece_4", 57);
  PlayerScaleController::ManagePlayers(GameVariables::FindBlock("b", 10));
  Throw(6);
  const quad::Object enlarged = Piece("Blue_Piece_2")->GetPlayerObject();
  ASSERT_EQ(enlarged.GetSprite().order, 90);
  ASSERT_TRUE(backend->Click("Blue_Piece_1"));
  ASSERT_TRUE(RunUntil([this] { return log.Has("arrive"); }));
  // Unlike a move made on the track, this one does not reset the other choice: it keeps order 90
  // and the base scale even after the arrival.
  EXPECT_EQ(enlarged.GetSprite().order, 90);
  EXPECT_EQ(enlarged.Scale(), GameVariables::originalPlayerScale);
}

TEST_F(SharedSquareTest, TheFirstStepFromASharedChoiceKeepsTheSharedLook) {
  StartMatch("Quick4PGame");
  PlaceAtStep("Blue_Piece_1", 10);
  PlaceAtStep("Blue_Piece_2", 10);
  PlayerScaleController::ManagePlayers(GameVariables::FindBlock("b", 10));
  Throw(3);
  ASSERT_TRUE(backend->Click("Blue_Piece_1"));  // the one shown on top
  // Short enough to see only the first step. By 0.25 seconds the walker has the base scale and
  // order 100, as the test of leaving a square shows.
  Advance(0.05);
  const quad::Object walker = Piece("Blue_Piece_1")->GetPlayerObject();
  // Its old square was arranged while it still counted there.
  EXPECT_NEAR(walker.Scale().x, GameVariables::originalPlayerScale.x * 0.8f, 1e-5);
  EXPECT_EQ(walker.GetSprite().order, Piece("Blue_Piece_1")->GetDefaultSortingOrder());
}

TEST_F(SharedSquareTest, TheFirstOfThreeWalksAwayInTheRowOfThree) {
  StartMatch("Quick4PGame");
  for (const char* name : {"Blue_Piece_1", "Blue_Piece_2", "Blue_Piece_3"}) PlaceAtStep(name, 10);
  const quad::Object square = GameVariables::FindBlock("b", 10);
  PlayerScaleController::ManagePlayers(square);
  Throw(3);
  ASSERT_TRUE(backend->Click("Blue_Piece_1"));  // the one shown on top
  Advance(0.05);
  const quad::Vec2 base = GameVariables::originalPlayerScale;
  const float x0 = square.Position().x, w = square.SpriteBounds().size.x;
  // The walker took its place in the row of three; the two left behind make a row of two.
  const quad::Object walker = Piece("Blue_Piece_1")->GetPlayerObject();
  // Three on a square give 4 / (3 + 3), two thirds of the base scale. The walker keeps this
  // although it is already on its way.
  EXPECT_NEAR(walker.Scale().x, base.x * 4 / 6, 1e-5);
  EXPECT_EQ(walker.GetSprite().order, Piece("Blue_Piece_1")->GetDefaultSortingOrder());
  const quad::Object second = Piece("Blue_Piece_2")->GetPlayerObject();
  const quad::Object third = Piece("Blue_Piece_3")->GetPlayerObject();
  EXPECT_NEAR(second.Scale().x, base.x * 0.8f, 1e-5);
  EXPECT_NEAR(third.Scale().x, base.x * 0.8f, 1e-5);
  // Two pieces stand at one and two thirds of the width, so w/6 either side of the centre: -w/2 +
  // w/3 = -w/6.
  EXPECT_NEAR(second.Position().x, x0 - w / 6, 1e-5);
  EXPECT_NEAR(third.Position().x, x0 + w / 6, 1e-5);
  const auto& row = PlayerScaleController::playersOnBlock;
  // The shared list holds the row arranged last, which no longer includes the walker.
  ASSERT_EQ(row.size(), 2u);
  EXPECT_EQ(row[0], Piece("Blue_Piece_2").get());
  EXPECT_EQ(row[1], Piece("Blue_Piece_3").get());
}

}  // namespace
}  // namespace ludo::test
