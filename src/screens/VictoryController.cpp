/*
 * Builds the result screen once in Start, then reacts to its buttons. The game type string gives
 * the seat count, and PodiumTeams turns the match's result into a list with the winner in front;
 * ArrangePodium uses that list for the figures and ShowResult for the texts. The rating runs
 * beside this: a stored flag decides whether the pop-up opens, and StarCount carries the choice
 * from OnStarClick to RateUOrNot, which picks the page to open. ReplayGame and ReturnHome both
 * leave through LoadThroughOverlay.
 */
#include "screens/VictoryController.h"

#include <algorithm>

#include "match/GameSelection.h"
#include "match/GameVariables.h"
#include "platform/Engine.h"
#include "screens/TransitionManager.h"
#include "services/AdHandler.h"
#include "sound/UISoundController.h"
#include "sound/VictorySoundController.h"
#include "turn/GameController.h"

namespace ludo {
namespace {
constexpr int kGameSelectionIndex = 1;
constexpr int kGamePlayIndex = 2;
constexpr int kStoreRatingStars = 3;  // this many stars or more lead to the store page
constexpr const char* kRatedKey = "isRate";
constexpr const char* kSeatMark = "{seat}";

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Without an overlay the scene loads directly, with no covering.
void LoadThroughOverlay(int index) {
  if (TransitionManager::instance)
    TransitionManager::instance->LoadNextScene(index);
  else
    quad::LoadScene(index);
}

// Replaces the first mark only; a sentence without one comes back unchanged.
std::string WithSeat(std::string sentence, const std::string& seat) {
  if (const auto at = sentence.find(kSeatMark); at != std::string::npos)
    sentence.replace(at, std::string(kSeatMark).size(), seat);
  return sentence;
}

void SetText(quad::Object object, const std::string& text) {
  object.GetText().text = text;
}

}  // namespace

// The digit 2 is looked for first, so a string holding both 2 and 3 counts as two seats; one with
// neither, the empty string included, counts as four.
int VictoryController::SeatCount(const std::string& gameType) {
  if (Contains(gameType, "2")) return 2;
  if (Contains(gameType, "3")) return 3;
  return 4;
}

std::vector<std::string> VictoryController::PodiumTeams() {
  if (SeatCount(GameSelection::GetGameType()) == 2) {
    const std::string& winner = GameController::GetWinningTeam();
    // An empty name is contained in every figure's name, so passing it on would keep all the
    // figures in ArrangePodium.
    if (winner.empty()) return {};
    return {winner};
  }
  return GameController::GetQuickWinners();
}

// Finds the team's index in the seating and labels that index; a team in neither draw comes back
// under its own name.
std::string VictoryController::SeatWords(const std::string& team) {
  // The seating is the mode's; "Quick2" has two, and the team tells which one the match drew.
  for (int draw : {1, 2}) {
    const std::vector<std::string> seats = GameVariables::SeatingFor(GameSelection::GetGameType(), draw);
    const auto seat = std::find(seats.begin(), seats.end(), team);
    if (seat == seats.end()) continue;
    std::string label = GameVariables::SeatLabel(std::size_t(seat - seats.begin()));
    const auto digits = label.find_first_of("0123456789");
    // A label "Player1" has its first digit at index 6 and becomes "Player 1".
    if (digits != std::string::npos) label.insert(digits, " ");
    return label;
  }
  return team;
}

std::string VictoryController::FeedbackMailAddress() {
  // The subject goes in as it stands, unescaped.
  return "mailto:" + quad::Setting("feedbackMailAddress") +
         "?subject=Hello, Here my feedback for Quadrillo Game, Verion :- " + quad::AppVersion() + "&body=";
}

void VictoryController::Awake() {
  quad::SetSleepTimeoutNever();
  rateUsPopUp.SetActive(false);
}

void VictoryController::Start() {
  // Reset before the pop-up opens, because ShowStars draws from it.
  StarCount = 0;
  if (!quad::HasPrefKey(kRatedKey)) {
    quad::SetPrefString(kRatedKey, "false");
    quad::SavePrefs();
  }
  if (quad::GetPrefString(kRatedKey) == "false") OpenRatingPopUp();
  ArrangePodium(SeatCount(GameSelection::GetGameType()));
  ShowResult();
}

void VictoryController::OpenRatingPopUp() {
  rateUsPopUp.SetActive(true);
  allStarArray = quad::FindAllWithTag("Star");  // active objects only: after the pop-up is shown
  ShowStars();
  quad::Find("RateUs").GetButton().enabled = false;  // stars first, then submit
}

// Fills by position in the tag search's result: with StarCount 3, indices 0 to 2 are filled and
// the rest are blank.
void VictoryController::ShowStars() {
  for (std::size_t i = 0; i < allStarArray.size(); ++i)
    allStarArray[i].GetSprite().image = int(i) < StarCount ? filledStar : blankStar;
}

void VictoryController::ArrangePodium(int seats) {
  for (quad::Object& decoration : quad::FindAllWithTag("Colors_panel"))
    if (!Contains(decoration.Name(), std::to_string(seats))) decoration.SetActive(false);

  const std::vector<std::string> podium = PodiumTeams();
  for (quad::Object& figure : quad::FindAllWithTag("Player")) {
    // With two seats a figure stays when its name holds the winner's; otherwise it must be a finisher.
    const bool stays = seats == 2 ? !podium.empty() && Contains(figure.Name(), podium.front())
                                  : std::find(podium.begin(), podium.end(), figure.Name()) != podium.end();
    if (!stays) figure.SetActive(false);
  }

  // Four seats give gold, silver and bronze, three give gold and silver, two give gold alone. The
  // loop below stops at the shorter list, so a single finisher among four seats takes only gold.
  std::vector<std::string> places = {"gold", "silver"};
  if (seats == 4) places.push_back("bronze");
  if (seats == 2) places.resize(1);
  for (std::size_t j = 0; j < std::min(podium.size(), places.size()); ++j)
    quad::Find(podium[j]).SetPosition(quad::Find(places[j]).Position().XY());
  // From the last finisher down to the second: half size. The first keeps its size.
  for (std::size_t j = podium.size(); j > 1; --j) {
    // With three finishers j is 3, then 2, so indices 2 and 1 shrink and 0 is left alone. The
    // factor applies to the current scale: a second run would leave them at a quarter.
    quad::Object figure = quad::Find(podium[j - 1]);
    const quad::Vec2 scale = figure.Scale();
    figure.SetScale({scale.x * 0.5f, scale.y * 0.5f});
  }
}

void VictoryController::ShowResult() {
  const std::vector<std::string> podium = PodiumTeams();
  if (podium.empty()) {  // no match was won: a title without a name
    SetText(title, words.noWinner);
    SetText(resultLine, "");
    SetText(finishOrder, "");
    winnerBadge.SetActive(false);
    return;
  }
  const std::string& first = podium.front();
  const bool computerWon = GameSelection::IsComputerSeat(first);
  SetText(title, WithSeat(computerWon ? words.computerWins : words.personWins, SeatWords(first)));
  SetText(resultLine, computerWon ? words.computerLine : words.personLine);
  // A team missing from teamLooks keeps the title colour and badge that the scene set.
  if (const auto look = teamLooks.find(first); look != teamLooks.end()) {
    title.GetText().color = look->second.colour;
    winnerBadge.GetSprite().image = look->second.badge;
  }
  // Stays empty for a single finisher, which also clears the text. With places "1st" and "2nd" it
  // reads "1st Player 1", the gap, "2nd Computer 2"; finishers beyond the last place word are left
  // out.
  std::string order;
  if (podium.size() > 1)
    for (std::size_t i = 0; i < podium.size() && i < words.places.size(); ++i)
      order += (i ? words.orderGap : "") + words.places[i] + " " + SeatWords(podium[i]);
  SetText(finishOrder, order);
}

void VictoryController::OnStarClick(int number) {
  quad::Find("RateUs").GetButton().enabled = true;
  UISoundController::PlayButtonSound();
  StarCount = number;
  ShowStars();
}

void VictoryController::RateUOrNot(bool isTrue) {
  UISoundController::PlayButtonSound();
  rateUsPopUp.SetActive(false);
  if (!isTrue) return;  // asked again after the next victory
  // Three stars open the store page and end the asking; two open a mail and leave the key at
  // "false", so the pop-up returns the next time this screen starts.
  if (StarCount >= kStoreRatingStars) {
    quad::SetPrefString(kRatedKey, "true");  // saved with the next save or when the app closes
    quad::OpenUrl(quad::StorePageAddress());
  } else {
    quad::OpenUrl(FeedbackMailAddress());
  }
}

void VictoryController::ReplayGame() {
  LoadThroughOverlay(kGamePlayIndex);
}

void VictoryController::ReturnHome() {
  VictorySoundController::StopAudio();
  if (AdHandler::Instance) AdHandler::Instance->ShowInterstitialAd();
  LoadThroughOverlay(kGameSelectionIndex);
}

const quad::OperationTable* VictoryController::Operations() const {
  static const auto table = quad::MakeOperations<VictoryController>({
      {"OnStarClick", &VictoryController::OnStarClick},
      {"RateUOrNot", &VictoryController::RateUOrNot},
      {"ReplayGame", &VictoryController::ReplayGame},
      {"ReturnHome", &VictoryController::ReturnHome},
  });
  return &table;
}

}  // namespace ludo
