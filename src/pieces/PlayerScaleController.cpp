#include "pieces/PlayerScaleController.h"

#include "match/GameVariables.h"
#include "platform/Engine.h"

namespace ludo {

void PlayerScaleController::InitAllVariables() {
  playersOnBlock = {};
  boxWidth = 0;
  block = {};
  shownIndicators.clear();
}

void PlayerScaleController::ManagePlayers(quad::Object square) {
  block = square;
  boxWidth = square.SpriteBounds().size.x;
  playersOnBlock.clear();
  if (!square) return;                   // a piece in the yard stands on no square
  const std::uint64_t id = square.Id();  // held apart: the scan then compares registers
  for (const PlayerRef& p : GameVariables::allPlayerObjects)
    if (p && p->GetPlayerBlock().Id() == id) playersOnBlock.push_back(p);
  ScaleCharacters();
}

void PlayerScaleController::ScaleCharacters() {
  const int n = static_cast<int>(playersOnBlock.size());
  if (n == 0) return;
  // n pieces at base x 4 / (n + 3), evenly spaced across the width; y is left as it is.
  const float factor = 4.0f / static_cast<float>(n + 3);
  const quad::Vec2 base = GameVariables::originalPlayerScale;
  const float gap = boxWidth / static_cast<float>(n + 1);
  float x = block.Position().x - boxWidth * 0.5f;
  for (const PlayerRef& p : playersOnBlock) {
    quad::Object piece = p->GetPlayerObject();
    piece.SetScale({base.x * factor, base.y * factor});
    x += gap;
    const quad::Vec3 at = piece.Position();
    piece.SetPosition(quad::Vec3{x, at.y, at.z});
    piece.GetSprite().order = p->GetDefaultSortingOrder();
  }
}

void PlayerScaleController::EligibleCharactersScale(std::span<const Player* const> players) {
  for (const Player* p : players) {
    if (!p) continue;
    quad::Object piece = p->GetPlayerObject();
    piece.SetScale(GameVariables::originalPlayerScale);
    piece.GetSprite().order = kChoiceSortingOrder;
  }
}

void PlayerScaleController::DestroyIndicators() {
  // Kept for the next choice rather than built again: they come and go with every choice.
  for (const quad::Object& indicator : shownIndicators) quad::Recycle(indicator);
  shownIndicators.clear();
}

}  // namespace ludo
