#include "turn/GameController.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "ai/AIController.h"
#include "match/BlockIndex.h"
#include "match/BoardModel.h"
#include "match/GameSelection.h"
#include "match/GameVariables.h"
#include "match/MatchObserver.h"
#include "match/Names.h"
#include "match/SceneObjects.h"
#include "pieces/PlayerScaleController.h"
#include "pieces/PlayerScript.h"
#include "platform/Engine.h"
#include "turn/AddDelay.h"
#include "turn/DiceController.h"
#include "turn/NoMoveHint.h"
#include "turn/TurnPanels.h"

namespace ludo {
namespace {

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Pieces are clickable only while a person chooses: the turn turns the choices on, and every
// piece off once one is chosen. After a pass that turned all pieces off, only the ones turned on
// since can be on (the team lists hold allPlayers' pieces, and nothing else turns a piece's click
// area on), so the next time only those are turned off.
struct Clickable {
  std::vector<quad::Object> on;              // turned on since the pass
  std::vector<quad::Object> passedOver;      // allPlayers at the pass
  std::uint64_t passAt = ~std::uint64_t{0};  // quad::NameChanges() then: a new engine counts one
};
Clickable clickable;  // asked on every throw and click: a plain object, no guarded local

// Whether two lists hold the same objects: an object is its id alone, so the lists are compared
// as the bytes of their ids (asked on every click).
static_assert(sizeof(quad::Object) == sizeof(std::uint64_t) && std::is_trivially_copyable_v<quad::Object>);
bool SameObjects(const std::vector<quad::Object>& a, const std::vector<quad::Object>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(quad::Object)) == 0;
}

void SetClickable(const PlayerRef& piece, bool on) {
  const quad::Object object = piece->GetPlayerObject();
  object.GetClickArea().enabled = on;
  if (on) clickable.on.push_back(object);
}

// The reasons a turn is given, reported on every turn: made once.
const std::string kSixAgain = "six";
const std::string kNextTeam = "next";
const std::string kFinished = "finished";

bool IsTeamName(const std::string& team) {
  return TeamObjects::IndexOf(team) >= 0;
}

}  // namespace

void GameController::InitAllVariables() {
  currentTeam.clear();
  winningTeam.clear();
  currentTeamList.clear();
  TOTAL_MOVES = 57;
  eligiblePlayersList.clear();
  eligiblePlayersBlocksList.clear();
  quickWinners.clear();
}

void GameController::InitGameController() {
  // The first throw of a match is always a click on the die, also for a computer seat.
  const auto& teams = GameVariables::teams;
  currentTeam = teams.empty() ? std::string() : teams.front();
  DiceController::SetEnabled(true);
  Observer().OnTurn(currentTeam, "start");
}

// ---- Eligible pieces ------------------------------------------------------------------------

void GameController::SelectPlayers() {
  if (!IsTeamName(currentTeam)) return;
  const PlayerList& list = GameVariables::TeamPlayers(currentTeam);
  SetListeners(list);
  currentTeamList.PointAt(list);
}

bool GameController::CheckSafeBlock(const std::string& destBlockName) {
  const std::string key = destBlockName + "_";
  const auto& safe = GameVariables::safeBlocks;
  return std::any_of(safe.begin(), safe.end(), [&](const std::string& name) { return Contains(name, key); });
}

bool GameController::IsSafeDestination(const std::string& teamCode, int step) {
  bool known = false;
  const bool safe = BlockIndex::SafeKey(teamCode, step, known);
  return known ? safe : CheckSafeBlock(teamCode + std::to_string(step));
}

int GameController::EnemiesOnDestination(const std::string& teamCode, int step) {
  // Pieces of other teams on the board standing on a square whose name holds the destination's
  // token. An indexed square is compared first: mostly no piece stands there.
  const auto* indexed = BlockIndex::Matches(teamCode, step);
  const std::string key = indexed ? std::string() : teamCode + std::to_string(step) + "_";
  const quad::Object* only = indexed && indexed->size() == 1 ? &indexed->front().block : nullptr;
  auto indexedSquare = [&](const quad::Object& block) {
    if (only) return block == *only;  // the board's case: one square holds the token
    return std::any_of(indexed->begin(), indexed->end(),
                       [&](const BlockIndex::Entry& e) { return e.block == block; });
  };
  const std::string_view team = currentTeam;
  int count = 0;
  for (const PlayerRef& record : GameVariables::allPlayerObjects) {
    const Player* other = record.get();
    if (!other || (indexed && !indexedSquare(other->GetPlayerBlock()))) continue;
    if (other->InYard() || SameName(other->GetTeamName(), team)) continue;
    count += indexed || Contains(other->GetPlayerBlock().Name(), key);
  }
  return count;
}

bool GameController::OnHomeSquare(const quad::Object& block, const BlockIndex::Square* square) {
  // A finished piece stands on the square whose name holds the home step ("57_").
  const int home = TOTAL_MOVES;
  if (home >= 0 && home <= BlockIndex::kMaxStep && square) return (square->numbers >> home) & 1;
  return Contains(block.Name(), std::to_string(home) + "_");
}

bool GameController::BlockedDestination(const BoardModel* board, const Player& piece, int code, int step,
                                        int team) {
  // Two or more pieces of other teams on an ordinary square block it.
  if (board && code >= 0 && step >= 0 && step <= BlockIndex::kMaxStep) {
    if (BlockIndex::SafeKeyAt(code, step)) return false;
    return board->OthersOnAny(BlockIndex::MatchesAt(code, step), team) >= 2;
  }
  if (IsSafeDestination(piece.GetTeamCode(), step)) return false;
  return EnemiesOnDestination(piece.GetTeamCode(), step) >= 2;
}

void GameController::SetListeners(const PlayerList& players) {
  const int d = DiceController::diceNo;
  eligiblePlayersList.clear();
  // The squares are read once for the throw; the scene is read only where the model cannot say.
  const BoardModel* board = BoardModel::Now();
  const int team = TeamObjects::IndexOf(currentTeam);
  const std::uint64_t clear = board ? DiceController::ClearPieces(*board, d) : 0;
  for (const PlayerRef& p : players) {
    if (!p) continue;
    const BoardModel::Piece* m = board ? board->Of(*p) : nullptr;
    if (p->InYard()) {
      // A piece enters on its start square, which is safe for every team.
      if (d == 6) {
        SetClickable(p, true);
        eligiblePlayersList.push_back(p);
      }
      continue;
    }
    const quad::Object block = p->GetPlayerBlock();
    if (OnHomeSquare(block, m ? m->square : BlockIndex::Find(block))) continue;
    const int s = m ? m->step : p->GetPlayerBlockNumber();
    // A blocked square beyond home also makes its piece unclickable, though it could not move
    // anyway.
    // The throw's own look at the board may have found the square clear already.
    const auto k = m ? static_cast<std::size_t>(m - board->Pieces().data()) : 64;
    const bool found = k < 64 && m->team == team && ((clear >> k) & 1);
    if (!found && BlockedDestination(m ? board : nullptr, *p, m ? m->code : -1, s + d, team)) {
      SetClickable(p, false);
    } else if (s + d <= TOTAL_MOVES) {  // exactly home, never beyond
      SetClickable(p, true);
      eligiblePlayersList.push_back(p);
    }
  }

  static std::vector<std::string_view> names;  // kept: a report on every throw
  names.clear();
  for (const PlayerRef& p : eligiblePlayersList) names.push_back(p->GetPlayerObject().Name());
  Observer().OnEligible(currentTeam, names);

  const std::size_t n = eligiblePlayersList.size();
  if (n == 0) {
    RemoveListeners();
    NoMoveHint::Show(currentTeam);
    AddDelay::Delay("switchPlayer");  // even after a six
  } else if (n == 1) {
    RemoveListeners();
    StartMove(eligiblePlayersList.front());
  } else if (GameSelection::IsComputerSeat(currentTeam)) {
    RemoveListeners();
    StartMove(AIController::InitAIPlayers(eligiblePlayersList));
  } else {
    // A person chooses: one piece per square shown on top, indicators over the choices.
    static std::vector<const Player*> representatives;  // kept: asked for on most throws
    representatives.clear();
    eligiblePlayersBlocksList.clear();
    for (const PlayerRef& p : eligiblePlayersList) {
      if (p->InYard()) continue;
      const quad::Object block = p->GetPlayerBlock();
      if (std::find(eligiblePlayersBlocksList.begin(), eligiblePlayersBlocksList.end(), block) !=
          eligiblePlayersBlocksList.end())
        continue;
      eligiblePlayersBlocksList.push_back(block);
      representatives.push_back(p.get());
    }
    PlayerScaleController::EligibleCharactersScale(representatives);
    AddEligiblePlayerIndicators(eligiblePlayersList, representatives);
  }
}

void GameController::StartMove(const PlayerRef& piece) {
  if (!piece) return;
  PlayerScript::Create()->InitMove(piece);
}

void GameController::RemoveListeners() {
  const auto& all = GameVariables::allPlayers;
  if (clickable.passAt == quad::NameChanges() && SameObjects(clickable.passedOver, all)) {
    for (const quad::Object& piece : clickable.on) piece.GetClickArea().enabled = false;
  } else {
    for (const quad::Object& piece : all) piece.GetClickArea().enabled = false;
    clickable.passedOver = all;
    clickable.passAt = quad::NameChanges();
  }
  clickable.on.clear();
}

void GameController::AddEligiblePlayerIndicators(const PlayerList& eligiblePlayers,
                                                 std::span<const Player* const> representatives) {
  // One over each piece in its yard, and one over each square's representative.
  const auto& blocks = eligiblePlayersBlocksList;
  for (const PlayerRef& p : eligiblePlayers) {
    const quad::Object block = p->GetPlayerBlock();
    if (block && representatives[static_cast<std::size_t>(std::find(blocks.begin(), blocks.end(), block) -
                                                          blocks.begin())] != p.get())
      continue;
    const quad::Object piece = p->GetPlayerObject();
    const quad::Vec2 size = piece.SpriteBounds().size;
    quad::Vec3 at;
    if (!block) {
      const quad::Vec2 yard = p->GetPlayerInitialPosition();
      at = {yard.x + size.x / 15, yard.y + size.y * 0.125f, 0};
    } else {
      at = {piece.Position().x + size.x / 15, block.Position().y + size.y * 0.125f, 0};
    }
    quad::Object indicator = quad::Instantiate("INDICATOR 1");
    indicator.SetPosition(at);
    PlayerScaleController::shownIndicators.push_back(indicator);
  }
}

// ---- Turns ----------------------------------------------------------------------------------

void GameController::SwitchPlayer(bool forceSwitch, bool /*quickWin: changes nothing*/) {
  PassTurn(forceSwitch, kNextTeam);
}

void GameController::PassTurn(bool forceSwitch, const std::string& whyPassed) {
  DiceController::ResetDice();
  NoMoveHint::HideAll();
  const auto& teams = GameVariables::teams;
  const std::string* why = &kSixAgain;
  if (DiceController::diceNo != 6 || forceSwitch) {
    const int seat = GameVariables::SeatOf(currentTeam);
    if (!teams.empty()) {
      const std::size_t next = seat < 0 ? 0 : (static_cast<std::size_t>(seat) + 1) % teams.size();
      currentTeam = teams[next];
    }
    DiceController::SwapDice(currentTeam);
    why = &whyPassed;
  }

  if (GameVariables* vars = GameVariables::Instance)
    TurnPanels::Light(currentTeam, vars->clrPanelArr, vars->PlayerTurnArr);

  quad::Object reward = GameVariables::RewardAdBtn;
  if (GameSelection::IsComputerSeat(currentTeam)) {
    reward.GetClickArea().enabled = false;
    reward.GetSprite().tint.a = 0.5f;
    AddDelay::Delay("aiTurn");
  } else {
    reward.GetClickArea().enabled = true;
    reward.GetSprite().tint.a = 1;
    DiceController::SetEnabled(true);
  }
  Observer().OnTurn(currentTeam, *why);
}

void GameController::GrantSameTeamThrow(const std::string& why) {
  DiceController::ResetDice();
  NoMoveHint::HideAll();
  if (GameSelection::IsComputerSeat(currentTeam))
    AddDelay::Delay("aiTurn");
  else
    DiceController::SetEnabled(true);
  Observer().OnTurn(currentTeam, why);
}

// ---- Finish and win -------------------------------------------------------------------------

void GameController::CheckWin(const PlayerRef& currentPlayer) {
  if (!currentPlayer) return;
  if (GameSelection::game == "2Player")
    CheckTwoPlayerWin(currentPlayer);
  else
    CheckQuickWin(currentPlayer);
}

bool GameController::TeamFinished(const PlayerRef& currentPlayer) {
  // All of a team's pieces that are home share its one home square.
  const quad::Object home = currentPlayer->GetPlayerBlock();
  if (!home) return false;
  const auto& all = GameVariables::allPlayerObjects;
  const auto count = std::count_if(all.begin(), all.end(), [&](const PlayerRef& p) {
    return p && p->GetTeamName() == currentPlayer->GetTeamName() && p->GetPlayerBlock() == home;
  });
  return static_cast<std::size_t>(count) == GameVariables::bluePlayers.size();
}

void GameController::CheckTwoPlayerWin(const PlayerRef& currentPlayer) {
  if (!TeamFinished(currentPlayer)) {
    GrantSameTeamThrow("home");
    return;
  }
  Observer().OnFinish(currentTeam);
  winningTeam = currentTeam;
  AddDelay::Delay("victory");
  Observer().OnVictory(winningTeam, quickWinners);
}

void GameController::CheckQuickWin(const PlayerRef& currentPlayer) {
  if (!TeamFinished(currentPlayer)) {
    GrantSameTeamThrow("home");
    return;
  }
  Observer().OnFinish(currentTeam);
  quickWinners.push_back(currentTeam);
  if (static_cast<int>(quickWinners.size()) == GameVariables::quickWinCount - 1) {
    winningTeam = currentTeam;
    AddDelay::Delay("victory");
    Observer().OnVictory(winningTeam, quickWinners);
    return;
  }

  // The match goes on without the finished team; the team seated after it throws next.
  const std::vector<std::string> oldTeams = GameVariables::teams;
  for (const std::string& t : oldTeams) DiceController::SpotOf(t).GetSprite().enabled = true;
  std::vector<std::string> newTeams;
  for (const std::string& t : oldTeams)
    if (t != currentTeam) newTeams.push_back(t);
  const auto it = std::find(oldTeams.begin(), oldTeams.end(), currentTeam);
  const std::ptrdiff_t i = it == oldTeams.end() ? -1 : it - oldTeams.begin();
  if (!oldTeams.empty()) currentTeam = i > 0 ? oldTeams[static_cast<std::size_t>(i - 1)] : oldTeams.back();
  GameVariables::SetCurrentTeams(newTeams);
  PassTurn(true, kFinished);
}

void GameController::ShowVictory() {
  quad::LoadScene("VictoryScreen");
}

}  // namespace ludo
