/*
 * Runs the game on a headless engine for the tests and keeps what happens as lines of text. SetUp
 * clears the controllers, builds a seeded engine and attaches the log. A test can then go through
 * the selection scene into a match and write piece positions and dice numbers straight into the
 * game's state. The game reports back through the observer, and tests search the log by the start
 * of a line.
 */
#include "game/MatchFixture.h"

#include <cctype>

#include "ai/AIController.h"
#include "content/Scenes.h"
#include "engine/EngineImpl.h"
#include "match/GameSelection.h"
#include "pieces/PlayerKillController.h"
#include "pieces/PlayerScaleController.h"
#include "screens/BackController.h"
#include "screens/TransitionManager.h"
#include "services/AdHandler.h"
#include "sound/UISoundController.h"
#include "turn/AddDelay.h"
#include "turn/DiceController.h"
#include "turn/GameController.h"

namespace ludo::test {

// The controllers keep their state in static members, which outlive both engine and test. A static
// that is reset neither here nor in its class's InitAllVariables carries over into the next test.
void ResetAllControllers() {
  GameSelection::InitAllVariables();
  GameVariables::Instance = nullptr;
  GameVariables::allPlayers.clear();
  GameVariables::allPlayerObjects.clear();
  GameVariables::bluePlayers.clear();
  GameVariables::yellowPlayers.clear();
  GameVariables::greenPlayers.clear();
  GameVariables::redPlayers.clear();
  GameVariables::allBlocks.clear();
  GameVariables::indicatorsList.clear();
  GameVariables::originalPlayerScale = {0, 0};
  GameVariables::teams = {"Blue", "Yellow", "Green", "Red"};
  GameVariables::sixCounter = {0, 0};
  GameVariables::safeBlocks = SafeBlockNames();
  GameVariables::quickWinCount = 4;
  GameVariables::RewardAdBtn = {};
  GameController::InitAllVariables();
  AIController::InitAllVariables();
  DiceController::InitAllVariables();
  DiceController::diceAnimator = {};
  PlayerKillController::InitAllVariables();
  PlayerScaleController::InitAllVariables();
  BackController::SetBackPressed(false);
  AddDelay::instance = nullptr;
  TransitionManager::instance = nullptr;
  UISoundController::instance = nullptr;
  AdHandler::Instance = nullptr;
}

std::vector<std::string> RunningTweenNames(quad::Object object) {
  std::vector<std::string> names;
  if (const quad::engine::Impl* engine = quad::engine::Cur())
    for (const auto& tween : engine->tweens)
      if (!tween->finished && tween->object == object.Id()) names.emplace_back(tween->tween.name);
  return names;
}

// GoogleTest accepts only letters, digits and underscores in a parameterised test's name. "a-b"
// and "a b" both become "a_b", and such duplicates are refused, so descriptions must differ in
// more than punctuation.
std::string CaseName(const char* what) {
  std::string name = what;
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
}

// ---- EventLog -------------------------------------------------------------------------------

void EventLog::Add(std::string line) {
  entries.push_back({quad::Time(), std::move(line)});
}

void EventLog::OnMatchStart() {
  Add("match");
}

void EventLog::OnThrow(const ThrowReport& r) {
  // Gives "throw Blue 6 reward", or "throw Blue 6" for a plain throw. Tests search for these
  // texts, so changing a format breaks them.
  Add("throw " + std::string(r.team) + " " + std::to_string(r.dice) + (r.reward ? " reward" : ""));
}

void EventLog::OnEligible(const std::string& team, PieceNames pieces) {
  std::string line = "eligible " + team;
  for (const std::string_view p : pieces) {
    line += ' ';
    line += p;
  }
  Add(line);
}

void EventLog::OnMove(const std::string& piece, int from, int to) {
  Add("move " + piece + " " + std::to_string(from) + " " + std::to_string(to));
}

void EventLog::OnArrive(const std::string& piece, int step, const std::string& square) {
  Add("arrive " + piece + " " + std::to_string(step) + " " + square);
}

void EventLog::OnCapture(const std::string& piece, const std::string& victim, const std::string& square) {
  Add("capture " + piece + " " + victim + " " + square);
}

void EventLog::OnYard(const std::string& piece) {
  Add("yard " + piece);
}
void EventLog::OnHome(const std::string& piece) {
  Add("home " + piece);
}
void EventLog::OnFinish(const std::string& team) {
  Add("finish " + team);
}
void EventLog::OnTurn(const std::string& team, const std::string& why) {
  Add("turn " + team + " " + why);
}

void EventLog::OnVictory(const std::string& winner, const std::vector<std::string>& order) {
  std::string line = "victory " + winner;
  for (const auto& t : order) line += " " + t;
  Add(line);
}

// A prefix need not end at a word: "move Blue_Piece_1 1" also finds a move from step 12. The first
// match counts, so an earlier event of the same kind hides a later one.
double EventLog::TimeOf(const std::string& prefix) const {
  for (const Entry& e : entries)
    if (e.line.rfind(prefix, 0) == 0) return e.time;
  return -1;
}

std::vector<std::string> EventLog::Lines() const {
  std::vector<std::string> lines;
  for (const Entry& e : entries) lines.push_back(e.line);
  return lines;
}

// ---- MatchFixture ---------------------------------------------------------------------------

void MatchFixture::SetUp() {
  ResetAllControllers();
  Restart(20240611);
  SetObserver(&log);
}

void MatchFixture::TearDown() {
  // The log is a member and dies with the fixture, so the game must let go of it first.
  SetObserver(nullptr);
  backend.reset();
  ResetAllControllers();
}

void MatchFixture::Restart(std::uint64_t seed) {
  // The old engine goes first; assigning the new one directly would build it while the old one is
  // still alive. Controller state and the log are left as they are.
  backend.reset();
  quad::engine::EngineConfig config;
  config.seed = seed;
  backend = std::make_unique<quad::engine::HeadlessBackend>(config);
  backend->SetFrameTime(kFrame);
  // A returning player, who answered the advertising question on an earlier run.
  quad::SetPrefInt("GDPRConsentShown", 1);
  content::RegisterGameScenes();
}

// A failed assertion here ends only this method, and the calling test runs on.
void MatchFixture::StartMatch(const std::string& modeButton) {
  if (quad::ActiveSceneName().empty()) {
    backend->Start("GameSelection");
  } else {
    quad::LoadScene("GameSelection");
    backend->Step();
  }
  ASSERT_EQ(quad::ActiveSceneName(), "GameSelection");
  ASSERT_TRUE(RunUntil(TransitionManager::SceneClickable, 1)) << "the overlay still covers the selection";
  // A "turn" line from an earlier match would end the wait below at once.
  log.entries.clear();
  ASSERT_TRUE(backend->Click(modeButton)) << modeButton;
  ASSERT_TRUE(RunUntil([this] { return log.Has("turn"); }, 1)) << "the match did not start";
  ASSERT_EQ(quad::ActiveSceneName(), "GamePlay");
  // The board takes clicks once the transition overlay has uncovered it.
  ASSERT_TRUE(RunUntil(TransitionManager::SceneClickable, 1)) << "the overlay still covers the match";
  log.entries.clear();
}

PlayerRef MatchFixture::Piece(const std::string& name) const {
  for (const PlayerRef& p : GameVariables::allPlayerObjects)
    if (p->GetPlayerObject().Name() == name) return p;
  ADD_FAILURE() << "no piece " << name;
  return nullptr;
}

void MatchFixture::PlaceAtStep(const std::string& name, int step) {
  const PlayerRef p = Piece(name);
  if (!p) return;
  if (step == 0) {
    p->SetPlayerBlock({});
    p->GetPlayerObject().SetPosition(p->GetPlayerInitialPosition());
    return;
  }
  const quad::Object block = GameVariables::FindBlock(p->GetTeamCode(), step);
  ASSERT_TRUE(block) << p->GetTeamCode() << step;
  p->SetPlayerBlock(block);
  // Pieces put on one square all get the same position; nothing here spreads them out.
  p->GetPlayerObject().SetPosition(block.Position().XY());
}

void MatchFixture::PlaceOn(const std::string& name, const std::string& square) {
  const PlayerRef p = Piece(name);
  const quad::Object block = quad::Find(square);
  ASSERT_TRUE(p && block) << name << " on " << square;
  p->SetPlayerBlock(block);
  p->GetPlayerObject().SetPosition(block.Position().XY());
}

void MatchFixture::Throw(int number) {
  // SelectPlayers chooses by this number, so it is set first. The throw belongs to the team on
  // turn: at the start of a four-player match 6 offers all four blue pieces, while 3 moves nothing
  // and the turn passes to Red after 0.5 s.
  DiceController::diceNo = number;
  DiceController::SetEnabled(false);
  GameController::SelectPlayers();
}

bool MatchFixture::DiceClickable() const {
  return quad::Find("Dice").GetClickArea().enabled;
}

}  // namespace ludo::test
