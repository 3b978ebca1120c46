/*
 * Works out polygon distances and outline points for shapes, lays one canvas over another and
 * turns float pixels into bytes. Colours stay premultiplied by alpha until FinishInto divides it
 * out. A canvas stores just rows [top_, end_), so pixel indices subtract top_.
 */
#include "content/DrawCanvas.h"

#include <numbers>

namespace ludo::content::draw {

// Tracks the squared distance to the nearest edge and takes one root at the end. Needs at least
// one vertex, and neighbouring vertices must differ, or the edge division is 0 / 0.
float Polygon(P p, std::span<const P> v) {
  const std::size_t n = v.size();
  float best = (p.x - v[0].x) * (p.x - v[0].x) + (p.y - v[0].y) * (p.y - v[0].y);
  float sign = 1;
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    const float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
    const float wx = p.x - v[i].x, wy = p.y - v[i].y;
    const float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.f, 1.f);
    const float bx = wx - ex * t, by = wy - ey * t;
    best = std::min(best, bx * bx + by * by);
    const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = ex * wy> ey * wx;
    // Each edge crossed level with p flips the sign; the half-open height test counts a shared
    // vertex once.
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
  }
  return sign * std::sqrt(best);
}

// At angle 0 the first vertex is straight up, as y grows downwards; 5 points give 10 vertices 36
// degrees apart, alternating outer and inner.
std::vector<P> StarPoints(P c, float outer, float innerRatio, int points, float angle) {
  std::vector<P> v;
  for (int i = 0; i < points * 2; ++i) {
    const float r = i % 2 ? outer * innerRatio : outer;
    const float a = angle + float(i) * std::numbers::pi_v<float> / float(points);
    v.push_back({c.x + r * std::sin(a), c.y - r * std::cos(a)});
  }
  return v;
}

std::vector<P> RegularPolygon(P c, float radius, int sides, float angle) {
  std::vector<P> v;
  for (int i = 0; i < sides; ++i) {
    const float a = angle + float(i) * 2 * std::numbers::pi_v<float> / float(sides);
    v.push_back({c.x + radius * std::sin(a), c.y - radius * std::cos(a)});
  }
  return v;
}

void Canvas::Draw(const Canvas& other, int x, int y) {
  for (int j = other.top_; j < other.end_; ++j) {
    const int ty = y + j;
    if (ty < top_ || ty >= end_) continue;
    for (int i = 0; i < other.w_; ++i) {
      const int tx = x + i;
      if (tx < 0 || tx >= w_) continue;
      const float* s = &other.px_[(std::size_t(j - other.top_) * other.w_ + i) * 4];
      float* d = &px_[(std::size_t(ty - top_) * w_ + tx) * 4];
      const float keep = 1 - s[3];  // both premultiplied
      for (int k = 0; k < 4; ++k) d[k] = s[k] + d[k] * keep;
    }
  }
}

quad::ImageData Canvas::Finish() const {
  quad::ImageData image;
  image.width = w_;
  image.height = h_;
  image.rgba.resize(std::size_t(w_) * h_ * 4);
  FinishInto(image);
  return image;
}

// The caller sizes image.rgba for the whole picture beforehand; rows outside this band are left
// untouched.
void Canvas::FinishInto(quad::ImageData& image) const {
  std::uint8_t* out = image.rgba.data() + std::size_t(top_) * w_ * 4;
  for (std::size_t i = 0; i < px_.size(); i += 4) {
    const float a = px_[i + 3];
    // Stored red 0.25 at alpha 0.5 becomes 0.5, written as 128; alpha 0 yields zeros instead of
    // dividing by zero.
    const float inv = a > 0 ? 1 / a : 0;
    for (int k = 0; k < 3; ++k)
      out[i + k] = std::uint8_t(std::clamp(px_[i + k] * inv, 0.f, 1.f) * 255 + 0.5f);
    out[i + 3] = std::uint8_t(std::clamp(a, 0.f, 1.f) * 255 + 0.5f);
  }
}

}  // namespace ludo::content::draw
