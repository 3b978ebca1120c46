// A tiny software painter for the game's sprites: shapes given as signed distance functions
// (negative inside, in pixels), filled with coverage taken from the distance, which gives
// smooth edges at a fraction of the cost of supersampling.
#pragma once

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "platform/Types.h"

namespace ludo::content::draw {

struct P {
  float x = 0;
  float y = 0;
};

struct Rgba {
  float r = 1, g = 1, b = 1, a = 1;
};

inline Rgba FromColor(quad::Color c, float alpha = 1) {
  return {c.r, c.g, c.b, c.a * alpha};
}
inline Rgba Mix(Rgba a, Rgba b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
inline Rgba Shade(Rgba c, float factor) {  // < 1 darker, > 1 towards white
  if (factor <= 1) return {c.r * factor, c.g * factor, c.b * factor, c.a};
  return Mix(c, {1, 1, 1, c.a}, std::min(factor - 1, 1.f));
}

inline constexpr Rgba kWhite{1, 1, 1, 1};
inline constexpr Rgba kInk{0.13f, 0.14f, 0.17f, 1};  // outlines and dark marks

// A fill colour by height: `top` at y0, `bottom` at y1 and beyond, mixed in between.
inline auto VerticalGradient(Rgba top, Rgba bottom, float y0, float y1) {
  return [=](P p) { return Mix(top, bottom, std::clamp((p.y - y0) / (y1 - y0), 0.f, 1.f)); };
}

// ---- Distance functions -------------------------------------------------------------------
inline float Length(float x, float y) {
  return std::sqrt(x * x + y * y);
}
inline float Circle(P p, P c, float r) {
  return Length(p.x - c.x, p.y - c.y) - r;
}

// A box of half size (hx, hy) with corner radius r, turned about its centre by the angle whose
// cosine and sine are given.
inline float RoundBox(P p, P c, float hx, float hy, float r, float cs = 1, float sn = 0) {
  const float dx = p.x - c.x, dy = p.y - c.y;
  const float x = cs * dx + sn * dy, y = -sn * dx + cs * dy;
  const float qx = std::fabs(x) - hx + r, qy = std::fabs(y) - hy + r;
  return Length(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - r;
}

float Polygon(P p, std::span<const P> v);  // exact distance to a simple polygon

// Regular star (points > 0 inner radius ratio) or polygon (inner == 1) vertices about c.
std::vector<P> StarPoints(P c, float outer, float innerRatio, int points, float angle);
std::vector<P> RegularPolygon(P c, float radius, int sides, float angle);

// ---- The canvas ---------------------------------------------------------------------------
// A canvas may hold only a band of its picture's rows: painting then reaches those rows alone, so
// that a big picture can be painted a band at a time into its image, in a fraction of the memory
// (four floats a pixel) and with the same bytes as at once.
class Canvas {
 public:
  Canvas(int width, int height) : Canvas(width, height, 0, height) {}
  // Rows [top, top + rows) of a width x height picture, the part within the picture.
  Canvas(int width, int height, int top, int rows)
      : w_(width),
        h_(height),
        top_(std::clamp(top, 0, height)),
        end_(std::clamp(top + rows, top_, height)),
        px_(std::size_t(width) * std::size_t(end_ - top_) * 4, 0.f) {}
  int Width() const { return w_; }
  int Height() const { return h_; }
  int Top() const { return top_; }  // the first row held
  int Rows() const { return end_ - top_; }

  // Paints colour(p) over every pixel of the shape; `soft` widens the edge (a blur in pixels).
  // `reach` bounds the work: the shape lies within reach of the centre (x, y); 0 = everywhere.
  template <class Sdf, class Colour>
  void Fill(Sdf&& sdf, Colour&& colour, float soft = 1, P centre = {}, float reach = 0) {
    int x0 = 0, y0 = top_, x1 = w_, y1 = end_;
    if (reach > 0) {
      x0 = std::max(0, int(std::floor(centre.x - reach - soft)));
      y0 = std::max(top_, int(std::floor(centre.y - reach - soft)));
      x1 = std::min(w_, int(std::ceil(centre.x + reach + soft)) + 1);
      y1 = std::min(end_, int(std::ceil(centre.y + reach + soft)) + 1);
    }
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const P p{x + 0.5f, y + 0.5f};
        const float coverage = std::clamp(0.5f - sdf(p) / soft, 0.f, 1.f);
        if (coverage > 0) Blend(x, y, colour(p), coverage);
      }
  }
  template <class Sdf>
  void Fill(Sdf&& sdf, Rgba colour, float soft = 1, P centre = {}, float reach = 0) {
    Fill(
        std::forward<Sdf>(sdf), [colour](P) { return colour; }, soft, centre, reach);
  }

  // Paints another canvas (the rows it holds) over this one with its top-left corner at (x, y).
  void Draw(const Canvas& other, int x, int y);

  quad::ImageData Finish() const;  // a whole picture's canvas
  // Writes the rows this canvas holds into `image`, which is Width() x Height().
  void FinishInto(quad::ImageData& image) const;

 private:
  void Blend(int x, int y, Rgba c, float coverage) {
    float* d = &px_[(std::size_t(y - top_) * w_ + x) * 4];
    const float a = c.a * coverage;  // stored premultiplied
    d[0] = c.r * a + d[0] * (1 - a);
    d[1] = c.g * a + d[1] * (1 - a);
    d[2] = c.b * a + d[2] * (1 - a);
    d[3] = a + d[3] * (1 - a);
  }

  int w_;
  int h_;
  int top_;  // the rows held: [top_, end_)
  int end_;
  std::vector<float> px_;
};

}  // namespace ludo::content::draw
