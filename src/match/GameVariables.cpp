#include "match/GameVariables.h"

#include <algorithm>

#include "ai/AIController.h"
#include "match/BlockIndex.h"
#include "match/GameSelection.h"
#include "match/MatchObserver.h"
#include "pieces/PlayerKillController.h"
#include "pieces/PlayerScaleController.h"
#include "platform/Engine.h"
#include "screens/BackController.h"
#include "services/AdHandler.h"
#include "turn/DiceController.h"
#include "turn/GameController.h"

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

PlayerList& GameVariables::TeamPlayers(const std::string& team) {
  static PlayerList none;
  none.clear();
  if (team == "Blue") return bluePlayers;
  if (team == "Yellow") return yellowPlayers;
  if (team == "Green") return greenPlayers;
  if (team == "Red") return redPlayers;
  return none;
}

quad::Object GameVariables::FindBlock(const std::string& teamCode, int step) {
  if (const auto* indexed = BlockIndex::Matches(teamCode, step))
    return indexed->empty() ? quad::Object() : indexed->front().block;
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
  for (quad::Object& panel : PlayerTurnArr) panel.GetAnimator().SetTrigger("Idle");
  RewardAdBtn.SetActive(false);  // nothing in the match shows the reward button again
  exitPopUp.SetActive(false);
  SettingPanel.SetActive(false);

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

void GameVariables::LightFirstTeamPanel() {
  const std::string first = teams.empty() ? std::string() : teams.front();
  for (std::size_t i = 0; i < clrPanelArr.size(); ++i) {
    quad::Object turnPanel = i < PlayerTurnArr.size() ? PlayerTurnArr[i] : quad::Object();
    if (!first.empty() && Contains(turnPanel.Name(), first)) {
      clrPanelArr[i].SetActive(true);
      turnPanel.GetAnimator().SetTrigger("Turn");
    } else {
      clrPanelArr[i].SetActive(false);
      turnPanel.GetAnimator().SetTrigger("Idle");
    }
  }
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
