// Where things land on the screen: the one place for the arithmetic between the two layers and
// window pixels, used by drawing, the hit test and the event log.
//
// The screen is W x H pixels, x right, y down from the top-left corner. The world is seen through
// the main camera: centred on the world origin, y up, 2 * orthographicSize units of height, the
// width from the screen's aspect. The screen layer counts in units of LayerScale() pixels (100
// pixels of a 1080x1920 reference screen), y up, from an anchor point (anchor.x * W, anchor.y * H
// from the bottom-left corner).
#pragma once

#include <optional>

#include "platform/Types.h"

namespace quad::engine {

inline constexpr int kReferenceWidth = 1080;
inline constexpr int kReferenceHeight = 1920;

// A box in window pixels: left, top, width, height.
struct PixelRect {
  float x = 0;
  float y = 0;
  float w = 0;
  float h = 0;
  Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

// The layer a point or box is in: the world (no anchor) or the screen layer at an anchor.
using Layer = std::optional<Vec2>;

class ScreenMapping {
 public:
  // A screen of no pixels counts as one pixel, a camera of no size as the game's usual 9.6.
  ScreenMapping(int width, int height, float orthographicSize);

  // Screen-layer pixels per unit for a screen of w x h pixels.
  static float LayerScale(float w, float h);

  int Width() const { return width_; }
  int Height() const { return height_; }
  float WorldPixelsPerUnit() const { return worldScale_; }
  float LayerPixelsPerUnit() const { return layerScale_; }
  float PixelsPerUnit(const Layer& layer) const { return layer ? layerScale_ : worldScale_; }

  // Inline: the hit test maps every click area it tries.
  Vec2 ToPixels(Vec2 p, const Layer& layer) const {
    const Vec2 o = Origin(layer);
    const float s = PixelsPerUnit(layer);
    return {o.x + p.x * s, o.y - p.y * s};
  }
  PixelRect ToPixels(const Rect& r, const Layer& layer) const {
    const Vec2 topLeft = ToPixels(Vec2{r.Left(), r.Top()}, layer);
    const float s = PixelsPerUnit(layer);
    return {topLeft.x, topLeft.y, r.size.x * s, r.size.y * s};
  }
  // Whether ToPixels(r, layer) contains the pixel, worked out across first (the layer's origin
  // too, one axis at a time): the hit test asks it of every area it tries, and most of those it
  // misses lie off to one side.
  bool Covers(const Rect& r, const Layer& layer, Vec2 pixel) const {
    const float s = PixelsPerUnit(layer);
    const float x = (layer ? layer->x * wide_ : worldOrigin_.x) + r.Left() * s;
    if (!(pixel.x >= x && pixel.x <= x + r.size.x * s)) return false;
    const float y = (layer ? high_ - layer->y * high_ : worldOrigin_.y) - r.Top() * s;
    return pixel.y >= y && pixel.y <= y + r.size.y * s;
  }
  Vec2 FromPixels(Vec2 pixel, const Layer& layer) const;

 private:
  // The layer's (0, 0) in pixels.
  Vec2 Origin(const Layer& layer) const {
    if (!layer) return worldOrigin_;
    return {layer->x * wide_, high_ - layer->y * high_};
  }

  int width_;
  int height_;
  float wide_ = float(width_);  // the same as floats, for the arithmetic of every box placed
  float high_ = float(height_);
  Vec2 worldOrigin_{wide_ * 0.5f, high_ * 0.5f};  // the screen's centre
  float worldScale_;
  float layerScale_;
};

}  // namespace quad::engine
