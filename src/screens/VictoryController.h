// The victory screen: the winners on the podium, the decorations that fit the number of seats,
// who won in the words the match used for the seats, and the star rating that leads to the
// store page or to a feedback mail. Replay and home leave the screen.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/Component.h"

namespace ludo {

// The screen's sentences, given by the scene; "{seat}" stands for the seat's words ("Player 1").
struct VictoryWords {
  std::string noWinner;             // the title when no match was won
  std::string personWins;           // a person's seat won
  std::string computerWins;         // a computer seat won
  std::string personLine;           // under a person's win
  std::string computerLine;         // under a computer's win, for the person who lost
  std::vector<std::string> places;  // "1st", "2nd", ...: the finishing order of a quick match
  std::string orderGap;             // between two entries of the finishing order
};

// How a team's win is shown: the title's colour and a picture with the team's mark.
struct TeamLook {
  quad::Color colour;
  std::string badge;  // image name
};

class VictoryController : public quad::Component {
 public:
  // ---- The rating pop-up, set in the scene ----
  quad::Object rateUsPopUp;
  int StarCount = 0;
  std::string blankStar;                   // image of an unchosen star
  std::string filledStar;                  // image of a chosen star
  std::vector<quad::Object> allStarArray;  // the "Star" buttons, filled when the pop-up opens

  // ---- Who won, set in the scene ----
  quad::Object title;        // text
  quad::Object resultLine;   // text under the title
  quad::Object finishOrder;  // text: a quick match's finishing order
  quad::Object winnerBadge;  // picture beside the title
  VictoryWords words;
  std::map<std::string, TeamLook> teamLooks;

  void OnStarClick(int number);
  void RateUOrNot(bool isTrue);
  void ReplayGame();
  void ReturnHome();

  // The number of seats the podium is arranged for: 2, 3 or 4, from the game type string.
  static int SeatCount(const std::string& gameType);
  // The teams on the podium, gold first: the winner with two seats, else the finishers.
  static std::vector<std::string> PodiumTeams();
  // A team's seat as the match labelled it, for reading: "Player 1", "Computer 2".
  static std::string SeatWords(const std::string& team);
  // The feedback mail address, subject included.
  static std::string FeedbackMailAddress();

  void Awake() override;
  void Start() override;
  const quad::OperationTable* Operations() const override;

 private:
  void OpenRatingPopUp();
  void ShowStars();
  static void ArrangePodium(int seats);
  void ShowResult();
};

}  // namespace ludo
