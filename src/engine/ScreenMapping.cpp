#include "engine/ScreenMapping.h"

#include <algorithm>

namespace quad::engine {

ScreenMapping::ScreenMapping(int width, int height, float orthographicSize)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      worldScale_(float(height_) / (2.0f * (orthographicSize > 0 ? orthographicSize : 9.6f))),
      layerScale_(LayerScale(float(width_), float(height_))) {}

float ScreenMapping::LayerScale(float w, float h) {
  // Fits the reference screen in either orientation: the shorter side against 1080, the longer
  // against 1920, whichever is tighter.
  return 100.0f * std::min(std::min(w, h) / float(kReferenceWidth), std::max(w, h) / float(kReferenceHeight));
}

Vec2 ScreenMapping::FromPixels(Vec2 pixel, const Layer& layer) const {
  const Vec2 o = Origin(layer);
  const float s = PixelsPerUnit(layer);
  return {(pixel.x - o.x) / s, (o.y - pixel.y) / s};
}

}  // namespace quad::engine
