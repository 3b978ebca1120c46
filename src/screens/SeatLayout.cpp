#include "screens/SeatLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"

namespace ludo {
namespace {

constexpr float kMargin = 0.1f;  // world units between a seat and the board or the screen's edge

}  // namespace

SeatLayout::Result SeatLayout::Compute(const Frame& f, const std::vector<Seat>& seats) {
  const float halfH = f.ortho;
  const float halfW = f.ortho * f.width / f.height;
  const float pixelsPerUnit = f.height / (2 * f.ortho);
  const float top = halfH - f.reservedTop * f.layerScale / pixelsPerUnit;  // below the buttons
  const float bottom = -halfH;
  const quad::Rect& b = f.board;
  const quad::Vec2 g = kGroupSize;

  // Above and below: the narrower of the two bands decides one scale for every seat.
  const float bandAbove = top - b.Top() - 2 * kMargin;
  const float bandBelow = b.Bottom() - bottom - 2 * kMargin;
  const float halfWidth = std::min(halfW, b.size.x * 0.5f) - 1.5f * kMargin;
  const float stacked = std::min({1.f, std::min(bandAbove, bandBelow) / g.y, halfWidth / g.x});
  // Beside: two seats one above the other in each side band.
  const float bandSide = halfW - b.size.x * 0.5f - 2 * kMargin;
  const float sideHeight = (top - bottom - 3 * kMargin) * 0.5f;
  const float side = std::min({1.f, bandSide / g.x, sideHeight / g.y});

  Result r;
  r.beside = side > stacked;
  const float s = std::max(r.beside ? side : stacked, 0.05f);
  const float w = g.x * s, h = g.y * s;
  for (const Seat& seat : seats) {
    Placement p{.scale = s};
    if (r.beside) {
      const float bandCentre = (b.size.x * 0.5f + halfW) * 0.5f;
      p.centre.x = b.center.x + seat.sideX * bandCentre;
      // Level with its yard where the band allows, never under the buttons.
      const float yard = b.center.y + seat.sideY * b.size.y * 0.25f;
      p.centre.y = seat.sideY > 0 ? std::min(yard, top - kMargin - h * 0.5f)
                                  : std::max(yard, bottom + kMargin + h * 0.5f);
    } else {
      p.centre.x = b.center.x + seat.sideX * (b.size.x * 0.5f - kMargin * 0.5f - w * 0.5f);
      p.centre.y = seat.sideY > 0 ? b.Top() + kMargin + h * 0.5f : b.Bottom() - kMargin - h * 0.5f;
    }
    r.seats.push_back(p);
  }
  // "Dice_idle": between the two seats of the lower row, or of the left band.
  if (r.beside)
    r.idle = {b.center.x - (b.size.x * 0.5f + halfW) * 0.5f, b.center.y};
  else
    r.idle = {b.center.x, b.Bottom() - kMargin - h * 0.5f};
  return r;
}

quad::Vec2 SeatLayout::PartAt(const Placement& p, const Seat& seat, quad::Vec2 offset) {
  return {p.centre.x + seat.sideX * offset.x * p.scale, p.centre.y + offset.y * p.scale};
}

void SeatLayout::Start() {
  Apply();
}

void SeatLayout::Update() {
  if (!UpdateIsIdle()) Apply();
}

bool SeatLayout::UpdateIsIdle() const {
  const std::uint64_t now = quad::ScreenChanges();
  if (now == placedAt_) return true;
  if (quad::ScreenWidth() != placedWidth_ || quad::ScreenHeight() != placedHeight_ ||
      quad::CameraOrthographicSize() != placedOrtho_)
    return false;
  placedAt_ = now;  // still the screen and camera placed for: no need to look again until they may change
  return true;
}

void SeatLayout::Apply() {
  placedAt_ = quad::ScreenChanges();
  placedWidth_ = quad::ScreenWidth();
  placedHeight_ = quad::ScreenHeight();
  placedOrtho_ = quad::CameraOrthographicSize();
  if (placedWidth_ <= 0 || placedHeight_ <= 0 || !Board.HasSprite()) return;
  const Frame frame{.width = float(placedWidth_),
                    .height = float(placedHeight_),
                    .ortho = placedOrtho_,
                    .layerScale = quad::ScreenLayerScale(),
                    .reservedTop = reservedTop,
                    .board = Board.SpriteBounds()};
  const Result r = Compute(frame, seats);

  // The die goes with the spot it stands on.
  const quad::Vec3 diceAt = Dice.Position();
  quad::Object diceHome;
  auto standsOn = [&](const quad::Object& spot) {
    const quad::Vec3 p = spot.Position();
    return spot.Alive() && std::fabs(p.x - diceAt.x) < 1e-3f && std::fabs(p.y - diceAt.y) < 1e-3f;
  };
  for (const Seat& seat : seats)
    if (!diceHome && standsOn(seat.diceSpot)) diceHome = seat.diceSpot;
  if (!diceHome && standsOn(DiceIdle)) diceHome = DiceIdle;

  auto place = [](quad::Object o, quad::Vec2 at, float scale) {
    o.SetPosition(at);
    o.SetScale({scale, scale});
    for (quad::Object child : o.Children()) child.SetScale({scale, scale});
  };
  for (std::size_t i = 0; i < seats.size(); ++i) {
    const Seat& seat = seats[i];
    const Placement& p = r.seats[i];
    place(seat.turnPanel, p.centre, p.scale);
    place(seat.colourPanel, p.centre, p.scale);
    place(seat.diceSpot, PartAt(p, seat, kDiceOffset), p.scale);
    place(seat.nameLabel, PartAt(p, seat, kNameOffset), p.scale);
    place(seat.hint, PartAt(p, seat, kHintOffset), p.scale);
    place(seat.indicator, PartAt(p, seat, kIndicatorOffset), p.scale);
  }
  DiceIdle.SetPosition(r.idle);
  const float scale = r.seats.empty() ? 1.f : r.seats.front().scale;
  Dice.SetScale({scale, scale});
  if (diceHome) Dice.SetPosition(diceHome.Position().XY());
}

}  // namespace ludo
