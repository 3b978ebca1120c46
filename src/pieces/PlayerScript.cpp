#include "pieces/PlayerScript.h"

#include <algorithm>
#include <cstdint>

#include "match/GameVariables.h"
#include "match/MatchObserver.h"
#include "match/Names.h"
#include "pieces/PlayerKillController.h"
#include "pieces/PlayerScaleController.h"
#include "platform/Engine.h"
#include "platform/Tween.h"
#include "sound/SFXController.h"
#include "turn/DiceController.h"
#include "turn/GameController.h"

namespace ludo {

void PlayerScript::OnPointerClick() {
  GameController::RemoveListeners();
  PlayerScaleController::DestroyIndicators();
  const std::string& name = GameObject().Name();
  for (const PlayerRef& p : GameController::currentTeamList)
    if (p && SameName(p->GetPlayerObject().Name(), name)) currentPlayerObj = p;
  InitMove(nullptr);
}

void PlayerScript::InitMove(const PlayerRef& piece) {
  if (piece) currentPlayerObj = piece;
  if (!currentPlayerObj) {
    quad::Log("PlayerScript: a move was started without a piece");
    return;
  }
  // MovePlayer lifts the piece and gives it its own size before anything else looks at it.
  quad::Object object = currentPlayerObj->GetPlayerObject();
  checkScale = 0;
  previousBlock = currentPlayerObj->GetPlayerBlock();
  if (currentPlayerObj->InYard()) {
    currentPosition = 0;
    finalPosition = 1;
    Observer().OnMove(object.Name(), currentPosition, finalPosition);
    SFXController::PlaySound("ComeFromHome");
    MovePlayer(object, false);
  } else {
    currentPosition = currentPlayerObj->GetPlayerBlockNumber();
    finalPosition = currentPosition + DiceController::diceNo;
    Observer().OnMove(object.Name(), currentPosition, finalPosition);
    MovePlayer(object, true);
  }
}

void PlayerScript::MovePlayer(quad::Object piece, bool jump) {
  // The walking piece is drawn above the board and the other pieces.
  piece.GetSprite().order = 100;
  piece.SetScale(GameVariables::originalPlayerScale);
  if (currentPosition >= finalPosition) {
    Arrive();
    return;
  }
  ++checkScale;
  const quad::Vec2 start = piece.Position().XY();
  ++currentPosition;
  const bool leavingSquare = checkScale == 1 && previousBlock;
  bool leftWasChoice = false;  // the square left is among the squares laid out for the choice
  bool counted = false;        // the moving piece counted on it then
  if (leavingSquare) {
    // Undo the enlargement of the choice; the moving piece still counts on its old square. The
    // square it leaves is laid out once, below, for the piece as it stood there and for the
    // others as they stay.
    for (const quad::Object& block : GameController::eligiblePlayersBlocksList)
      if (block == previousBlock)
        leftWasChoice = true;
      else
        PlayerScaleController::ManagePlayers(block);  // which lays pieces out and changes no list
    counted = leftWasChoice && currentPlayerObj->GetPlayerBlock() == previousBlock;
  }
  // The square the piece now counts on is the one it walks to.
  const quad::Object next = SetBlock();
  if (leavingSquare) PlayerScaleController::ManageLeftSquare(previousBlock, *currentPlayerObj, counted);
  const quad::Vec2 end = next ? next.Position().XY() : quad::Vec2{0, 0};
  TweenMove(piece, start, end, kStepSeconds, jump);
}

quad::Object PlayerScript::SetBlock() {
  const quad::Object block = currentPlayerObj->SquareAt(currentPosition);
  if (block) currentPlayerObj->SetPlayerBlock(block);
  return block;
}

void PlayerScript::TweenMove(quad::Object piece, quad::Vec2 start, quad::Vec2 end, double time, bool jump) {
  if (jump) SFXController::PlaySound("Walk");
  if (!inWalk_ && !StartWalking(piece)) {
    quad::Log("PlayerScript: a mover must be made with PlayerScript::Create or AddComponent");
    return;
  }
  // A step after the first follows from the step completing now, described as it was.
  if (inStep_) {
    stepStarted_ = quad::ContinueTween(piece, start, end, time) != 0;
    return;
  }
  // The engine places the piece along the way; the completion is handed the exact end. Set
  // field by field: a description built whole clears the room of both calls first, every step.
  quad::TweenSpec step;
  step.name = "MovePlayer";
  step.from = start;
  step.to = end;
  step.duration = time;
  step.ease = quad::Ease::SineIn;
  step.drivesPosition = true;
  step.onComplete = [self = this, piece](quad::Vec2 at) mutable {
    if (!piece) return;
    piece.SetPosition(at);
    self->stepStarted_ = false;
    self->inStep_ = true;
    self->MovePlayer(piece, true);
    self->inStep_ = false;
    if (!self->stepStarted_) self->StopWalking();
  };
  stepStarted_ = quad::StartTween(piece, std::move(step)) != 0;
}

bool PlayerScript::StartWalking(quad::Object piece) {
  std::shared_ptr<PlayerScript> self = weak_from_this().lock();
  if (!self) return false;
  // A walk whose piece is gone was dropped with it, and its mover with it.
  std::erase_if(walking_, [](const std::shared_ptr<PlayerScript>& mover) { return !mover->walker_; });
  inWalk_ = true;
  walker_ = piece;
  walking_.push_back(std::move(self));
  return true;
}

void PlayerScript::StopWalking() {
  inWalk_ = false;
  walker_ = {};
  const auto at =
      std::find_if(walking_.begin(), walking_.end(),
                   [this](const std::shared_ptr<PlayerScript>& mover) { return mover.get() == this; });
  if (at == walking_.end()) return;
  const std::shared_ptr<PlayerScript> last = std::move(*at);
  *at = std::move(walking_.back());
  walking_.pop_back();
}  // `last` may have been the mover's last owner

const std::string& PlayerScript::HomeNumber() {
  // Made again only when the number changes: every arrival looks for it.
  static int made = 0;
  static std::string number = std::to_string(made);
  if (made != GameController::TOTAL_MOVES) {
    made = GameController::TOTAL_MOVES;
    number = std::to_string(made);
  }
  return number;
}

bool PlayerScript::IsHome(quad::Object square) {
  struct Look {
    std::uint64_t square = 0;
    std::uint64_t namesAt = 0;  // quad::NameChanges() then
    int number = 0;             // home's step then
    bool home = false;
  };
  static std::vector<Look> looks;
  if (!square) return false;  // a square that is gone has no name
  const std::uint32_t slot = std::uint32_t(square.Id());
  if (slot >= looks.size()) looks.resize(slot + 1);
  Look& look = looks[slot];
  const std::uint64_t names = quad::NameChanges();
  if (look.square != square.Id() || look.namesAt != names || look.number != GameController::TOTAL_MOVES)
    look = {square.Id(), names, GameController::TOTAL_MOVES,
            square.Name().find(HomeNumber()) != std::string::npos};
  return look.home;
}

void PlayerScript::Arrive() {
  quad::Object object = currentPlayerObj->GetPlayerObject();
  object.GetSprite().order = currentPlayerObj->GetDefaultSortingOrder();
  const quad::Object found = SetBlock();
  const quad::Object block = currentPlayerObj->GetPlayerBlock();
  Observer().OnArrive(object.Name(), currentPosition, block.Name());
  if (currentPosition == finalPosition && block &&
      PlayerKillController::CheckForEnemies(currentPlayerObj, finalPosition, found))
    return;  // the capture carries the turn on
  PlayerScaleController::ManagePlayers(block);
  if (IsHome(block)) {
    Observer().OnHome(object.Name());
    SFXController::PlaySound("victory");
    GameController::CheckWin(currentPlayerObj);
  } else {
    GameController::SwitchPlayer(false, false);
  }
}

}  // namespace ludo
