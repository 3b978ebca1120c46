// The computer's five preferences and their tie-break, on pieces placed for one throw.
#include <cctype>

#include "ai/AIController.h"
#include "game/MatchFixture.h"
#include "turn/DiceController.h"

namespace ludo::test {
namespace {

// Sets up a board by hand, fixes the die and checks which Blue piece the computer picks. Each
// table row runs as its own parameterised test through the final choice, while two separate tests
// look at the capture, safe-square and passing checks directly. Those checks take no arguments, so
// InitAIPlayers has to run first with the candidates.
struct ChoiceCase {
  const char* what;
  // The order matters, because ties go to the piece listed first.
  std::vector<std::pair<std::string, int>>
      candidates;  // Blue pieces in candidate order, on Blue's steps (0: yard)
  std::vector<std::pair<std::string, int>> enemies;  // other pieces, on Blue's steps
  int dice;
  std::string expected;
};

// Where a preference decides, the winner is listed second, so simply taking the first candidate
// would fail; in the three tie rows it is listed first. For the capture before a safe square, a 4
// takes one piece from 10 to safe step 14 and the other from 20 to the enemy on 24, and the latter
// wins.
const ChoiceCase kChoices[] = {
    {"yard piece comes out before a capture",
     {{"Blue_Piece_1", 10}, {"Blue_Piece_2", 0}},
     {{"Red_Piece_1", 16}},
     6,
     "Blue_Piece_2"},
    {"home before a capture",
     {{"Blue_Piece_2", 10}, {"Blue_Piece_1", 51}},
     {{"Red_Piece_1", 16}},
     6,
     "Blue_Piece_1"},
    {"capture before a safe square",
     {{"Blue_Piece_1", 10}, {"Blue_Piece_2", 20}},
     {{"Red_Piece_1", 24}},
     4,
     "Blue_Piece_2"},
    {"first of two captures",
     {{"Blue_Piece_1", 10}, {"Blue_Piece_2", 20}},
     {{"Red_Piece_1", 13}, {"Green_Piece_1", 23}},
     3,
     "Blue_Piece_1"},
    {"an enemy on a safe square is no capture but a safe square",
     {{"Blue_Piece_2", 20}, {"Blue_Piece_1", 10}},
     {{"Red_Piece_1", 14}},
     4,
     "Blue_Piece_1"},
    {"all on safe squares and nothing better: the first",
     {{"Blue_Piece_2", 14}, {"Blue_Piece_1", 9}},
     {},
     2,
     "Blue_Piece_2"},
    {"one that passes no enemy",
     {{"Blue_Piece_1", 10}, {"Blue_Piece_2", 20}},
     {{"Yellow_Piece_1", 11}},
     3,
     "Blue_Piece_2"},
    {"an enemy on its own square counts as passed",
     {{"Blue_Piece_1", 28}, {"Blue_Piece_2", 20}},
     {{"Red_Piece_1", 28}},
     3,
     "Blue_Piece_2"},
    {"when every one passes an enemy: the first of them",
     {{"Blue_Piece_2", 20}, {"Blue_Piece_1", 10}},
     {{"Red_Piece_1", 12}, {"Green_Piece_1", 21}},
     3,
     "Blue_Piece_2"},
    {"the home column is not safe", {{"Blue_Piece_2", 14}, {"Blue_Piece_1", 53}}, {}, 2, "Blue_Piece_1"},
};

class AIChoiceTest : public MatchFixture, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(AIChoiceTest, Chooses) {
  const ChoiceCase& c = GetParam();
  StartMatch("QuickAIGame");
  PlayerList candidates;
  for (const auto& [name, step] : c.candidates) {
    PlaceAtStep(name, step);
    candidates.push_back(Piece(name));
  }
  // A square has a different step number for each colour, so enemies are placed by the name of the
  // square at Blue's step, not by their own step.
  for (const auto& [name, step] : c.enemies) PlaceOn(name, GameVariables::FindBlock("b", step).Name());
  DiceController::diceNo = c.dice;
  const PlayerRef chosen = AIController::InitAIPlayers(candidates);
  // Stops here on an empty choice, before the next line dereferences it.
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->GetPlayerObject().Name(), c.expected);
}

// Test names come from the row descriptions, so these must stay distinct.
INSTANTIATE_TEST_SUITE_P(Preferences, AIChoiceTest, ::testing::ValuesIn(kChoices),
                         [](const auto& c) { return CaseName(c.param.what); });

TEST_F(MatchFixture, AnEnemyOnASafeDestinationIsNotCountedAsACapture) {
  StartMatch("QuickAIGame");
  PlaceAtStep("Blue_Piece_1", 10);
  PlaceOn("Red_Piece_1", GameVariables::FindBlock("b", 14).Name());
  DiceController::diceNo = 4;
  AIController::InitAIPlayers({Piece("Blue_Piece_1")});
  EXPECT_TRUE(AIController::CheckForKillingEnemy().empty());
  EXPECT_EQ(AIController::CheckForSafeBlock().size(), 1u);
}

// With a 3, the first piece goes from 10 to 13 and meets Red only where it lands, while the second
// goes from 20 to 23 past Green on 21. The list returned holds the pieces that pass no enemy, so
// only the first is in it.
TEST_F(MatchFixture, TheDestinationItselfIsNotPassed) {
  StartMatch("QuickAIGame");
  PlaceAtStep("Blue_Piece_1", 10);
  PlaceAtStep("Blue_Piece_2", 20);
  PlaceOn("Red_Piece_1", GameVariables::FindBlock("b", 13).Name());    // Blue_Piece_1's destination
  PlaceOn("Green_Piece_1", GameVariables::FindBlock("b", 21).Name());  // on Blue_Piece_2's way
  DiceController::diceNo = 3;
  AIController::InitAIPlayers({Piece("Blue_Piece_1"), Piece("Blue_Piece_2")});
  EXPECT_EQ(AIController::CheckForUnsafePlayers(), PlayerList{Piece("Blue_Piece_1")});
}

}  // namespace
}  // namespace ludo::test
