// The victory screen's sprites, painted in code: a night-blue backdrop with light rays behind
// the podium, metal steps with a medal each, the rating stars and the bunting.
#include "content/VictoryArt.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/Board.h"
#include "content/DrawArt.h"
#include "content/DrawCanvas.h"
#include "platform/Engine.h"

namespace ludo::content {
namespace {

using draw::Canvas;
using draw::P;
using draw::Rgba;

const Rgba kGold{0.96f, 0.76f, 0.18f, 1};
const Rgba kSilver{0.75f, 0.78f, 0.83f, 1};
const Rgba kBronze{0.78f, 0.5f, 0.27f, 1};

// Deep blue, lighter in the middle, with soft rays from the point where the winner stands. The
// 9 x 16 portrait the camera fits is the middle 160 x 256 pixels; the rest is for wider and
// taller screens.
quad::ImageData Backdrop() {
  Canvas cv(kVictoryBackdropPixels[0], kVictoryBackdropPixels[1]);
  const P focus{(kVictoryBackdropPixels[0] - 160) * 0.5f + 80,
                (kVictoryBackdropPixels[1] - 256) * 0.5f + 110};
  cv.Fill(
      [](P) { return -1.f; },
      [=](P p) {
        const float d = draw::Length(p.x - focus.x, p.y - focus.y) / 150.f;
        return draw::Mix(Rgba{0.16f, 0.23f, 0.45f, 1}, Rgba{0.05f, 0.07f, 0.17f, 1}, std::clamp(d, 0.f, 1.f));
      });
  cv.Fill(
      [=](P p) {
        const float a = std::atan2(p.y - focus.y, p.x - focus.x);
        return std::fabs(std::sin(a * 8)) * 20 - 8;  // sixteen rays
      },
      [=](P p) {
        const float d = draw::Length(p.x - focus.x, p.y - focus.y) / 130.f;
        return Rgba{1, 0.95f, 0.75f, 0.12f * std::clamp(1 - d, 0.f, 1.f)};
      },
      6);
  return cv.Finish();
}

// One step of the podium: a lit block in its metal with a medal that shows `place` dots.
quad::ImageData Step(Rgba metal, int height, int place) {
  constexpr int width = 180;  // 64 pixels a world unit, as the heights
  Canvas cv(width, height);
  const P c{width * 0.5f, height * 0.5f};
  const float hx = width * 0.5f - 1, hy = height * 0.5f - 1;
  cv.Fill([=](P p) { return draw::RoundBox(p, c, hx, hy, 10); }, draw::Shade(metal, 0.55f));
  cv.Fill([=](P p) { return draw::RoundBox(p, c, hx - 4, hy - 4, 7); },
          draw::VerticalGradient(draw::Shade(metal, 1.3f), draw::Shade(metal, 0.8f), 0, float(height)));
  cv.Fill(
      [=](P p) {
        return draw::RoundBox(p, {c.x, 12}, hx - 10, 4, 4);
      },
      Rgba{1, 1, 1, 0.45f});  // top edge
  const P medal{c.x, std::min(c.y + 6, 58.f)};
  cv.Fill([=](P p) { return draw::Circle(p, medal, 30); }, draw::Shade(metal, 0.6f), 1, medal, 31);
  cv.Fill([=](P p) { return draw::Circle(p, medal, 26); }, Rgba{1, 1, 1, 0.92f}, 1, medal, 27);
  for (int i = 0; i < place; ++i) {
    const P dot{medal.x + (float(i) - float(place - 1) * 0.5f) * 15, medal.y};
    cv.Fill([=](P p) { return draw::Circle(p, dot, 5.5f); }, draw::Shade(metal, 0.5f), 1, dot, 7);
  }
  return cv.Finish();
}

quad::ImageData Star(bool filled) {
  Canvas cv(96, 96);
  const auto v = draw::StarPoints({48, 51}, 44, 0.47f, 5, 0);
  const Rgba edge = filled ? draw::Shade(kGold, 0.6f) : Rgba{0.55f, 0.57f, 0.62f, 1};
  cv.Fill([&](P p) { return draw::Polygon(p, v); }, edge);
  if (filled)
    cv.Fill([&](P p) { return draw::Polygon(p, v) + 4; },
            draw::VerticalGradient(draw::Shade(kGold, 1.35f), kGold, 10, 86));
  else
    cv.Fill([&](P p) { return draw::Polygon(p, v) + 4; }, Rgba{0.93f, 0.94f, 0.96f, 1});
  return cv.Finish();
}

// A small flag hanging from the string, point down, in a team's colour.
quad::ImageData Pennant(const std::string& team) {
  Canvas cv(64, 80);
  const Rgba colour = draw::FromColor(TeamColor(team));
  const std::vector<P> flag = {{4, 4}, {60, 4}, {32, 76}};
  cv.Fill([&](P p) { return draw::Polygon(p, flag); }, draw::Shade(colour, 0.6f));
  cv.Fill([&](P p) { return draw::Polygon(p, flag) + 3; },
          draw::VerticalGradient(draw::Shade(colour, 1.25f), colour, 4, 70));
  return cv.Finish();
}

}  // namespace

void RegisterVictoryArt() {
  if (quad::HasImage("victory_backdrop")) return;  // the last one registered: all are there
  std::vector<NamedPainter> art = {{"podium_gold", [] { return Step(kGold, 192, 1); }},
                                   {"podium_silver", [] { return Step(kSilver, 128, 2); }},
                                   {"podium_bronze", [] { return Step(kBronze, 88, 3); }},
                                   {"star_blank", [] { return Star(false); }},
                                   {"star_filled", [] { return Star(true); }}};
  for (const char* team : kTeams)
    art.push_back({std::string("pennant_") + team, [team] { return Pennant(team); }});
  art.push_back({"victory_backdrop", Backdrop});
  RegisterPainted(art);
}

}  // namespace ludo::content
