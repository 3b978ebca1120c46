// Which pieces may move with a number, what happens with none, one or several, and blocking.
#include <algorithm>
#include <cctype>

#include "game/MatchFixture.h"
#include "pieces/PlayerScaleController.h"
#include "platform/Engine.h"
#include "turn/DiceController.h"
#include "turn/GameController.h"

namespace ludo::test {
namespace {

// Pieces placed on the squares of Blue's steps (0: the yard), then a throw for Blue.
struct EligibleCase {
  const char* what;
  // Pairs of piece name and step counted on Blue's path, whatever the piece's own team, so
  // {"Red_Piece_1", 13} stands where Blue's step 13 is.
  std::vector<std::pair<std::string, int>> onBlueStep;
  int dice;
  // The whole line as logged: the team, then its movable pieces in order of number. A bare
  // "eligible Blue" means that nothing can move.
  std::string expected;  // the eligible line
};

// The numbers sit at the edges of the rules. From step 52 a 5 reaches 57, which is home, but a 6
// would need 58, so only the three yard pieces are offered. From step 10 a 3 lands on 13, an
// ordinary square that two enemies close, while a 4 lands on 14, a safe square that stays open
// with the same two on it.
const EligibleCase kCases[] = {
    {"yard and no six", {}, 3, "eligible Blue"},
    {"yard and a six", {}, 6, "eligible Blue Blue_Piece_1 Blue_Piece_2 Blue_Piece_3 Blue_Piece_4"},
    {"one on the board", {{"Blue_Piece_2", 10}}, 4, "eligible Blue Blue_Piece_2"},
    {"exactly home", {{"Blue_Piece_1", 52}}, 5, "eligible Blue Blue_Piece_1"},
    {"beyond home", {{"Blue_Piece_1", 52}}, 6, "eligible Blue Blue_Piece_2 Blue_Piece_3 Blue_Piece_4"},
    {"home never moves", {{"Blue_Piece_1", 57}, {"Blue_Piece_2", 20}}, 1, "eligible Blue Blue_Piece_2"},
    {"two enemies of one team block",
     {{"Blue_Piece_1", 10}, {"Red_Piece_1", 13}, {"Red_Piece_2", 13}},
     3,
     "eligible Blue"},
    {"two enemies of two teams block",
     {{"Blue_Piece_1", 10}, {"Blue_Piece_2", 30}, {"Red_Piece_1", 13}, {"Green_Piece_1", 13}},
     3,
     "eligible Blue Blue_Piece_2"},
    {"one enemy does not block",
     {{"Blue_Piece_1", 10}, {"Blue_Piece_2", 30}, {"Red_Piece_1", 13}},
     3,
     "eligible Blue Blue_Piece_1 Blue_Piece_2"},
    {"a safe square never blocks",
     {{"Blue_Piece_1", 10}, {"Blue_Piece_2", 30}, {"Red_Piece_1", 14}, {"Green_Piece_1", 14}},
     4,
     "eligible Blue Blue_Piece_1 Blue_Piece_2"},
    {"own pieces never block",
     {{"Blue_Piece_1", 10}, {"Blue_Piece_2", 13}, {"Blue_Piece_3", 13}, {"Blue_Piece_4", 30}},
     3,
     "eligible Blue Blue_Piece_1 Blue_Piece_2 Blue_Piece_3 Blue_Piece_4"},
};

class EligibleTest : public MatchFixture, public ::testing::WithParamInterface<EligibleCase> {};

TEST_P(EligibleTest, EligibleList) {
  const EligibleCase& c = GetParam();
  StartMatch("Quick4PGame");
  // PlaceAtStep counts along the piece's own path, so enemies are put down by the name of Blue's
  // square instead.
  for (const auto& [piece, step] : c.onBlueStep) PlaceOn(piece, GameVariables::FindBlock("b", step).Name());
  Throw(c.dice);
  // Stops the test here if nothing was logged, since front() on an empty vector is undefined.
  ASSERT_FALSE(log.entries.empty());
  // The list is the first line of the throw, not necessarily the last: a lone eligible piece moves
  // without a click and logs its move after it.
  EXPECT_EQ(log.entries.front().line, c.expected);
  // Only the pieces offered for a person's choice are clickable.
  const bool choosing = GameController::eligiblePlayersList.size() >= 2;
  for (const PlayerRef& p : GameVariables::allPlayerObjects) {
    // Counting to exactly one also makes the check fail for a clickable piece that was listed
    // twice.
    const bool offered = std::count(GameController::eligiblePlayersList.begin(),
                                    GameController::eligiblePlayersList.end(), p) == 1;
    EXPECT_EQ(p->GetPlayerObject().GetClickArea().enabled, choosing && offered)
        << p->GetPlayerObject().Name();
  }
}

// The test names are made from `what`, and GoogleTest needs them to be unique within the suite, so
// no two cases may share a text.
INSTANTIATE_TEST_SUITE_P(Cases, EligibleTest, ::testing::ValuesIn(kCases),
                         [](const auto& c) { return CaseName(c.param.what); });

// The throw looks at the squares ahead for its number before the pieces are offered; what it found
// clear is taken as clear only for that number, and while no piece has moved since.
TEST_F(MatchFixture, TheChoiceCountsAgainWhereTheThrowsLookNoLongerHolds) {
  StartMatch("Quick4PGame");
  // Blue's pieces stand on 10, 20 and 30. The fourth stays in the yard and can't come out, as no
  // six is thrown here.
  for (int n = 1; n <= 3; ++n) PlaceAtStep("Blue_Piece_" + std::to_string(n), 10 * n);
  const auto blueSquare = [](int step) { return GameVariables::FindBlock("b", step).Name(); };
  PlaceOn("Red_Piece_1", blueSquare(23));
  PlaceOn("Red_Piece_2", blueSquare(23));
  ASSERT_FALSE(DiceController::ChangeDiceNumberForSnl(4));  // nothing blocked at 14, 24 or 34
  // The look was for a 4, but the throw is a 3: Blue_Piece_2 would go from 20 to 23, where the two
  // Reds stand, so a result kept from the 4 would wrongly offer it.
  Throw(3);
  EXPECT_EQ(log.entries.back().line, "eligible Blue Blue_Piece_1 Blue_Piece_3");
  ASSERT_FALSE(DiceController::ChangeDiceNumberForSnl(5));  // nor at 15, 25 or 35
  // The number now matches the look, but the squares have changed since: 20 + 5 = 25 was clear
  // then and holds two Greens now, so Blue_Piece_2 must drop out again.
  PlaceOn("Green_Piece_1", blueSquare(25));
  PlaceOn("Green_Piece_2", blueSquare(25));
  Throw(5);
  EXPECT_EQ(log.entries.back().line, "eligible Blue Blue_Piece_1 Blue_Piece_3");
}

TEST_F(MatchFixture, TurnPassesHalfASecondAfterAThrowWithNothingToMove) {
  StartMatch("Quick4PGame");
  const double thrown = Now();
  Throw(5);
  EXPECT_EQ(log.entries.back().line, "eligible Blue");
  // Just short of the half second, to show that the turn isn't passed early.
  Advance(0.45);
  EXPECT_EQ(GameController::currentTeam, "Blue");
  ASSERT_TRUE(RunUntil([this] { return log.Has("turn"); }));
  EXPECT_EQ(log.entries.back().line, "turn Red next");
  // Time moves on in frames, so the turn may come up to one frame after the pause has run out.
  EXPECT_NEAR(log.TimeOf("turn") - thrown, 0.5, kFrame + 1e-9);
  EXPECT_TRUE(DiceClickable());
}

TEST_F(MatchFixture, ASixWithNothingToMoveStillPassesTheTurn) {
  StartMatch("Quick4PGame");
  // With all four at home there is no yard piece for the six to bring out, and 57 + 6 lies beyond
  // the path. The six then earns no further throw.
  for (int n = 1; n <= 4; ++n)
    PlaceOn("Blue_Piece_" + std::to_string(n), GameVariables::FindBlock("b", 57).Name());
  Throw(6);
  ASSERT_TRUE(RunUntil([this] { return log.Has("turn"); }));
  EXPECT_EQ(log.entries.back().line, "turn Red next");
}

TEST_F(MatchFixture, SixFromTheYardShowsOneIndicatorPerPieceAndRescalesNone) {
  StartMatch("Quick4PGame");
  Throw(6);
  EXPECT_EQ(quad::FindAllWithTag("Indicators").size(), 4u);
  // No two yard pieces share a place, so each keeps its full size and its own drawing order; the
  // next test has the opposite case.
  for (const PlayerRef& p : GameVariables::bluePlayers) {
    EXPECT_EQ(p->GetPlayerObject().Scale(), GameVariables::originalPlayerScale);
    EXPECT_EQ(p->GetPlayerObject().GetSprite().order, p->GetDefaultSortingOrder());
  }
  EXPECT_FALSE(DiceClickable());
}

TEST_F(MatchFixture, PiecesSharingASquareGetOneIndicatorAndOneEnlargedRepresentative) {
  StartMatch("Quick4PGame");
  PlaceAtStep("Blue_Piece_1", 10);
  PlaceAtStep("Blue_Piece_2", 10);
  // Lays out the pair on its shared square before the throw. The scale read next is the one that
  // Blue_Piece_2 must still have afterwards.
  PlayerScaleController::ManagePlayers(GameVariables::FindBlock("b", 10));
  const quad::Vec2 shared = Piece("Blue_Piece_2")->GetPlayerObject().Scale();
  Throw(3);
  const auto indicators = quad::FindAllWithTag("Indicators");
  ASSERT_EQ(indicators.size(), 1u);
  const quad::Object first = Piece("Blue_Piece_1")->GetPlayerObject();
  EXPECT_EQ(first.Scale(), GameVariables::originalPlayerScale);
  // An order of 90 is given to the representative only for the choice; pieces offered from the
  // yard keep their default.
  EXPECT_EQ(first.GetSprite().order, 90);
  EXPECT_EQ(Piece("Blue_Piece_2")->GetPlayerObject().Scale(), shared);
  // Beside the representative, at the square's height.
  const quad::Object square = GameVariables::FindBlock("b", 10);
  // Read after the throw, because the indicator's offsets follow from the representative's
  // enlarged size, not from its size while sharing.
  const quad::Vec2 size = first.SpriteBounds().size;
  EXPECT_FLOAT_EQ(indicators[0].Position().x, first.Position().x + size.x / 15);
  EXPECT_FLOAT_EQ(indicators[0].Position().y, square.Position().y + size.y * 0.125f);
  // The square is listed once although two offered pieces stand on it, which is why there is a
  // single indicator.
  EXPECT_EQ(GameController::eligiblePlayersBlocksList, std::vector<quad::Object>{square});
}

TEST_F(MatchFixture, ClickingAnOfferedPieceMovesItAndClearsTheChoice) {
  StartMatch("Quick4PGame");
  PlaceAtStep("Blue_Piece_1", 10);
  PlaceAtStep("Blue_Piece_2", 20);
  Throw(2);
  ASSERT_EQ(quad::FindAllWithTag("Indicators").size(), 2u);
  ASSERT_TRUE(backend->Click("Blue_Piece_2"));
  // The line holds the steps left and reached, 20 and 20 + 2. It is there right after the click,
  // with no time advanced.
  EXPECT_TRUE(log.Has("move Blue_Piece_2 20 22"));
  EXPECT_TRUE(quad::FindAllWithTag("Indicators").empty());
  // Every piece is checked, the moved one included, so that no second click can start another move
  // during this one.
  for (const quad::Object& piece : GameVariables::allPlayers) EXPECT_FALSE(piece.GetClickArea().enabled);
}

TEST_F(MatchFixture, ComputerSeatChoosesWithoutIndicators) {
  StartMatch("QuickAIGame");
  GameController::currentTeam = "Red";
  PlaceAtStep("Red_Piece_1", 10);
  PlaceAtStep("Red_Piece_2", 20);
  Throw(2);
  EXPECT_TRUE(quad::FindAllWithTag("Indicators").empty());
  // Either piece may be chosen, so the text stops before the piece's number.
  EXPECT_TRUE(log.Has("move Red_Piece_"));
}

// The pieces of a new match are built clickable, in the same engine or in a new one (where they
// may have the ids of the last match's pieces): the match start turns them all off.
TEST_F(MatchFixture, NoPieceIsClickableWhenTheNextMatchStarts) {
  // Reads allPlayers anew on each call, so it counts the pieces of the match in play, not those of
  // the one before.
  auto clickable = [] {
    int n = 0;
    for (const quad::Object& piece : GameVariables::allPlayers) n += piece.GetClickArea().enabled;
    return n;
  };
  for (const bool newEngine : {false, true}) {
    SCOPED_TRACE(newEngine ? "new engine" : "same engine");
    if (newEngine) Restart(20240611);  // both matches the first of their engines
    StartMatch("Quick4PGame");
    Throw(6);
    // A six with all of Blue in the yard leaves four pieces clickable and the choice open. Without
    // this leftover the check after the next start would prove little.
    ASSERT_EQ(clickable(), 4);
    if (newEngine) Restart(20240611);
    StartMatch("Quick4PGame");
    EXPECT_EQ(clickable(), 0);
  }
}

}  // namespace
}  // namespace ludo::test
