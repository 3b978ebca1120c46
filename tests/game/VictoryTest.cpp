// The victory screen: the rating pop-up and where it leads, the podium for two, three and four
// seats, and who won in the words the match used for the seats.
#include <ostream>
#include <string>
#include <vector>

#include "content/Board.h"
#include "content/VictoryText.h"
#include "game/MatchFixture.h"
#include "match/GameSelection.h"
#include "platform/Engine.h"
#include "screens/VictoryController.h"
#include "turn/GameController.h"

namespace ludo::test {
namespace {

// Shows the victory screen for a given match result and reads figures, texts, stars and opened
// addresses back from its named and tagged objects. ShowVictory writes the result into the static
// match state and only then starts the scene; ShowAgain reloads it in the same engine, so what was
// stored about the rating carries over. The rating tests act through clicks, while two
// parameterised suites compare the podium and the wording for different modes and seatings. The
// last test starts the screen without setting a result.
const char* const kAllTeams[] = {"Blue", "Yellow", "Green", "Red"};

class VictoryFixture : public MatchFixture {
 protected:
  // The state a won match leaves behind, then the victory screen.
  void ShowVictory(const std::string& mode, bool computer, const std::string& winner,
                   const std::vector<std::string>& finishers = {}) {
    GameSelection::game = mode;
    GameSelection::isComputer = computer;
    // Winner and finishers are set separately because they need not agree: a quick match may hand
    // over Yellow as winner with Red first among the finishers.
    GameController::winningTeam = winner;
    GameController::quickWinners = finishers;
    // Comes after the assignments, since the screen takes the result from them when it starts.
    backend->Start("VictoryScreen");
    backend->Step();
  }
  void ShowAgain() {
    // Unlike ShowVictory this needs a running engine and leaves the match result as it is.
    quad::LoadScene("VictoryScreen");
    backend->Step();  // the load, at the end of this frame
    backend->Step();  // the new screen starts
  }
  // The faces come in the order the tag search returns the stars, and the expectations count on
  // that order following the star numbers. Without a pop-up the list is empty.
  static std::vector<std::string> StarFaces() {
    std::vector<std::string> faces;
    for (const quad::Object& star : quad::FindAllWithTag("Star")) faces.push_back(star.GetSprite().image);
    return faces;
  }
  // Dereferences without a check, so it may be called only while the screen exists. Fetch it again
  // after ShowAgain rather than keeping the reference.
  static VictoryController& Screen() {
    return *quad::Find("VictoryScreen").GetComponent<VictoryController>();
  }
  static std::string TextOf(const char* name) { return quad::Find(name).GetText().text; }
  // A name that is not found gives an empty object, which converts to false.
  static bool PopUpOpen() { return bool(quad::Find("RateUsPopUp")); }
  const std::vector<std::string>& Opened() const { return backend->OpenedAddresses(); }
};

TEST_F(VictoryFixture, AFirstVictoryOnAFreshStoreAsksForARatingWithBlankStarsAndNoSubmit) {
  // Makes sure the "false" read below was written by showing the screen and is not left from an
  // earlier run.
  ASSERT_FALSE(quad::HasPrefKey("isRate"));
  ShowVictory("2Player", false, "Red");
  EXPECT_EQ(quad::GetPrefString("isRate"), "false");
  EXPECT_TRUE(PopUpOpen());
  // The parentheses matter: this builds five copies of "star_blank", one for each star.
  EXPECT_EQ(StarFaces(), std::vector<std::string>(5, "star_blank"));
  EXPECT_EQ(Screen().StarCount, 0);
  EXPECT_FALSE(quad::Find("RateUs").GetButton().enabled);
  EXPECT_FALSE(backend->Click("RateUs"));  // not hit before a star is chosen
  EXPECT_TRUE(Opened().empty());
}

TEST_F(VictoryFixture, TwoStarsAfterFourFillTwoAndSubmitOpensTheFeedbackMail) {
  ShowVictory("QuickAI2p", true, "Blue", {"Blue"});
  ASSERT_TRUE(backend->Click("Star_4"));
  // A lower choice after a higher one: stars 3 and 4 must turn blank again and the count must be
  // 2, neither the earlier 4 nor the sum 6.
  ASSERT_TRUE(backend->Click("Star_2"));
  EXPECT_EQ(StarFaces(), (std::vector<std::string>{"star_filled", "star_filled", "star_blank", "star_blank",
                                                   "star_blank"}));
  EXPECT_EQ(Screen().StarCount, 2);
  ASSERT_TRUE(backend->Click("RateUs"));
  // The address and the version come from the running engine, so the expectation follows the
  // configuration. The rest is compared character for character with what the screen builds.
  const std::string mail = "mailto:" + quad::Setting("feedbackMailAddress") +
                           "?subject=Hello, Here my feedback for Quadrillo Game, Verion :- " +
                           quad::AppVersion() + "&body=";
  EXPECT_EQ(Opened(), std::vector<std::string>{mail});
  // Going to the mail does not count as having rated. The stored "false" is what lets the pop-up
  // open again after the reload.
  EXPECT_EQ(quad::GetPrefString("isRate"), "false");
  EXPECT_FALSE(PopUpOpen());
  ShowAgain();
  EXPECT_TRUE(PopUpOpen());  // fewer than three stars: asked again
}

TEST_F(VictoryFixture, ThreeStarsOpenTheStorePageAndThePopUpNeverOpensAgain) {
  ShowVictory("2Player", false, "Blue");
  // Three is the lowest count that leads to the store; the test above takes two, the highest that
  // leads to the mail.
  ASSERT_TRUE(backend->Click("Star_3"));
  ASSERT_TRUE(backend->Click("RateUs"));
  EXPECT_EQ(Opened(), std::vector<std::string>{"market://details?id=" + quad::PackageId()});
  EXPECT_EQ(quad::GetPrefString("isRate"), "true");
  EXPECT_FALSE(PopUpOpen());
  ShowAgain();
  EXPECT_FALSE(PopUpOpen());
  // The stars belong to the pop-up, so none may be found once it stays closed.
  EXPECT_TRUE(quad::FindAllWithTag("Star").empty());
}

TEST_F(VictoryFixture, DismissingChangesNothingStored) {
  ShowVictory("Quick4", false, "Green", {"Blue", "Red", "Green"});
  // A choice is made first, so dismissing has to drop it: even five stars may neither open an
  // address nor be stored as a rating.
  ASSERT_TRUE(backend->Click("Star_5"));
  ASSERT_TRUE(backend->Click("NotNow"));
  EXPECT_FALSE(PopUpOpen());
  EXPECT_TRUE(Opened().empty());
  EXPECT_EQ(quad::GetPrefString("isRate"), "false");
  ShowAgain();
  EXPECT_TRUE(PopUpOpen());
}

// ---- The podium ---------------------------------------------------------------------------

struct PodiumCase {
  const char* what;
  const char* mode;
  const char* winner;
  // Empty for a classic match, where the winner alone fills the podium.
  std::vector<std::string> finishers;
  // Index 0 is gold, 1 silver and 2 bronze. The length, one to three, is also the number of
  // figures that may remain on the screen.
  std::vector<std::string> gold_silver_bronze;  // the figures expected on the places, in order
  const char* decoration;                       // the one decoration left
};
// GoogleTest finds this by argument-dependent lookup and uses it to show the case by its
// description instead of as raw bytes.
void PrintTo(const PodiumCase& c, std::ostream* out) {
  *out << c.what;
}

class PodiumTest : public VictoryFixture, public ::testing::WithParamInterface<PodiumCase> {};

TEST_P(PodiumTest, PutsTheFinishersOnThePlacesAndHidesTheRest) {
  const PodiumCase& c = GetParam();
  ShowVictory(c.mode, false, c.winner, c.finishers);
  const char* places[] = {"gold", "silver", "bronze"};
  for (std::size_t j = 0; j < c.gold_silver_bronze.size(); ++j) {
    SCOPED_TRACE(places[j]);
    const quad::Object figure = quad::Find(c.gold_silver_bronze[j]);
    // Stops before the position of an empty object would be read.
    ASSERT_TRUE(figure);
    // Only the plane is compared, so a figure may stand at a different depth from its place.
    EXPECT_EQ(figure.Position().XY(), quad::Find(places[j]).Position().XY());
    // The gold figure keeps full size, and silver and bronze are shown at half.
    const float scale = j == 0 ? 1.0f : 0.5f;
    EXPECT_EQ(figure.Scale(), (quad::Vec2{scale, scale}));
  }
  // Catches figures that were not hidden: with three seats, Red and Blue are placed, so exactly
  // two tagged figures may be left.
  EXPECT_EQ(quad::FindAllWithTag("Player").size(), c.gold_silver_bronze.size());
  const std::vector<quad::Object> decorations = quad::FindAllWithTag("Colors_panel");
  // Has to be fatal, because the next line reads element 0.
  ASSERT_EQ(decorations.size(), 1u);
  EXPECT_EQ(decorations[0].Name(), c.decoration);
}

// A quick match lists one finisher fewer than it has seats. With four seats Yellow, Blue and Green
// take gold, silver and bronze at scales 1, 0.5 and 0.5, and Red, the last, gets no place; with
// three seats bronze stays empty.
INSTANTIATE_TEST_SUITE_P(
    Seats, PodiumTest,
    ::testing::Values(
        PodiumCase{"classic: the winner alone on gold", "2Player", "Red", {}, {"Red"}, "Colors_panel_2"},
        PodiumCase{"two quick seats", "QuickAI2p", "Green", {"Green"}, {"Green"}, "Colors_panel_2"},
        PodiumCase{"three seats", "Quick3", "Blue", {"Red", "Blue"}, {"Red", "Blue"}, "Colors_panel_3"},
        PodiumCase{"four seats",
                   "Quick4",
                   "Green",
                   {"Yellow", "Blue", "Green"},
                   {"Yellow", "Blue", "Green"},
                   "Colors_panel_4"}),
    [](const auto& test) { return CaseName(test.param.what); });

// ---- Who won ------------------------------------------------------------------------------

struct WordsCase {
  const char* what;
  const char* mode;
  bool computer;
  const char* winner;
  std::vector<std::string> finishers;
  const char* title;
  const char* line;
  // Empty where the row has at most one finisher, since there is no order to tell.
  const char* order;
  // Kept apart from `winner` because the two differ when the first finisher is not the team stored
  // as winning.
  const char* colourTeam;  // the team the title is coloured for
};
void PrintTo(const WordsCase& c, std::ostream* out) {
  *out << c.what;
}

class WordsTest : public VictoryFixture, public ::testing::WithParamInterface<WordsCase> {};

TEST_P(WordsTest, NamesTheWinnerAsTheMatchLabelledTheSeat) {
  const WordsCase& c = GetParam();
  ShowVictory(c.mode, c.computer, c.winner, c.finishers);
  // Whole texts are compared, so the exclamation mark that a person gets and a computer does not
  // is checked too.
  EXPECT_EQ(TextOf("Title"), c.title);
  EXPECT_EQ(TextOf("ResultLine"), c.line);
  EXPECT_EQ(TextOf("FinishingOrder"), c.order);
  EXPECT_EQ(quad::Find("Title").GetText().color, content::TeamColor(c.colourTeam));
  // The badge must follow the same team as the title colour, for example "piece_Red" when Red
  // finished first.
  EXPECT_EQ(quad::Find("WinnerBadge").GetSprite().image, std::string("piece_") + c.colourTeam);
}

namespace words = content::victory_text;
// Seat numbers depend on the mode: Red is "Player 4" in the classic match among people but "Player
// 2" in the quick match of two. In the last row Yellow is stored as winner, yet Red finished
// first, so title and colour go to Red's label "Computer 1", and the order line runs through Red,
// Blue and Yellow as Computer 1, Player 1 and Computer 3.
INSTANTIATE_TEST_SUITE_P(Seats, WordsTest,
                         ::testing::Values(WordsCase{"classic: a computer beats the person",
                                                     "2Player",
                                                     true,
                                                     "Green",
                                                     {},
                                                     "Computer 2 wins",
                                                     words::kComputerLine,
                                                     "",
                                                     "Green"},
                                           WordsCase{"classic: the person beats the computer",
                                                     "2Player",
                                                     true,
                                                     "Blue",
                                                     {},
                                                     "Player 1 wins!",
                                                     words::kPersonLine,
                                                     "",
                                                     "Blue"},
                                           WordsCase{"classic among people",
                                                     "2Player",
                                                     false,
                                                     "Red",
                                                     {},
                                                     "Player 4 wins!",
                                                     words::kPersonLine,
                                                     "",
                                                     "Red"},
                                           WordsCase{"quick: the second seating of two",
                                                     "Quick2",
                                                     false,
                                                     "Red",
                                                     {"Red"},
                                                     "Player 2 wins!",
                                                     words::kPersonLine,
                                                     "",
                                                     "Red"},
                                           WordsCase{
                                               "quick against three computers: the first finisher is named",
                                               "QuickAI",
                                               true,
                                               "Yellow",
                                               {"Red", "Blue", "Yellow"},
                                               "Computer 1 wins",
                                               words::kComputerLine,
                                               "1st Computer 1  2nd Player 1  3rd Computer 3",
                                               "Red"}),
                         [](const auto& test) { return CaseName(test.param.what); });

TEST_F(VictoryFixture, StartedAloneItShowsANeutralTitleAndAnEmptyPodium) {
  // Bypasses ShowVictory, so winner and finishers must still be empty from the fixture's start.
  backend->Start("VictoryScreen");
  backend->Step();
  EXPECT_EQ(TextOf("Title"), words::kNoWinner);
  EXPECT_EQ(TextOf("ResultLine"), "");
  EXPECT_EQ(TextOf("FinishingOrder"), "");
  EXPECT_FALSE(quad::Find("WinnerBadge"));
  for (const char* team : kAllTeams) EXPECT_FALSE(quad::Find(team)) << team;
  // The rating question does not depend on there being a winner.
  EXPECT_TRUE(PopUpOpen());
}

}  // namespace
}  // namespace ludo::test
