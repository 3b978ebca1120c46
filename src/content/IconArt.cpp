#include "content/IconArt.h"

#include <cmath>
#include <numbers>

#include "content/Board.h"
#include "content/DrawCanvas.h"

namespace ludo::content {
namespace {

using draw::P;
using draw::Rgba;

Rgba Team(std::string_view team) {
  return draw::FromColor(TeamColor(team));
}

// The board's centre seen from above: Green's triangle at the top, Yellow's on the right,
// Blue's at the bottom and Red's on the left, as the home columns reach it. Neighbouring
// triangles blend over one pixel along the diagonals so their edges stay smooth.
Rgba CentreColour(P p, P c, float pixel) {
  const float dx = p.x - c.x, dy = p.y - c.y;
  const Rgba vertical = dy < 0 ? Team("Green") : Team("Blue");
  const Rgba horizontal = dx < 0 ? Team("Red") : Team("Yellow");
  const float towardsVertical = (std::fabs(dy) - std::fabs(dx)) / std::numbers::sqrt2_v<float> / pixel;
  return draw::Mix(horizontal, vertical, std::clamp(0.5f + towardsVertical, 0.f, 1.f));
}

}  // namespace

quad::ImageData DrawAppIcon(int size) {
  draw::Canvas cv(size, size);
  const float s = float(size) / 256;  // drawn on a 256-unit grid
  const P c{size * 0.5f, size * 0.5f};
  const float tile = 118 * s, corner = 46 * s, rim = std::max(6 * s, 1.f);

  // The tile: a dark rim like the board's frame, then the four triangles, lit from the top.
  cv.Fill([=](P p) { return draw::RoundBox(p, c, tile, tile, corner); }, Rgba{0.35f, 0.33f, 0.3f, 1});
  cv.Fill([=](P p) { return draw::RoundBox(p, c, tile - rim, tile - rim, corner - rim); },
          [=](P p) {
            const float light = 1.12f - 0.2f * (p.y / float(size));
            return draw::Shade(CentreColour(p, c, 1), light);
          });

  // The die, turned a little, with its shadow; five pips stay readable down to small sizes, where
  // the die stands straight so that its edges fall on whole pixels.
  const float half = 64 * s, radius = 20 * s;
  const float angle = size < 32 ? 0.f : -0.2f, cs = std::cos(angle), sn = std::sin(angle);
  cv.Fill(
      [=](P p) {
        return draw::RoundBox(p, {c.x + 5 * s, c.y + 9 * s}, half, half, radius, cs, sn);
      },
      Rgba{0, 0, 0, 0.35f}, std::max(8 * s, 1.f));
  cv.Fill([=](P p) { return draw::RoundBox(p, c, half, half, radius, cs, sn); }, Rgba{0.3f, 0.3f, 0.33f, 1});
  const float inner = half - std::max(4 * s, 1.f);
  cv.Fill([=](P p) { return draw::RoundBox(p, c, inner, inner, radius * 0.8f, cs, sn); },
          [=](P p) {
            const float t = std::clamp((p.y - (c.y - half)) / (2 * half), 0.f, 1.f);
            return draw::Mix(Rgba{1, 1, 1, 1}, Rgba{0.86f, 0.87f, 0.9f, 1}, t);
          });
  const float pip = 12 * s, step = 32 * s;
  for (P o : {P{-1, -1}, P{1, -1}, P{0, 0}, P{-1, 1}, P{1, 1}}) {
    const float ox = o.x * step, oy = o.y * step;
    const P at{c.x + cs * ox - sn * oy, c.y + sn * ox + cs * oy};
    cv.Fill([=](P p) { return draw::Circle(p, at, pip); }, Rgba{0.13f, 0.14f, 0.17f, 1}, 1, at, pip + 1);
  }
  return cv.Finish();
}

}  // namespace ludo::content
