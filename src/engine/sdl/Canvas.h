// The logical canvas the game is drawn on: 1080x1920, portrait, letterboxed into any window.
//
// The camera is centred on the world origin, y up, and shows 2 * orthographicSize world units of
// height; the width follows from the canvas's aspect. Pure arithmetic, no SDL.
#pragma once

#include "platform/Types.h"

namespace quad::engine {

inline constexpr int kCanvasWidth = 1080;
inline constexpr int kCanvasHeight = 1920;

struct CanvasRect {
  float x = 0;  // left, canvas pixels (y grows downwards)
  float y = 0;  // top
  float w = 0;
  float h = 0;
};

class CanvasMapping {
 public:
  explicit CanvasMapping(float orthographicSize);

  float PixelsPerUnit() const { return pixelsPerUnit_; }
  CanvasRect ToCanvas(const Rect& world) const;
  Vec2 ToWorld(float canvasX, float canvasY) const;

 private:
  float pixelsPerUnit_;
};

}  // namespace quad::engine
