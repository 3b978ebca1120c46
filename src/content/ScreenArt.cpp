#include "content/ScreenArt.h"

#include <cmath>

#include "content/Board.h"
#include "content/DrawCanvas.h"
#include "platform/Engine.h"

namespace ludo::content {
namespace {

using draw::Canvas;
using draw::P;
using draw::Rgba;

using draw::kInk;
using draw::kWhite;
const Rgba kBoardCream{0.96f, 0.95f, 0.91f, 1};
const Rgba kFrame{0.35f, 0.33f, 0.3f, 1};
const Rgba kControlDisc{0.16f, 0.55f, 0.66f, 1};  // the settings toggles' colour

Rgba Team(int t) {
  return draw::FromColor(TeamColor(kTeams[t]));
}

// A small board: cream frame, the four yards in the board's corners (image rows run top to
// bottom: Red top-left, Green top-right, Yellow bottom-right, Blue bottom-left) and a die on the
// centre. `s` is the board's size in pixels, `o` its top-left corner.
void PaintBoardMotif(Canvas& cv, P o, float s, bool withDie) {
  const float h = s * 0.5f;
  const P c{o.x + h, o.y + h};
  cv.Fill(
      [=](P p) {
        return draw::RoundBox(p, {c.x, c.y + s * 0.02f}, h, h, s * 0.08f);
      },
      Rgba{0, 0, 0, 0.35f}, s * 0.04f);
  cv.Fill([=](P p) { return draw::RoundBox(p, c, h, h, s * 0.08f); }, kFrame, 1, c, h + 1);
  cv.Fill([=](P p) { return draw::RoundBox(p, c, h * 0.95f, h * 0.95f, s * 0.06f); }, kBoardCream, 1, c, h);
  const float yard = s * 0.36f, inset = s * 0.06f;
  const P corners[4] = {{o.x + inset, o.y + s - inset - yard},
                        {o.x + inset, o.y + inset},
                        {o.x + s - inset - yard, o.y + inset},
                        {o.x + s - inset - yard, o.y + s - inset - yard}};
  for (int t = 0; t < 4; ++t) {
    const P yc{corners[t].x + yard * 0.5f, corners[t].y + yard * 0.5f};
    const float yh = yard * 0.5f;
    cv.Fill([=](P p) { return draw::RoundBox(p, yc, yh, yh, yard * 0.16f); }, Team(t), 1, yc, yh + 1);
    cv.Fill([=](P p) { return draw::Circle(p, yc, yh * 0.55f); }, kWhite, 1, yc, yh);
    cv.Fill([=](P p) { return draw::Circle(p, yc, yh * 0.3f); }, draw::Shade(Team(t), 0.8f), 1, yc, yh);
  }
  if (!withDie) return;
  const float d = s * 0.15f;
  cv.Fill(
      [=](P p) {
        return draw::RoundBox(p, {c.x + d * 0.08f, c.y + d * 0.16f}, d, d, d * 0.3f);
      },
      Rgba{0, 0, 0, 0.3f}, d * 0.15f);
  cv.Fill([=](P p) { return draw::RoundBox(p, c, d, d, d * 0.3f); }, Rgba{0.3f, 0.3f, 0.33f, 1}, 1, c, d + 1);
  cv.Fill([=](P p) { return draw::RoundBox(p, c, d * 0.9f, d * 0.9f, d * 0.24f); },
          draw::VerticalGradient(kWhite, {0.88f, 0.89f, 0.92f, 1}, c.y - d, c.y + d), 1, c, d);
  for (P pip : {P{-1, -1}, P{1, -1}, P{0, 0}, P{-1, 1}, P{1, 1}}) {
    const P at{c.x + pip.x * d * 0.5f, c.y + pip.y * d * 0.5f};
    cv.Fill([=](P p) { return draw::Circle(p, at, d * 0.16f); }, kInk, 1, at, d * 0.2f);
  }
}

quad::ImageData LogoBoard() {
  Canvas cv(256, 256);
  PaintBoardMotif(cv, {16, 12}, 224, true);
  return cv.Finish();
}

// The menus' backdrop: a deep blue evening, lighter towards the top, with faint diamonds. The
// picture reaches well past the 10.8 x 19.2 reference screen it is fitted to (the middle 108 x 192
// pixels), so that wider and taller screens see more of the evening, not the window's colour.
quad::ImageData Backdrop() {
  constexpr int kW = kMenuBackdropPixels[0], kH = kMenuBackdropPixels[1];
  constexpr float x0 = (kW - 108) * 0.5f, y0 = (kH - 192) * 0.5f;
  Canvas cv(kW, kH);
  cv.Fill([](P) { return -1.f; },
          draw::VerticalGradient({0.16f, 0.23f, 0.36f, 1}, {0.06f, 0.08f, 0.13f, 1}, y0, y0 + 192));
  for (int row = -2; row * 24 < kH; ++row)
    for (int col = -6; col * 24 < kW; ++col) {
      const P c{x0 + col * 24.f + (row % 2 != 0) * 12.f, y0 + row * 24.f + 12};
      cv.Fill([=](P p) { return std::fabs(p.x - c.x) + std::fabs(p.y - c.y) - 5; }, Rgba{1, 1, 1, 0.05f}, 1,
              c, 7);
    }
  return cv.Finish();
}

// A round control icon in the settings toggles' colour; `symbol` paints the white sign on it.
template <class Symbol>
quad::ImageData RoundIcon(Symbol&& symbol) {
  Canvas cv(96, 96);
  const P c{48, 48};
  cv.Fill([=](P p) { return draw::Circle(p, c, 45); }, draw::Shade(kControlDisc, 0.6f));
  cv.Fill([=](P p) { return draw::Circle(p, c, 42); },
          draw::VerticalGradient(draw::Shade(kControlDisc, 1.25f), kControlDisc, 6, 90));
  symbol(cv, c);
  return cv.Finish();
}

quad::ImageData SettingsIcon() {
  return RoundIcon([](Canvas& cv, P c) {
    constexpr int kTeeth = 8;
    cv.Fill(
        [=](P p) {
          const float a = std::atan2(p.y - c.y, p.x - c.x);
          const float tooth = std::cos(a * kTeeth) > 0.2f ? 5.5f : 0.f;  // square-ish teeth
          return draw::Circle(p, c, 20 + tooth);
        },
        kWhite, 1.5f, c, 28);
    cv.Fill([=](P p) { return draw::Circle(p, c, 9); }, kControlDisc, 1, c, 10);
  });
}

quad::ImageData BackIcon() {
  return RoundIcon([](Canvas& cv, P c) {
    const std::vector<P> head = {{c.x - 22, c.y}, {c.x - 2, c.y - 19}, {c.x - 2, c.y + 19}};
    cv.Fill([&](P p) { return draw::Polygon(p, head) - 1; }, kWhite);
    cv.Fill([=](P p) { return draw::RoundBox(p, {c.x + 6, c.y}, 15, 6, 3); }, kWhite);
  });
}

// A thumbnail frame: a white card with a coloured band along its bottom.
template <class Picture>
quad::ImageData Thumbnail(Rgba band, Picture&& picture) {
  Canvas cv(160, 160);
  const P c{80, 80};
  cv.Fill([=](P p) { return draw::RoundBox(p, {c.x, c.y + 3}, 74, 74, 22); }, Rgba{0, 0, 0, 0.35f}, 6);
  cv.Fill([=](P p) { return draw::RoundBox(p, c, 74, 74, 22); }, draw::Shade(band, 0.6f));
  cv.Fill([=](P p) { return draw::RoundBox(p, c, 70, 70, 19); },
          [=](P p) {
            return p.y > 128 ? band : Rgba{0.98f, 0.98f, 0.97f, 1};
          });
  picture(cv);
  return cv.Finish();
}

quad::ImageData MoreGamesThumb() {
  return Thumbnail(Team(0), [](Canvas& cv) { PaintBoardMotif(cv, {36, 22}, 88, false); });
}

// A jigsaw piece: a square with a knob on two sides and a socket on the others.
quad::ImageData PuzzleThumb() {
  return Thumbnail(Team(2), [](Canvas& cv) {
    const P c{80, 70};
    const Rgba colour = Team(3);
    auto piece = [=](P p) {
      float d = draw::RoundBox(p, c, 30, 30, 5);
      d = std::min(d, draw::Circle(p, {c.x, c.y - 38}, 11));   // knob up
      d = std::min(d, draw::Circle(p, {c.x + 38, c.y}, 11));   // knob right
      d = std::max(d, -draw::Circle(p, {c.x - 30, c.y}, 10));  // socket left
      d = std::max(d, -draw::Circle(p, {c.x, c.y + 30}, 10));  // socket down
      return d;
    };
    cv.Fill([=](P p) { return piece(p) - 2.5f; }, draw::Shade(colour, 0.6f), 1, c, 56);
    cv.Fill(piece, draw::VerticalGradient(draw::Shade(colour, 1.2f), colour, 30, 100), 1, c, 54);
  });
}

std::vector<NamedPainter> ScreenArtPainters() {
  std::vector<NamedPainter> art;
  art.push_back({"logo_board", LogoBoard});
  art.push_back({"backdrop", Backdrop});
  art.push_back({"icon_settings", SettingsIcon});
  art.push_back({"icon_back", BackIcon});
  art.push_back({"thumb_more_games", MoreGamesThumb});
  art.push_back({"thumb_puzzle", PuzzleThumb});
  return art;
}

}  // namespace

void RegisterScreenArt() {
  if (quad::HasImage("thumb_puzzle")) return;  // the last one listed: all are registered
  RegisterPainted(ScreenArtPainters());
}

}  // namespace ludo::content
