// Seats, labels and what each mode takes off the board, from the real mode buttons.
#include <algorithm>

#include "game/MatchFixture.h"
#include "match/GameSelection.h"
#include "turn/GameController.h"

namespace ludo::test {
namespace {

// Starts matches from their mode buttons and compares the resulting seats with a table. The
// parameterized test takes one row per run and checks turn order, labels, computer seats, board
// objects and the die. Two further tests cover what a table row can't: the pair of teams drawn at
// random, and computer seats carried over from an earlier match.
struct SeatingCase {
  const char* button;
  std::vector<std::string> teams;   // seats in turn order
  std::vector<std::string> labels;  // their name labels
  std::vector<std::string> computers;
  int quickWinCount;
};

// Persons and computers are numbered separately, so the first computer is Computer1 even in the
// second seat. In each row the win count equals the number of seats.
const SeatingCase kSeatings[] = {
    {"TwoPlayerPvPGame",
     {"Blue", "Yellow", "Green", "Red"},
     {"Player1", "Player2", "Player3", "Player4"},
     {},
     4},
    {"TwoPlayerAIGame",
     {"Blue", "Yellow", "Green", "Red"},
     {"Player1", "Computer1", "Computer2", "Computer3"},
     {"Yellow", "Green", "Red"},
     4},
    {"Quick3PGame", {"Blue", "Red", "Green"}, {"Player1", "Player2", "Player3"}, {}, 3},
    {"Quick4PGame", {"Blue", "Red", "Green", "Yellow"}, {"Player1", "Player2", "Player3", "Player4"}, {}, 4},
    {"QuickAI2pGame", {"Blue", "Green"}, {"Player1", "Computer1"}, {"Green"}, 2},
    {"QuickAIGame",
     {"Blue", "Red", "Green", "Yellow"},
     {"Player1", "Computer1", "Computer2", "Computer3"},
     {"Red", "Green", "Yellow"},
     4},
};

// MatchFixture is already a test class, so only the parameter interface is added to it.
class SeatingTest : public MatchFixture, public ::testing::WithParamInterface<SeatingCase> {};

TEST_P(SeatingTest, SeatsLabelsAndBoard) {
  const SeatingCase& c = GetParam();
  StartMatch(c.button);
  EXPECT_EQ(GameVariables::teams, c.teams);
  EXPECT_EQ(GameVariables::quickWinCount, c.quickWinCount);
  EXPECT_EQ(GameController::currentTeam, c.teams.front());
  EXPECT_EQ(GameVariables::sixCounter, (std::vector<int>{0, 0, 0, 0}));

  // Seat i must carry label i, so a row needs as many labels as teams.
  for (std::size_t i = 0; i < c.teams.size(); ++i)
    EXPECT_EQ(quad::Find("playerName_" + c.teams[i]).GetText().text, c.labels[i]) << c.teams[i];
  // Goes through the four colours, not just the seated ones, so that leftovers of an unseated team
  // are noticed too.
  for (const char* team : {"Blue", "Yellow", "Green", "Red"}) {
    const bool seated = std::count(c.teams.begin(), c.teams.end(), team) == 1;
    const bool computer = std::count(c.computers.begin(), c.computers.end(), team) == 1;
    EXPECT_EQ(GameSelection::IsComputerSeat(team), computer) << team;
    EXPECT_EQ(bool(quad::Find(std::string(team) + "_indicator")), seated) << team;
    EXPECT_EQ(bool(quad::Find(std::string("Dice_") + team)), seated) << team;
    EXPECT_EQ(bool(quad::Find(std::string("PlayerTurn_") + team)), seated) << team;
    // Pieces of unseated teams are hidden but keep their records, in the yard.
    for (int n = 1; n <= 4; ++n) {
      const std::string name = std::string(team) + "_Piece_" + std::to_string(n);
      EXPECT_EQ(Piece(name)->GetPlayerObject().ActiveSelf(), seated) << name;
      EXPECT_TRUE(Piece(name)->InYard()) << name;
    }
  }
  // Four teams of four pieces stay registered even when only two teams play; indicators exist for
  // seated teams alone.
  EXPECT_EQ(GameVariables::allPlayerObjects.size(), 16u);
  EXPECT_EQ(GameVariables::indicatorsList.size(), c.teams.size());

  // The die stands in place of the first seat's spot, whose own sprite is off.
  const quad::Object spot = quad::Find("Dice_" + c.teams.front());
  EXPECT_FALSE(spot.GetSprite().enabled);
  EXPECT_EQ(quad::Find("Dice").Position(), spot.Position());
  EXPECT_TRUE(DiceClickable());
}

// The button name becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Modes, SeatingTest, ::testing::ValuesIn(kSeatings),
                         [](const auto& c) { return std::string(c.param.button); });

TEST_F(MatchFixture, QuickTwoSeatsEitherPairAtRandom) {
  std::vector<std::string> firsts;
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    // The seed is set before the match starts, because starting it draws the pair.
    Restart(seed);
    StartMatch("Quick2PGame");
    const auto& teams = GameVariables::teams;
    // The extra parentheses keep the commas inside the braces from splitting the macro's argument.
    ASSERT_TRUE((teams == std::vector<std::string>{"Blue", "Green"} ||
                 teams == std::vector<std::string>{"Yellow", "Red"}));
    EXPECT_EQ(GameVariables::quickWinCount, 2);
    EXPECT_EQ(quad::Find("Dice").Position(), quad::Find("Dice_" + teams.front()).Position());
    EXPECT_EQ(quad::Find("playerName_" + teams.back()).GetText().text, "Player2");
    firsts.push_back(teams.front());
  }
  const auto blue = std::count(firsts.begin(), firsts.end(), "Blue");
  // An even draw gives about 20 of 40; 9 to 31 passes, which still rules out one pair being
  // strongly favoured.
  EXPECT_GT(blue, 8);
  EXPECT_LT(blue, 32);
}

TEST_F(MatchFixture, ClassicComputerSeatsFollowTheLastQuickChoice) {
  // The computer colours of a classic game are whatever the last handler left.
  StartMatch("QuickAI2pGame");
  // No restart in between: Green stays the only computer, whereas the table's row for this button
  // expects Yellow, Green and Red.
  StartMatch("TwoPlayerAIGame");
  EXPECT_TRUE(GameSelection::IsComputerSeat("Green"));
  EXPECT_FALSE(GameSelection::IsComputerSeat("Yellow"));
  EXPECT_FALSE(GameSelection::IsComputerSeat("Red"));
  EXPECT_EQ(GameSelection::GetModeString(), "VsComputer");
}

}  // namespace
}  // namespace ludo::test
