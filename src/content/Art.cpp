// The match's sprites, painted in code. Pieces carry a mark besides their colour (Blue a ring,
// Red a triangle, Green a square, Yellow a star) so that players who cannot tell the colours
// apart can still tell the teams apart; team home squares carry the same marks.
#include "content/Art.h"

#include <array>
#include <numbers>
#include <string>

#include "content/Board.h"
#include "content/DrawArt.h"
#include "content/DrawCanvas.h"
#include "platform/Engine.h"

namespace ludo::content {
namespace {

using draw::Canvas;
using draw::P;
using draw::Rgba;

constexpr float kPi = std::numbers::pi_v<float>;
using draw::kInk;
using draw::kWhite;

Rgba Team(int t) {
  return draw::FromColor(TeamColor(kTeams[t]));
}

// The team's mark, centred on c, about `size` pixels across.
void Mark(Canvas& cv, int team, P c, float size, Rgba colour) {
  const float r = size * 0.5f;
  switch (team) {
    case 0:  // Blue: a ring
      cv.Fill([=](P p) { return std::fabs(draw::Circle(p, c, r * 0.72f)) - r * 0.24f; }, colour, 1, c, r);
      break;
    case 1: {  // Red: a triangle, point up
      const auto v = draw::RegularPolygon({c.x, c.y + r * 0.12f}, r * 1.05f, 3, 0);
      cv.Fill([&](P p) { return draw::Polygon(p, v); }, colour, 1, c, r * 1.2f);
      break;
    }
    case 2:  // Green: a square
      cv.Fill([=](P p) { return draw::RoundBox(p, c, r * 0.72f, r * 0.72f, r * 0.12f); }, colour, 1, c, r);
      break;
    default: {  // Yellow: a five-pointed star
      const auto v = draw::StarPoints({c.x, c.y + r * 0.08f}, r * 1.1f, 0.45f, 5, 0);
      cv.Fill([&](P p) { return draw::Polygon(p, v); }, colour, 1, c, r * 1.2f);
    }
  }
}

// A vertical gradient from `top` to `bottom` over [y0, y1].

// A rounded box with a border, in one pass: the fill inset by `border`, the border colour around it.
template <class Fill>
void Framed(Canvas& cv, P c, float hx, float hy, float radius, float border, Rgba edge, Fill&& fill) {
  const float reach = std::max(hx, hy) + 1;
  const float ix = hx - border, iy = hy - border, ir = std::max(radius - border, 0.f);
  auto colour = [&](P p) {
    const float inside = std::clamp(0.5f - draw::RoundBox(p, c, ix, iy, ir), 0.f, 1.f);
    if (inside >= 1) return fill(p);
    return inside <= 0 ? edge : draw::Mix(edge, fill(p), inside);
  };
  cv.Fill([=](P p) { return draw::RoundBox(p, c, hx, hy, radius); }, colour, 1, c, reach);
}

// A fill colour that is the same everywhere.
auto Solid(Rgba colour) {
  return [colour](P) { return colour; };
}

quad::ImageData Piece(int t) {
  Canvas cv(96, 96);
  const P c{48, 45};
  const Rgba body = Team(t);
  cv.Fill([](P p) { return draw::Circle(p, {48, 53}, 36); }, Rgba{0, 0, 0, 0.35f}, 8);  // shadow
  cv.Fill([=](P p) { return draw::Circle(p, c, 40); }, draw::Shade(body, 0.55f), 1, c, 41);
  cv.Fill([=](P p) { return draw::Circle(p, c, 36.5f); },
          draw::VerticalGradient(draw::Shade(body, 1.35f), draw::Shade(body, 0.85f), 8, 82), 1, c, 38);
  cv.Fill([=](P p) { return draw::Circle(p, c, 22); }, kWhite, 1, c, 23);
  Mark(cv, t, c, 26, draw::Shade(body, 0.6f));
  cv.Fill([](P p) { return draw::Circle(p, {34, 28}, 7); }, Rgba{1, 1, 1, 0.45f}, 6);  // gloss
  return cv.Finish();
}

// A framed box filling its image, lit from the top: in a team's colour, or plain.
struct BoxLook {
  float radius, border;
  Rgba plainFill, plainEdge;
  float top, bottom;  // shades of the fill at the top and the bottom edge
};

quad::ImageData FramedBox(int w, int h, const BoxLook& look, const Rgba* team) {
  Canvas cv(w, h);
  const Rgba fill = team ? *team : look.plainFill;
  const Rgba edge = team ? draw::Shade(*team, 0.6f) : look.plainEdge;
  const float hw = w * 0.5f, hh = h * 0.5f;
  Framed(cv, {hw, hh}, hw - 1, hh - 1, look.radius, look.border, edge,
         draw::VerticalGradient(draw::Shade(fill, look.top), draw::Shade(fill, look.bottom), 0, float(h)));
  return cv.Finish();
}

quad::ImageData Square(const Rgba* team) {
  return FramedBox(64, 64, {7, 3, {0.99f, 0.99f, 0.98f, 1}, {0.62f, 0.63f, 0.66f, 1}, 1.06f, 0.96f}, team);
}

quad::ImageData SafeStar() {
  Canvas cv(64, 64);
  const auto v = draw::StarPoints({32, 33.5f}, 25, 0.45f, 5, 0);
  cv.Fill([&](P p) { return draw::Polygon(p, v) - 2.5f; }, Rgba{0.25f, 0.26f, 0.3f, 0.85f});
  cv.Fill([&](P p) { return draw::Polygon(p, v); },
          draw::VerticalGradient({1, 1, 1, 1}, {0.82f, 0.84f, 0.88f, 1}, 8, 56));
  return cv.Finish();
}

quad::ImageData Home(int t) {
  Canvas cv(64, 64);
  const Rgba team = Team(t);
  Framed(cv, {32, 32}, 31, 31, 9, 3, draw::Shade(team, 0.6f),
         draw::VerticalGradient(draw::Shade(team, 1.2f), team, 0, 64));
  cv.Fill([](P p) { return draw::Circle(p, {32, 32}, 19); }, kWhite, 1, {32, 32}, 20);
  Mark(cv, t, {32, 32}, 22, draw::Shade(team, 0.6f));
  return cv.Finish();
}

// A team's 6x6 yard, `size` pixels across, its top-left corner at `at`.
void PaintYard(Canvas& cv, int t, P at, float size) {
  const Rgba team = Team(t);
  const float h = size * 0.5f;
  const P c{at.x + h, at.y + h};
  Framed(cv, c, h - 1, h - 1, size * 0.07f, size * 0.035f, draw::Shade(team, 0.6f), Solid(team));
  Framed(cv, c, h * 0.74f, h * 0.74f, size * 0.06f, size * 0.012f, draw::Shade(team, 0.7f), Solid(kWhite));
  const float d = size * 1.2f / 6.f;  // the spots of the yard, as the board places them
  for (P o : {P{-d, -d}, P{d, -d}, P{-d, d}, P{d, d}}) {
    const P s{c.x + o.x, c.y + o.y};
    cv.Fill([=](P p) { return draw::Circle(p, s, size * 0.095f); }, draw::Shade(team, 0.75f), 1, s,
            size * 0.1f);
    cv.Fill([=](P p) { return draw::Circle(p, s, size * 0.08f); }, draw::Mix(team, kWhite, 0.65f), 1, s,
            size * 0.1f);
  }
}

// The yard's picture, or the band of its rows from `top` on.
Canvas YardCanvas(int t, int top = 0, int rows = 240) {
  Canvas cv(240, 240, top, rows);
  PaintYard(cv, t, {0, 0}, 240);
  return cv;
}

// The whole board behind the squares: frame, the four yards and the centre's home triangles,
// painted a band of rows at a time (the whole board at once would take 5.8 MB of floats).
quad::ImageData BoardImage() {
  constexpr int cell = 40, size = 15 * cell, band = cell;
  quad::ImageData image{size, size, std::vector<std::uint8_t>(std::size_t(size) * size * 4)};
  constexpr float half = size / 2.f;
  // Image rows run top to bottom: Blue bottom-left, Red top-left, Green top-right, Yellow bottom-right.
  const int corners[4][2] = {{0, 9 * cell}, {0, 0}, {9 * cell, 0}, {9 * cell, 9 * cell}};
  // Home triangles: each points to the centre from the side its home column comes from.
  const float lo = 6 * cell, hi = 9 * cell, mid = half;
  const std::array<std::array<P, 3>, 4> tri = {{{{{lo, hi}, {hi, hi}, {mid, mid}}},
                                                {{{lo, lo}, {lo, hi}, {mid, mid}}},
                                                {{{hi, lo}, {lo, lo}, {mid, mid}}},
                                                {{{hi, hi}, {hi, lo}, {mid, mid}}}}};
  for (int top = 0; top < size; top += band) {
    Canvas cv(size, size, top, band);
    Framed(cv, {half, half}, half, half, 14, 5, Rgba{0.35f, 0.33f, 0.3f, 1},
           Solid(Rgba{0.96f, 0.95f, 0.91f, 1}));
    for (int t = 0; t < 4; ++t) {
      const int yardTop = top - corners[t][1];
      if (yardTop + band > 0 && yardTop < 240)
        cv.Draw(YardCanvas(t, yardTop, band), corners[t][0], corners[t][1]);
    }
    for (int t = 0; t < 4; ++t) {
      const auto& v = tri[t];
      cv.Fill([&](P p) { return draw::Polygon(p, v); }, Team(t), 1, {mid, mid}, 1.6f * cell);
    }
    cv.FinishInto(image);
  }
  return image;
}

constexpr int kPips[6][6][2] = {
    {{0, 0}},
    {{-1, -1}, {1, 1}},
    {{-1, -1}, {0, 0}, {1, 1}},
    {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}},
    {{-1, -1}, {1, -1}, {0, 0}, {-1, 1}, {1, 1}},
    {{-1, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {1, 1}},
};

// A die showing `face`, turned by `angle`; `blur` softens it for the rolling frames.
quad::ImageData Die(int face, float angle, float scale, float blur) {
  Canvas cv(96, 96);
  const P c{48, 48};
  const float h = 41 * scale;
  const float cs = std::cos(angle), sn = std::sin(angle);
  cv.Fill(
      [=](P p) {
        return draw::RoundBox(p, {c.x + 2, c.y + 4}, h, h, 13 * scale, cs, sn);
      },
      Rgba{0, 0, 0, 0.3f}, 6);
  cv.Fill([=](P p) { return draw::RoundBox(p, c, h, h, 13 * scale, cs, sn); }, Rgba{0.3f, 0.3f, 0.33f, 1},
          blur);
  cv.Fill([=](P p) { return draw::RoundBox(p, c, h - 3, h - 3, 10 * scale, cs, sn); },
          draw::VerticalGradient(kWhite, Rgba{0.88f, 0.89f, 0.92f, 1}, 8, 88), blur);
  for (int i = 0; i < face; ++i) {
    const float ox = kPips[face - 1][i][0] * 22.f * scale, oy = kPips[face - 1][i][1] * 22.f * scale;
    const P s{c.x + cs * ox - sn * oy, c.y + sn * ox + cs * oy};
    cv.Fill([=](P p) { return draw::Circle(p, s, 7.5f * scale); }, kInk, blur, s, 9 * scale);
  }
  return cv.Finish();
}

quad::ImageData Indicator() {
  Canvas cv(96, 96);
  const P c{48, 48};
  const Rgba gold{1, 0.84f, 0.2f, 1};
  cv.Fill([=](P p) { return std::fabs(draw::Circle(p, c, 36)) - 5; }, Rgba{1, 0.84f, 0.2f, 0.5f},
          12);  // glow
  cv.Fill([=](P p) { return std::fabs(draw::Circle(p, c, 36)) - 3.5f; }, gold);
  cv.Fill([=](P p) { return std::fabs(draw::Circle(p, c, 36)) - 1.2f; }, Rgba{1, 1, 0.85f, 1});
  return cv.Finish();
}

// The choice art's colour: a saturated magenta, far from every team's colour and from the white
// yards; dark outlines keep it apart from the red pieces too.
const Rgba kChoiceGlow{1, 0.12f, 0.78f, 1};
const Rgba kChoiceLight{1, 0.72f, 0.95f, 1};

// The ring over a piece a person may choose: a thick bright band between dark edges in a bright
// halo, hugging the piece's rim.
quad::ImageData ChoiceRing() {
  Canvas cv(96, 96);
  const P c{48, 48};
  auto ring = [=](float half) { return [=](P p) { return std::fabs(draw::Circle(p, c, 36)) - half; }; };
  cv.Fill(ring(9), Rgba{kChoiceGlow.r, kChoiceGlow.g, kChoiceGlow.b, 0.6f}, 8);  // halo
  cv.Fill(ring(7), kInk);
  cv.Fill(ring(4.8f), kChoiceGlow);
  cv.Fill(ring(1.6f), kChoiceLight);
  return cv.Finish();
}

// The marker above an offered piece: a bright arrow pointing down, thickly outlined in ink. It
// sits in the top of its picture so that its tip stays clear of the ring as the ring breathes.
quad::ImageData ChoiceMarker() {
  Canvas cv(64, 64);
  const std::vector<P> arrow = {{11, 7}, {53, 7}, {32, 41}};
  cv.Fill([&](P p) { return draw::Polygon(p, arrow) - 6; }, Rgba{0, 0, 0, 0.45f}, 5);  // shadow
  cv.Fill([&](P p) { return draw::Polygon(p, arrow) - 4.5f; }, kInk);
  cv.Fill([&](P p) { return draw::Polygon(p, arrow); },
          draw::VerticalGradient(kChoiceLight, kChoiceGlow, 7, 30));
  return cv.Finish();
}

// The badge that counts three or more pieces on a square.
quad::ImageData CountBadge() {
  Canvas cv(48, 48);
  cv.Fill([](P p) { return draw::Circle(p, {24, 24}, 22); }, kInk);
  cv.Fill([](P p) { return draw::Circle(p, {24, 24}, 19); }, kWhite);
  return cv.Finish();
}

quad::ImageData Panel(const Rgba* team) {
  return FramedBox(264, 90, {22, 4, {1, 1, 1, 0.94f}, {0.7f, 0.71f, 0.75f, 1}, 1.08f, 0.95f}, team);
}

quad::ImageData Button() {
  Canvas cv(240, 96);
  cv.Fill([](P p) { return draw::RoundBox(p, {120, 52}, 116, 42, 32); }, Rgba{0, 0, 0, 0.3f}, 5);
  Framed(cv, {120, 47}, 117, 44, 32, 4, Rgba{0.55f, 0.56f, 0.6f, 1},
         draw::VerticalGradient(kWhite, Rgba{0.84f, 0.85f, 0.88f, 1}, 4, 92));
  cv.Fill([](P p) { return draw::RoundBox(p, {120, 26}, 96, 12, 12); }, Rgba{1, 1, 1, 0.5f}, 4);  // gloss
  return cv.Finish();
}

// The settings toggles: a speaker for sound effects, notes for music; "off" is greyed and struck out.
quad::ImageData Icon(bool music, bool on) {
  Canvas cv(96, 96);
  const P c{48, 48};
  const Rgba disc = on ? Rgba{0.16f, 0.55f, 0.66f, 1} : Rgba{0.55f, 0.56f, 0.6f, 1};
  cv.Fill([=](P p) { return draw::Circle(p, c, 45); }, draw::Shade(disc, 0.6f));
  cv.Fill([=](P p) { return draw::Circle(p, c, 42); },
          draw::VerticalGradient(draw::Shade(disc, 1.25f), disc, 6, 90));
  if (music) {
    const std::vector<P> beam = {{43, 28}, {71, 21}, {71, 29}, {43, 36}};
    cv.Fill([](P p) { return draw::Circle(p, {36, 66}, 8.5f); }, kWhite);
    cv.Fill([](P p) { return draw::Circle(p, {64, 60}, 8.5f); }, kWhite);
    cv.Fill([](P p) { return draw::RoundBox(p, {42, 48}, 2.5f, 18, 1); }, kWhite);
    cv.Fill([](P p) { return draw::RoundBox(p, {70, 42}, 2.5f, 18, 1); }, kWhite);
    cv.Fill([&](P p) { return draw::Polygon(p, beam); }, kWhite);
  } else {
    const std::vector<P> speaker = {{24, 39}, {37, 39}, {53, 25}, {53, 71}, {37, 57}, {24, 57}};
    cv.Fill([&](P p) { return draw::Polygon(p, speaker) - 1; }, kWhite);
    if (on)
      for (float r : {12.f, 22.f})
        cv.Fill(
            [=](P p) {
              return std::max(std::fabs(draw::Circle(p, {52, 48}, r)) - 2.5f, 60 - p.x);
            },
            kWhite);
  }
  if (!on) {  // struck out
    const float k = std::cos(kPi / 4);
    cv.Fill([=](P p) { return draw::RoundBox(p, c, 34, 4.5f, 4, k, k) - 2; }, draw::Shade(disc, 0.6f));
    cv.Fill([=](P p) { return draw::RoundBox(p, c, 34, 4.5f, 4, k, k); }, kWhite);
  }
  return cv.Finish();
}

}  // namespace

std::vector<NamedPainter> MatchArtPainters() {
  std::vector<NamedPainter> art;
  art.push_back({"pixel", [] {
                   quad::ImageData pixel;
                   pixel.width = pixel.height = 1;
                   pixel.rgba = {255, 255, 255, 255};
                   return pixel;
                 }});
  art.push_back({"board", BoardImage});
  art.push_back({"square", [] { return Square(nullptr); }});
  art.push_back({"safe_star", SafeStar});
  art.push_back({"indicator", Indicator});
  art.push_back({"choice_ring", ChoiceRing});
  art.push_back({"choice_marker", ChoiceMarker});
  art.push_back({"count_badge", CountBadge});
  art.push_back({"panel", [] { return Panel(nullptr); }});
  art.push_back({"button", Button});
  for (int t = 0; t < 4; ++t) {
    const std::string team = kTeams[t];
    art.push_back({"piece_" + team, [t] { return Piece(t); }});
    art.push_back({"square_" + team, [t] {
                     const Rgba colour = Team(t);
                     return Square(&colour);
                   }});
    art.push_back({"home_" + team, [t] { return Home(t); }});
    art.push_back({"yard_" + team, [t] { return YardCanvas(t).Finish(); }});
    art.push_back({"panel_" + team, [t] {
                     const Rgba colour = Team(t);
                     return Panel(&colour);
                   }});
  }
  art.push_back({"icon_sfx_on", [] { return Icon(false, true); }});
  art.push_back({"icon_sfx_off", [] { return Icon(false, false); }});
  art.push_back({"icon_music_on", [] { return Icon(true, true); }});
  art.push_back({"icon_music_off", [] { return Icon(true, false); }});
  for (int face = 1; face <= 6; ++face) {
    art.push_back({"dice_" + std::to_string(face), [face] { return Die(face, 0, 1, 1); }});
    // Rolling frames: the die tumbling, a different face each time, a little blurred.
    art.push_back({"dice_roll_" + std::to_string(face), [face] {
                     const float angle = float(face) * 0.45f * kPi / 3;
                     return Die((face * 4) % 6 + 1, angle, 0.9f, 2.5f);
                   }});
  }
  return art;
}

std::vector<NamedImage> DrawMatchArt() {
  return PaintAll(MatchArtPainters());
}

void RegisterMatchArt() {
  if (quad::HasImage("dice_roll_6")) return;  // the last one listed: all are registered
  RegisterPainted(MatchArtPainters());
}

}  // namespace ludo::content
