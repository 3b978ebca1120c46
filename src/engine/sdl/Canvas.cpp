#include "engine/sdl/Canvas.h"

namespace quad::engine {

CanvasMapping::CanvasMapping(float orthographicSize)
    // A zero or negative size would divide by zero below; fall back to the game's usual camera.
    : pixelsPerUnit_(kCanvasHeight / (2.0f * (orthographicSize > 0 ? orthographicSize : 9.6f))) {}

CanvasRect CanvasMapping::ToCanvas(const Rect& world) const {
  CanvasRect r;
  r.w = world.size.x * pixelsPerUnit_;
  r.h = world.size.y * pixelsPerUnit_;
  r.x = kCanvasWidth * 0.5f + world.Left() * pixelsPerUnit_;
  r.y = kCanvasHeight * 0.5f - world.Top() * pixelsPerUnit_;
  return r;
}

Vec2 CanvasMapping::ToWorld(float canvasX, float canvasY) const {
  return {(canvasX - kCanvasWidth * 0.5f) / pixelsPerUnit_,
          (kCanvasHeight * 0.5f - canvasY) / pixelsPerUnit_};
}

}  // namespace quad::engine
