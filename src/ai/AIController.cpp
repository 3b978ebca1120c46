/*
 * Picks which of the offered pieces a computer seat moves. InitAIPlayers stores the candidates and
 * the current throw in static fields, then SelectPlayer runs the tests, which read those fields,
 * so the fields must be set before any test is called. Each test returns the matching candidates
 * in list order and changes no shared state.
 */
#include "ai/AIController.h"

#include <algorithm>
#include <cctype>

#include "match/GameVariables.h"
#include "turn/DiceController.h"
#include "turn/GameController.h"

namespace ludo {
namespace {

std::string UpperCode(const Player& p) {
  const std::string& code = p.GetTeamCode();
  return code.empty() ? std::string()
                      : std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(code[0]))));
}

// Pieces of the other three teams that stand on a square.
bool IsEnemyOnBoard(const Player& candidate, const Player& other) {
  // The uppercase letter may stand anywhere in the other team's name. An empty team code gives an
  // empty search string, which is found in every name, so such a candidate has no enemies.
  return other.GetTeamName().find(UpperCode(candidate)) == std::string::npos && !other.InYard();
}

// The result can be an empty handle, so callers test it before asking for its name.
quad::Object Destination(const Player& p, int dice) {
  return GameVariables::FindBlock(p.GetTeamCode(), p.GetPlayerBlockNumber() + dice);
}

}  // namespace

void AIController::InitAllVariables() {
  aiPlayers = {};
  diceNo = 0;
}

PlayerRef AIController::InitAIPlayers(const PlayerList& players) {
  aiPlayers = players;
  diceNo = DiceController::diceNo;
  return SelectPlayer();
}

PlayerRef AIController::SelectPlayer() {
  for (auto test : {&CheckForHomePlayer, &CheckForWinningPlayer, &CheckForKillingEnemy, &CheckForSafeBlock,
                    &CheckForUnsafePlayers}) {
    // Later tests run only while the earlier ones find nothing.
    const PlayerList found = test();
    if (!found.empty()) return found.front();
  }
  // Null entries are skipped by the tests but not here.
  return aiPlayers.empty() ? nullptr : aiPlayers.front();
}

PlayerList AIController::CheckForHomePlayer() {
  PlayerList found;
  for (const PlayerRef& p : aiPlayers)
    if (p && p->InYard()) found.push_back(p);
  return found;
}

PlayerList AIController::CheckForWinningPlayer() {
  PlayerList found;
  // The sum must be equal: with a throw of 3, only a piece exactly 3 short of TOTAL_MOVES counts.
  for (const PlayerRef& p : aiPlayers)
    if (p && !p->InYard() && p->GetPlayerBlockNumber() + diceNo == GameController::TOTAL_MOVES)
      found.push_back(p);
  return found;
}

PlayerList AIController::CheckForKillingEnemy() {
  PlayerList found;
  for (const PlayerRef& p : aiPlayers) {
    if (!p || p->InYard()) continue;
    const quad::Object dest = Destination(*p, diceNo);
    if (!dest || GameVariables::IsSafeBlock(dest.Name())) continue;
    const auto& all = GameVariables::allPlayerObjects;
    const bool enemyThere = std::any_of(all.begin(), all.end(), [&](const PlayerRef& other) {
      return other && IsEnemyOnBoard(*p, *other) && other->GetPlayerBlock().Name() == dest.Name();
    });
    if (enemyThere) found.push_back(p);
  }
  return found;
}

PlayerList AIController::CheckForSafeBlock() {
  PlayerList found;
  for (const PlayerRef& p : aiPlayers) {
    if (!p || p->InYard()) continue;
    const quad::Object dest = Destination(*p, diceNo);
    if (dest && GameVariables::IsSafeBlock(dest.Name())) found.push_back(p);
  }
  return found;
}

PlayerList AIController::CheckForUnsafePlayers() {
  PlayerList unsafe;  // on an ordinary square and passing no enemy piece
  for (const PlayerRef& p : aiPlayers)
    if (p && !p->InYard() && !GameVariables::IsSafeBlock(p->GetPlayerBlock().Name())) unsafe.push_back(p);

  // B may hold a candidate several times, once per enemy piece and step that matched.
  PlayerList passing;
  // Iterates over a copy, since the loop erases from unsafe.
  const PlayerList firstPass = unsafe;
  for (const PlayerRef& p : firstPass) {
    const int s = p->GetPlayerBlockNumber();
    // From block 10 with a throw of 3 this checks 10, 11 and 12: the piece's own square counts,
    // the landing square 13 does not.
    for (int k = s; k <= s + diceNo - 1; ++k) {
      // The closing underscore keeps block 1 from matching block 10.
      const std::string key = p->GetTeamCode() + std::to_string(k) + "_";
      for (const PlayerRef& other : GameVariables::allPlayerObjects) {
        if (!other || !IsEnemyOnBoard(*p, *other)) continue;
        if (other->GetPlayerBlock().Name().find(key) == std::string::npos) continue;
        passing.push_back(p);
        std::erase(unsafe, p);
      }
    }
  }
  return unsafe.empty() ? passing : unsafe;
}

}  // namespace ludo
