#include "pieces/PlayerKillController.h"

#include <cctype>
#include <utility>

#include "match/BlockIndex.h"
#include "match/BoardModel.h"
#include "match/GameVariables.h"
#include "match/MatchObserver.h"
#include "match/Names.h"
#include "platform/Tween.h"
#include "sound/SFXController.h"
#include "turn/GameController.h"

namespace ludo {
namespace {

// True when the board model shows that no piece of another team stands on the square, where it
// can tell: the square is the only registered one of its name and every piece off its yard
// stands on a registered square, so a piece on a square of that name stands on that very square.
// (Team names are the four, so a piece of another team is one whose team name lacks the mover's
// code in capitals.) Most arrivals find no one: the pieces need not be read one by one.
bool NoOtherTeamOn(const Player& mover, quad::Object block, const BlockIndex::Square* square) {
  if (!square || square->shared || !BlockIndex::NamesAsIndexed()) return false;
  const BoardModel* board = BoardModel::Now();
  if (!board || board->Uncounted() != 0) return false;
  const BoardModel::Piece* own = board->Of(mover);
  const int at = board->PlaceOf(block);
  return own && own->team >= 0 && at >= 0 && board->OthersOn(at, own->team) == 0;
}

}  // namespace

void PlayerKillController::InitAllVariables() {
  currentPlayerObj.reset();
  finalPosition = 0;
  killedPlayer.reset();
  finalBlock = {};
}

bool PlayerKillController::CheckForEnemies(const PlayerRef& piece, int step) {
  return CheckForEnemies(piece, step, piece ? piece->SquareAt(step) : quad::Object());
}

bool PlayerKillController::CheckForEnemies(const PlayerRef& piece, int step, quad::Object block) {
  currentPlayerObj = piece;
  finalPosition = step;
  if (!piece || !block) return false;
  finalBlock = block;
  const std::string& blockName = block.Name();
  const BlockIndex::Square* indexed = BlockIndex::Find(block);
  const bool safe = indexed ? indexed->safe : GameVariables::IsSafeBlock(blockName);
  if (safe || NoOtherTeamOn(*piece, block, indexed)) return false;

  // A piece whose team name holds the mover's code in capitals is no enemy.
  const char ownCode = static_cast<char>(std::toupper(static_cast<unsigned char>(piece->GetTeamCode()[0])));
  for (const PlayerRef& other : GameVariables::allPlayerObjects) {
    if (!other || other->InYard() || other->TeamNameHoldsCapital(ownCode)) continue;
    // The same square has the same name; only another one's name is read.
    const quad::Object on = other->GetPlayerBlock();
    if (!(on == block) && !SameName(on.Name(), blockName)) continue;
    // The first enemy piece in registration order is the victim.
    killedPlayer = other;
    Observer().OnCapture(piece->GetPlayerObject().Name(), other->GetPlayerObject().Name(), blockName);
    SFXController::PlaySound("kill");
    KillEnemy1();
    return true;
  }
  return false;
}

void PlayerKillController::KillEnemy1() {
  Hop(false);
}

void PlayerKillController::Hop(bool afterHop) {
  if (!killedPlayer) return;
  const int n = killedPlayer->GetPlayerBlockNumber();
  quad::Vec2 target;
  double duration = 0;
  void (*next)() = nullptr;
  if (n - 1 <= 0) {
    killedPlayer->SetPlayerBlock({});
    target = killedPlayer->GetPlayerInitialPosition();
    duration = kYardHopSeconds;
    next = &killingCompleted;
  } else {
    const quad::Object back = killedPlayer->SquareAt(n - 1);
    killedPlayer->SetPlayerBlock(back);
    target = back ? back.Position().XY() : quad::Vec2{0, 0};
    duration = kBackStepSeconds;
    next = &setKilledPlayer;
  }
  const quad::Object piece = killedPlayer->GetPlayerObject();
  // A hop back after one follows from it, described as it was (its completion the same).
  if (afterHop && next == &setKilledPlayer) {
    quad::ContinueTween(piece, piece.Position().XY(), target, duration);
    return;
  }
  // A move to the target as quad::MoveTo makes it, but with a completion small enough to be kept
  // without an allocation: a hop back happens many times a capture. Set field by field, as a
  // description built whole clears the room of both calls first.
  quad::TweenSpec hop;
  hop.name = "MoveTo";
  hop.from = piece.Position().XY();
  hop.to = target;
  hop.duration = duration;
  hop.ease = quad::Ease::SineInOut;
  hop.drivesPosition = true;
  hop.onComplete = [next](quad::Vec2) {
    hopEnding_ = true;
    next();
    hopEnding_ = false;
  };
  quad::StartTween(piece, std::move(hop));
}

void PlayerKillController::setKilledPlayer() {
  Hop(std::exchange(hopEnding_, false));
}

void PlayerKillController::killingCompleted() {
  if (currentPlayerObj) currentPlayerObj->SetPlayerBlock(finalBlock);
  if (killedPlayer) {
    killedPlayer->SetPlayerBlock({});
    Observer().OnYard(killedPlayer->GetPlayerObject().Name());
  }
  GameController::GrantSameTeamThrow("capture");  // whatever number was thrown
}

}  // namespace ludo
