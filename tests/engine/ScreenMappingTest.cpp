// Where a world object and a screen-layer object land in window pixels, for phone and desktop
// shapes in both orientations.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ScreenMapping.h"

namespace quad::engine {
namespace {

void ExpectRect(const PixelRect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 0.01f);
  EXPECT_NEAR(r.y, y, 0.01f);
  EXPECT_NEAR(r.w, w, 0.01f);
  EXPECT_NEAR(r.h, h, 0.01f);
}

struct Case {
  int width, height;
  float layerScale;      // pixels per screen unit
  PixelRect world;       // a 1 x 1 world box at (2, -3), camera size 8
  PixelRect topRight;    // a 2 x 1 screen box at (-1, -0.5) from the top-right corner
  PixelRect bottomLeft;  // a 1 x 1 screen box at (0.5, 0.5) from the bottom-left corner
};

TEST(ScreenMapping, WorldThroughTheCameraAndTheScreenLayerFromItsAnchors) {
  const Case cases[] = {
      {1080, 1920, 100, {720, 1260, 120, 120}, {880, 0, 200, 100}, {0, 1820, 100, 100}},
      {1080, 2400, 100, {765, 1575, 150, 150}, {880, 0, 200, 100}, {0, 2300, 100, 100}},
      {1440, 1920, 100, {900, 1260, 120, 120}, {1240, 0, 200, 100}, {0, 1820, 100, 100}},
      {1920, 1080, 100, {1061.25f, 708.75f, 67.5f, 67.5f}, {1720, 0, 200, 100}, {0, 980, 100, 100}},
      {540, 960, 50, {360, 630, 60, 60}, {440, 0, 100, 50}, {0, 910, 50, 50}},
      {720,
       1600,
       66.667f,
       {510, 1050, 100, 100},
       {586.667f, 0, 133.333f, 66.667f},
       {0, 1533.333f, 66.667f, 66.667f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const ScreenMapping screen(c.width, c.height, 8);
    EXPECT_NEAR(screen.LayerPixelsPerUnit(), c.layerScale, 0.01f);
    const auto w = c.world, tr = c.topRight, bl = c.bottomLeft;
    ExpectRect(screen.ToPixels(Rect{{2, -3}, {1, 1}}, std::nullopt), w.x, w.y, w.w, w.h);
    ExpectRect(screen.ToPixels(Rect{{-1, -0.5f}, {2, 1}}, Vec2{1, 1}), tr.x, tr.y, tr.w, tr.h);
    ExpectRect(screen.ToPixels(Rect{{0.5f, 0.5f}, {1, 1}}, Vec2{0, 0}), bl.x, bl.y, bl.w, bl.h);
    // A pixel goes back to the point drawn there, in either layer.
    for (const Layer& layer : {Layer{}, Layer{Vec2{1, 1}}, Layer{Vec2{0.5f, 0}}}) {
      const Vec2 back = screen.FromPixels(screen.ToPixels(Vec2{1.25f, -3.5f}, layer), layer);
      EXPECT_NEAR(back.x, 1.25f, 1e-4f);
      EXPECT_NEAR(back.y, -3.5f, 1e-4f);
    }
  }
}

// The hit test's question, answered axis by axis, must agree with the box as placed, edges
// included, to the last bit.
TEST(ScreenMapping, CoversAgreesWithThePlacedBoxAtItsEdges) {
  const ScreenMapping screen(720, 1600, 8);
  const Rect boxes[] = {{{2, -3}, {1, 1}}, {{-1, -0.5f}, {2, 1}}, {{0.3f, 0.7f}, {0.1f, 2.9f}}};
  for (const Layer& layer : {Layer{}, Layer{Vec2{1, 1}}, Layer{Vec2{0.5f, 0}}}) {
    for (const Rect& box : boxes) {
      const PixelRect p = screen.ToPixels(box, layer);
      const float xs[] = {p.x, p.x + p.w, p.Center().x};
      const float ys[] = {p.y, p.y + p.h, p.Center().y};
      for (float x : xs)
        for (float y : ys)
          for (float dx : {-1.0f, 0.0f, 1.0f})
            for (float dy : {-1.0f, 0.0f, 1.0f}) {
              const Vec2 at{std::nextafter(x, x + dx), std::nextafter(y, y + dy)};
              EXPECT_EQ(screen.Covers(box, layer, at), p.Contains(at)) << at.x << ", " << at.y;
            }
    }
  }
}

TEST(ScreenMapping, EmptyScreenOrCameraFallsBackInsteadOfDividingByZero) {
  const ScreenMapping none(0, 0, 0);
  EXPECT_EQ(none.Width(), 1);
  EXPECT_EQ(none.Height(), 1);
  EXPECT_FLOAT_EQ(none.WorldPixelsPerUnit(), 1 / 19.2f);
  EXPECT_GT(none.LayerPixelsPerUnit(), 0);
  EXPECT_FLOAT_EQ(ScreenMapping(1080, 1920, -1).WorldPixelsPerUnit(), 100);
}

}  // namespace
}  // namespace quad::engine
