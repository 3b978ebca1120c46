#include "match/GameVariables.h"

#include <algorithm>

#include "ai/AIController.h"
#include "match/BlockIndex.h"
#include "match/GameSelection.h"
#include "match/MatchObserver.h"
#include "match/SceneObjects.h"
#include "pieces/PlayerKillController.h"
#include "pieces/PlayerScaleController.h"
#include "platform/Engine.h"
#include "screens/BackController.h"
#include "screens/TransitionManager.h"
#include "services/AdHandler.h"
#include "sound/UISoundController.h"
#include "turn/DiceController.h"
#include "turn/GameController.h"
#include "turn/TurnPanels.h"

namespace ludo {
namespace {

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

}  // namespace

void GameVariables::SetSixCounter(int index, int value) {
  if (index >= 0 && index < static_cast<int>(sixCounter.size()))
    sixCounter[static_cast<std::size_t>(index)] = value;
}

void GameVariables::DestroyPlayerObjects() {
  // Drops the records early when the match is left by its back route; the next start rebuilds.
  for (auto& record : allPlayerObjects) record.reset();
  allPlayerObjects.clear();
}

PlayerList& GameVariables::NoTeamPlayers() {
  static PlayerList none;
  none.clear();  // whatever a caller put in it last time
  return none;
}

quad::Object GameVariables::ScanForBlock(const std::string& teamCode, int step) {
  // The trailing "_" keeps b3_ from matching b30_, the leading code keeps b1_ from g21_.
  const std::string key = teamCode + std::to_string(step) + "_";
  for (const quad::Object& block : allBlocks)
    if (Contains(block.Name(), key)) return block;
  return {};
}

bool GameVariables::IsSafeBlock(const std::string& blockName) {
  return std::find(safeBlocks.begin(), safeBlocks.end(), blockName) != safeBlocks.end();
}

void GameVariables::Awake() {
  quad::SetSleepTimeoutNever();
  Instance = this;
}

void GameVariables::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void GameVariables::InitAllVariables() {
  BackController::SetBackPressed(false);
  allPlayers.clear();
  allPlayerObjects.clear();
  bluePlayers.clear();
  yellowPlayers.clear();
  greenPlayers.clear();
  redPlayers.clear();
  allBlocks.clear();
  BlockIndex::Clear();
  indicatorsList.clear();
  originalPlayerScale = {0, 0};
  quickWinCount = 4;
  teams = {"Blue", "Yellow", "Green", "Red"};
  safeBlocks = SafeBlockNames();
  sixCounter = {0, 0, 0, 0};
  GameController::InitAllVariables();
  AIController::InitAllVariables();
  DiceController::InitAllVariables();
  PlayerKillController::InitAllVariables();
  PlayerScaleController::InitAllVariables();
}

void GameVariables::Start() {
  rewardAd = false;
  RewardAdBtn = quad::Find("rewardBtn");

  // Sound effects: anything but a stored "On" (also nothing stored) becomes "Off".
  if (quad::GetPrefString("SfxPref") == "On") {
    Sfx.GetSprite().image = SfxOn;
    quad::SetPrefString("SfxPref", "On");
  } else {
    Sfx.GetSprite().image = SfxOff;
    quad::SetPrefString("SfxPref", "Off");
  }
  quad::SavePrefs();

  // Music: only a stored "Off" mutes it; the setting itself is not written here.
  quad::AudioSource& music = quad::Find("MusicGameObject").GetAudioSource();
  if (quad::GetPrefString("MusicPref") == "Off") {
    Music.GetSprite().image = MusicOff;
    music.SetMute(true);
  } else {
    Music.GetSprite().image = MusicOn;
    music.SetMute(false);
  }
  quad::SavePrefs();

  NoVideoAvailable.SetActive(false);
  NoInternetPopUp.SetActive(false);
  WatchAdPanel.SetActive(false);
  RewardAdPanel.SetActive(false);
  for (quad::Object& panel : clrPanelArr) panel.SetActive(false);
  TurnPanels::RestAll(PlayerTurnArr);
  RewardAdBtn.SetActive(false);  // nothing in the match shows the reward button again
  exitPopUp.SetActive(false);
  SettingPanel.SetActive(false);
  // The promoted game is offered only where this installation names its store page.
  puzzleGameButton.SetActive(!quad::Setting("puzzleGameLink").empty());

  if (AdHandler::Instance) AdHandler::Instance->ShowInterstitialAd();

  InitAllVariables();

  for (const quad::Object& piece : quad::FindAllWithTag("Player")) {
    auto record = std::make_shared<Player>(piece);
    const std::string& name = piece.Name();
    if (Contains(name, "Blue"))
      bluePlayers.push_back(record);
    else if (Contains(name, "Yellow"))
      yellowPlayers.push_back(record);
    else if (Contains(name, "Green"))
      greenPlayers.push_back(record);
    else if (Contains(name, "Red"))
      redPlayers.push_back(record);
    allPlayerObjects.push_back(record);
    allPlayers.push_back(piece);
  }
  ++Player::squareChanges;  // new records: whoever reads the squares reads them again
  Player::lastMoved = nullptr;
  for (const quad::Object& block : quad::FindAllWithTag("Blocks")) allBlocks.push_back(block);
  BlockIndex::Build();

  RotateQuickGame();

  if (!allPlayers.empty())
    originalPlayerScale = allPlayers.front().Scale();
  else
    quad::Log("GamePlay: no piece tagged \"Player\" in the match scene");

  Observer().OnMatchStart();
  GameController::InitGameController();
  GameController::RemoveListeners();
  LightFirstTeamPanel();
}

// ---- The match screen's controls ------------------------------------------------------------

void GameVariables::SetMatchButtonsEnabled(bool enabled) {
  quad::Find("back").GetButton().enabled = enabled;
  quad::Find("settingBtn").GetButton().enabled = enabled;
}

void GameVariables::settingClicked() {
  UISoundController::ButtonSound();
  SetMatchButtonsEnabled(false);
  SettingPanel.SetActive(true);
}

void GameVariables::cancelClicked() {
  UISoundController::ButtonSound();
  SetMatchButtonsEnabled(true);
  SettingPanel.SetActive(false);
}

void GameVariables::SfxClicked() {
  UISoundController::ButtonSound();
  if (quad::GetPrefString("SfxPref") == "On") {
    Sfx.GetSprite().image = SfxOff;
    quad::SetPrefString("SfxPref", "Off");
  } else {
    Sfx.GetSprite().image = SfxOn;
    quad::SetPrefString("SfxPref", "On");
  }
  quad::SavePrefs();
}

void GameVariables::MusicClicked() {
  UISoundController::ButtonSound();
  quad::AudioSource& music = quad::Find("MusicGameObject").GetAudioSource();
  // Anything but a stored "On" (also nothing stored) turns the music on.
  if (quad::GetPrefString("MusicPref") == "On") {
    Music.GetSprite().image = MusicOff;
    music.SetMute(true);
    quad::SetPrefString("MusicPref", "Off");
  } else {
    Music.GetSprite().image = MusicOn;
    music.SetMute(false);
    quad::SetPrefString("MusicPref", "On");
  }
  quad::SavePrefs();
}

void GameVariables::onBackClick() {
  UISoundController::ButtonSound();
  SetMatchButtonsEnabled(false);
  exitPopUp.SetActive(true);
}

void GameVariables::onNoClick() {
  UISoundController::ButtonSound();
  SetMatchButtonsEnabled(true);
  exitPopUp.SetActive(false);
}

void GameVariables::onYesClick() {
  // The first "yes" leaves the match; a second one while the screen changes does nothing.
  quad::Button& yes = yesBtn.GetButton();
  if (!yes.interactable) return;
  yes.interactable = false;
  UISoundController::ButtonSound();
  if (AdHandler::Instance) AdHandler::Instance->ShowInterstitialAd();
  if (TransitionManager::instance)
    TransitionManager::instance->LoadNextScene(1);
  else
    quad::LoadScene(1);  // no overlay in this run: straight to the mode selection
}

void GameVariables::PuzzleMoreAppClicked() {
  const std::string link = quad::Setting("puzzleGameLink");
  if (!link.empty()) quad::OpenUrl(link);
}

void GameVariables::RewardAdBtnClicked() {
  UISoundController::ButtonSound();
  RewardAdPanel.SetActive(true);
  WatchAdPanel.SetActive(true);
  NoInternetPopUp.SetActive(false);
  NoVideoAvailable.SetActive(false);
}

void GameVariables::WatchAdClicked() {
  UISoundController::ButtonSound();
  if (quad::InternetReachable()) {
    rewardAd = false;
    RewardAdPanel.SetActive(false);
    WatchAdPanel.SetActive(false);
    NoVideoAvailable.SetActive(true);
    RewardAdPanel.SetActive(true);
  } else {
    RewardAdPanel.SetActive(true);
    WatchAdPanel.SetActive(false);
    NoInternetPopUp.SetActive(true);
    NoVideoAvailable.SetActive(false);
  }
}

void GameVariables::CloseBtnClicked() {
  UISoundController::ButtonSound();
  RewardAdPanel.SetActive(false);
}

void GameVariables::OnAdClosed() {
  rewardAd = false;
}

void GameVariables::OnRewardAdSuccess() {
  rewardAd = false;
  DiceController::diceNo = 6;
  DiceController::setDiceValue();
}

void GameVariables::Update() {
  if (quad::BackKeyDown()) BackKey();
}

bool GameVariables::UpdateIsIdle() const {
  return !quad::BackKeyDown();
}

// The back key shows or hides the exit pop-up and plays no sound. So that it never stacks two
// pop-ups or leaves the match buttons disabled with nothing open, it first closes a settings or
// reward panel that is open, and a pop-up it hides gives the buttons back.
void GameVariables::BackKey() {
  if (exitPopUp.ActiveSelf()) {
    exitPopUp.SetActive(false);
    SetMatchButtonsEnabled(true);
  } else if (SettingPanel.ActiveSelf() || RewardAdPanel.ActiveSelf()) {
    SettingPanel.SetActive(false);
    RewardAdPanel.SetActive(false);
    SetMatchButtonsEnabled(true);
  } else {
    exitPopUp.SetActive(true);
  }
}

const quad::OperationTable* GameVariables::Operations() const {
  static const auto table = quad::MakeOperations<GameVariables>({
      {"settingClicked", &GameVariables::settingClicked},
      {"cancelClicked", &GameVariables::cancelClicked},
      {"SfxClicked", &GameVariables::SfxClicked},
      {"MusicClicked", &GameVariables::MusicClicked},
      {"onBackClick", &GameVariables::onBackClick},
      {"onNoClick", &GameVariables::onNoClick},
      {"onYesClick", &GameVariables::onYesClick},
      {"PuzzleMoreAppClicked", &GameVariables::PuzzleMoreAppClicked},
      {"RewardAdBtnClicked", &GameVariables::RewardAdBtnClicked},
      {"WatchAdClicked", &GameVariables::WatchAdClicked},
      {"CloseBtnClicked", &GameVariables::CloseBtnClicked},
      {"OnRewardAdSuccess", &GameVariables::OnRewardAdSuccess},
  });
  return &table;
}

void GameVariables::LightFirstTeamPanel() {
  TurnPanels::Light(teams.empty() ? std::string() : teams.front(), clrPanelArr, PlayerTurnArr);
}

std::vector<std::string> GameVariables::SeatingFor(const std::string& mode, int quick2Draw) {
  if (mode == "Quick2")
    return quick2Draw == 1 ? std::vector<std::string>{"Blue", "Green"}
                           : std::vector<std::string>{"Yellow", "Red"};
  if (mode == "Quick3") return {"Blue", "Red", "Green"};
  if (mode == "Quick4" || mode == "QuickAI") return {"Blue", "Red", "Green", "Yellow"};
  if (mode == "QuickAI2p") return {"Blue", "Green"};
  return {"Blue", "Yellow", "Green", "Red"};  // "2Player" (or no mode): all four teams
}

std::string GameVariables::SeatLabel(std::size_t seat) {
  // With computer seats the first seat is the person and every later one is labelled a computer.
  if (GameSelection::isComputer) return seat == 0 ? "Player1" : "Computer" + std::to_string(seat);
  return "Player" + std::to_string(seat + 1);
}

void GameVariables::RotateQuickGame() {
  static const std::vector<std::string> kAllTeams = {"Blue", "Yellow", "Green", "Red"};
  static const std::vector<std::string> kQuickModes = {"Quick2", "Quick3", "Quick4", "QuickAI2p", "QuickAI"};
  const std::string& mode = GameSelection::game;
  if (std::find(kQuickModes.begin(), kQuickModes.end(), mode) != kQuickModes.end()) {
    teams = SeatingFor(mode, mode == "Quick2" ? quad::RandomRange(1, 3) : 1);
    quickWinCount = int(teams.size());
  }
  // "2Player" (or no mode) keeps the reset's seating: all four teams.

  auto seated = [](const std::string& team) {
    return std::find(teams.begin(), teams.end(), team) != teams.end();
  };

  for (const std::string& team : kAllTeams) {
    if (seated(team)) continue;
    for (quad::Object& piece : allPlayers)
      if (Contains(piece.Name(), team)) piece.SetActive(false);
    quad::Find(team + "_indicator").SetActive(false);
    quad::Find("Dice_" + team).SetActive(false);
  }

  // The labels follow the seat order only; which seats the computer plays is aiColor's.
  for (std::size_t seat = 0; seat < teams.size(); ++seat) {
    const std::string& team = teams[seat];
    const quad::Object indicator = quad::Find(team + "_indicator");
    const std::vector<quad::Object> children = indicator.Children();
    if (!children.empty()) indicatorsList.push_back(children.front());
    quad::Find("playerName_" + team).GetText().text = SeatLabel(seat);
  }

  if (Instance) {
    for (quad::Object& panel : Instance->PlayerTurnArr) {
      const bool anySeated = std::any_of(teams.begin(), teams.end(),
                                         [&](const std::string& t) { return Contains(panel.Name(), t); });
      if (!anySeated) panel.SetActive(false);
    }
  }

  if (!teams.empty()) {
    quad::Object spot = quad::Find("Dice_" + teams.front());
    spot.GetSprite().enabled = false;
    quad::Find("Dice").SetPosition(spot.Position());
  }
}

}  // namespace ludo
