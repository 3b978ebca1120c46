// The match scene's set-up component and the match registries every other controller reads:
// pieces, squares, the seated teams in turn order, six counters and safe squares.
#pragma once

#include <string>
#include <vector>

#include "match/BlockIndex.h"
#include "match/Names.h"
#include "match/Player.h"
#include "match/SceneObjects.h"
#include "platform/Component.h"

namespace ludo {

// The eight safe squares: each team's start square (step 1) and the square eight further on.
inline std::vector<std::string> SafeBlockNames() {
  return {"r14_b27_y40_g1_", "r9_b22_y35_g48_", "r1_b14_y27_g40_", "r48_b9_y22_g35_",
          "r22_b35_y48_g9_", "r27_b40_y1_g14_", "r35_b48_y9_g22_", "r40_b1_y14_g27_"};
}

class GameVariables : public quad::Component {
 public:
  // ---- Class-wide registries, rebuilt at every match start ----
  static inline GameVariables* Instance = nullptr;
  static inline std::vector<quad::Object> allPlayers;  // piece objects in registration order
  static inline PlayerList allPlayerObjects;           // one record per piece, same order
  static inline PlayerList bluePlayers, yellowPlayers, greenPlayers, redPlayers;
  static inline std::vector<quad::Object> allBlocks;  // squares in registration order
  static inline std::vector<quad::Object> indicatorsList;
  static inline quad::Vec2 originalPlayerScale{0, 0};
  static inline std::vector<std::string> teams = {"Blue", "Yellow", "Green", "Red"};
  static inline std::vector<int> sixCounter = {0, 0};  // four entries from the first match on
  static inline std::vector<std::string> safeBlocks = SafeBlockNames();
  static inline int quickWinCount = 4;
  static inline quad::Object VictoryPanel;
  static inline quad::Object RewardAdBtn;

  // ---- Set in the scene ----
  quad::Object exitPopUp;
  quad::Object RewardAdPanel;
  quad::Object WatchAdPanel;
  quad::Object NoInternetPopUp;
  quad::Object NoVideoAvailable;
  quad::Object SettingPanel;
  quad::Object Sfx;                              // shows one of the two sound-effect icons
  quad::Object Music;                            // shows one of the two music icons
  std::string SfxOn, SfxOff, MusicOn, MusicOff;  // icon image names
  std::vector<quad::Object> clrPanelArr;         // highlight panel per team panel, parallel to PlayerTurnArr
  std::vector<quad::Object> PlayerTurnArr;       // turn panels ("Turn"/"Idle"), names hold their team
  bool rewardAd = false;
  quad::Object yesBtn;
  quad::Object puzzleGameButton;  // the promoted game in the exit pop-up; hidden without an address

  static std::vector<quad::Object>& GetAllPlayers() { return allPlayers; }
  static std::vector<quad::Object>& GetAllBlocks() { return allBlocks; }
  static PlayerList& GetAllPlayerObjects() { return allPlayerObjects; }
  static PlayerList& GetBluePlayers() { return bluePlayers; }
  static PlayerList& GetYellowPlayers() { return yellowPlayers; }
  static PlayerList& GetGreenPlayers() { return greenPlayers; }
  static PlayerList& GetRedPlayers() { return redPlayers; }
  static std::vector<quad::Object>& GetIndicatorsList() { return indicatorsList; }
  static std::vector<std::string>& GetSafeBlocks() { return safeBlocks; }
  static std::vector<int>& GetSixCounter() { return sixCounter; }
  static int GetQuickWinCount() { return quickWinCount; }
  static quad::Vec2 GetOriginalPlayerScale() { return originalPlayerScale; }
  static std::vector<std::string>& GetCurrentTeams() { return teams; }
  static void SetCurrentTeams(const std::vector<std::string>& newTeams) { teams = newTeams; }
  static void SetSixCounter(int index, int value);
  static void SetIndicatorsList(const std::vector<quad::Object>& list) { indicatorsList = list; }
  static void DestroyPlayerObjects();
  static void ShowVictoryPanel() {}

  // Seats the teams of the chosen mode in turn order and takes the others off the board.
  static void RotateQuickGame();
  // The teams a mode seats, in turn order; quick2Draw (1 or 2) picks one of the two "Quick2" rows.
  static std::vector<std::string> SeatingFor(const std::string& mode, int quick2Draw = 1);
  // The name label of the seat at this place in the turn order: "Player1", "Computer2", ...
  static std::string SeatLabel(std::size_t seat);

  // The resets of every controller, in their fixed order; called only by the match start.
  void InitAllVariables();

  // ---- The match screen's controls ----
  void settingClicked();
  void cancelClicked();
  void SfxClicked();
  void MusicClicked();
  void onBackClick();
  void onNoClick();
  void onYesClick();
  void PuzzleMoreAppClicked();
  void RewardAdBtnClicked();
  void WatchAdClicked();
  void CloseBtnClicked();
  void OnRewardAdSuccess();  // the reward: a six for the team on turn

  GameVariables() { SetUpdatesOn(UpdatesOn::BackKey); }
  void Awake() override;
  void Start() override;
  void Update() override;  // the back key toggles the exit pop-up
  bool UpdateIsIdle() const override;
  void OnDestroy() override;
  const quad::OperationTable* Operations() const override;

  // ---- Lookups shared by the controllers ----
  // The team's place in `teams`, the first if it is there twice; -1 when it is not seated.
  static int SeatOf(const std::string& team) {
    for (std::size_t i = 0; i < teams.size(); ++i)
      if (SameName(teams[i], team)) return int(i);
    return -1;
  }
  // The piece list of a team; an empty list for any other name. Asked on every turn and throw,
  // so answered inline.
  static PlayerList& TeamPlayers(const std::string& team) {
    switch (TeamObjects::IndexOf(team)) {  // Blue, Yellow, Green, Red
      case 0:
        return bluePlayers;
      case 1:
        return yellowPlayers;
      case 2:
        return greenPlayers;
      case 3:
        return redPlayers;
      default:
        return NoTeamPlayers();
    }
  }
  // The first registered square whose name contains code + step + "_"; none when no name does.
  // Asked on every step of a walk: the index answers inline, the names are scanned otherwise.
  static quad::Object FindBlock(const std::string& teamCode, int step) {
    if (const auto* indexed = BlockIndex::Matches(teamCode, step))
      return indexed->empty() ? quad::Object() : indexed->front().block;
    return ScanForBlock(teamCode, step);
  }
  // A square is safe when its whole name is one of the safe-square names.
  static bool IsSafeBlock(const std::string& blockName);

 private:
  static quad::Object ScanForBlock(const std::string& teamCode, int step);
  static PlayerList& NoTeamPlayers();  // the empty list of a name that is no team
  void LightFirstTeamPanel();
  void OnAdClosed();
  // The buttons of "back" and "settingBtn", disabled while a panel opened by them is shown.
  static void SetMatchButtonsEnabled(bool enabled);
  void BackKey();
};

}  // namespace ludo
