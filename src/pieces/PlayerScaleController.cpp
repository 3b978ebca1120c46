#include "pieces/PlayerScaleController.h"

#include <bit>

#include "match/BlockIndex.h"
#include "match/BoardModel.h"
#include "match/GameVariables.h"
#include "platform/Engine.h"

namespace ludo {
namespace {

// Every piece of a row of n: base x 4 / (n + 3).
quad::Vec2 RowScale(int n) {
  const float factor = 4.0f / static_cast<float>(n + 3);
  const quad::Vec2 base = GameVariables::originalPlayerScale;
  return {base.x * factor, base.y * factor};
}

// A piece of a row at its x, drawn in its own order.
[[gnu::always_inline]] inline void Place(const Player& p, quad::Vec2 scale, float x) {
  quad::Object piece = p.GetPlayerObject();
  piece.SetScale(scale);
  const quad::Vec3 at = piece.Position();
  piece.SetPosition(quad::Vec3{x, at.y, at.z});
  piece.GetSprite().order = p.GetDefaultSortingOrder();
}

}  // namespace

void PlayerScaleController::InitAllVariables() {
  playersOnBlock = {};
  boxWidth = 0;
  block = {};
  shownIndicators.clear();
}

[[gnu::always_inline]] inline bool PlayerScaleController::StartRow(quad::Object square) {
  block = square;
  boxWidth = square.SpriteBounds().size.x;
  playersOnBlock.clear();
  return bool(square);  // a piece in the yard stands on no square
}

// The row of playersOnBlock on block, evenly spaced across the width; y is left as it is. Inline:
// every step's layouts come through here, mostly for a row of one.
[[gnu::always_inline]] inline void PlayerScaleController::LayOutRow() {
  const std::vector<const Player*>& row = playersOnBlock;
  const int n = static_cast<int>(row.size());
  if (n == 0) return;
  const float width = boxWidth;
  const quad::Vec2 scale = RowScale(n);
  const float gap = width / static_cast<float>(n + 1);
  float x = block.Position().x - width * 0.5f;
  for (const Player* p : row) {
    x += gap;
    Place(*p, scale, x);
  }
}

void PlayerScaleController::ManagePlayers(quad::Object square) {
  if (!StartRow(square)) return;
  // The board model knows who stands on a registered square: the records need not be read.
  const BoardModel* board = BoardModel::Now();
  const int at = board && board->KnowsWhoStands() ? board->PlaceOf(square) : -1;
  std::vector<const Player*>& row = playersOnBlock;
  if (at >= 0) {
    const std::vector<BoardModel::Piece>& pieces = board->Pieces();
    for (std::uint32_t on = board->StandingOn(at); on != 0; on &= on - 1)
      row.push_back(pieces[std::size_t(std::countr_zero(on))].player);
  } else {
    const std::uint64_t id = square.Id();  // held apart: the scan then compares registers
    for (const PlayerRef& p : GameVariables::allPlayerObjects)
      if (p && p->GetPlayerBlock().Id() == id) row.push_back(p.get());
  }
  LayOutRow();
}

void PlayerScaleController::ManageLeftSquare(quad::Object square, const Player& walker, bool counted) {
  if (!StartRow(square)) return;
  // Laid out with the walker, the others would all be laid out again at once: only the walker's
  // place in that row is wanted, the others take the row without it. (The last of its places
  // when a registry holds it twice, as the later layout of it would win.)
  const std::uint64_t id = square.Id();
  int walkerAt = 0, withWalker = 0;
  for (const PlayerRef& p : GameVariables::allPlayerObjects) {
    if (!p) continue;
    if (p->GetPlayerBlock().Id() == id) {
      playersOnBlock.push_back(p.get());
      ++withWalker;
    } else if (counted && p.get() == &walker) {
      walkerAt = ++withWalker;
    }
  }
  if (walkerAt > 0) PlaceInRow(walker, walkerAt, withWalker);
  LayOutRow();
}

void PlayerScaleController::PlaceInRow(const Player& piece, int i, int n) {
  // As LayOutRow places it: the same sums in the same order give the same floats.
  const float gap = boxWidth / static_cast<float>(n + 1);
  float x = block.Position().x - boxWidth * 0.5f;
  for (int k = 0; k < i; ++k) x += gap;
  Place(piece, RowScale(n), x);
}

void PlayerScaleController::ScaleCharacters() {
  LayOutRow();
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
