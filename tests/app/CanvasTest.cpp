#include <gtest/gtest.h>

#include "engine/sdl/Canvas.h"

namespace quad::engine {
namespace {

TEST(CanvasMapping, CameraCentredYUpShowingTwiceTheOrthographicSize) {
  CanvasMapping mapping(9.6f);  // 19.2 units over 1920 pixels
  EXPECT_FLOAT_EQ(mapping.PixelsPerUnit(), 100.0f);

  CanvasRect r = mapping.ToCanvas(Rect{{0, 0}, {2, 4}});
  EXPECT_FLOAT_EQ(r.x, 440);
  EXPECT_FLOAT_EQ(r.y, 760);
  EXPECT_FLOAT_EQ(r.w, 200);
  EXPECT_FLOAT_EQ(r.h, 400);

  // Up in the world is up on the canvas: a box above the origin has a smaller canvas y.
  CanvasRect topLeft = mapping.ToCanvas(Rect{{-5.4f + 0.5f, 9.6f - 0.5f}, {1, 1}});
  EXPECT_NEAR(topLeft.x, 0, 1e-3);
  EXPECT_NEAR(topLeft.y, 0, 1e-3);
}

TEST(CanvasMapping, ClicksMapBackToTheWorld) {
  for (float size : {9.6f, 5.0f, 12.0f}) {
    CanvasMapping mapping(size);
    Vec2 corner = mapping.ToWorld(0, 0);
    EXPECT_NEAR(corner.y, size, 1e-4) << size;
    EXPECT_NEAR(corner.x, -size * kCanvasWidth / kCanvasHeight, 1e-4) << size;
    Vec2 centre = mapping.ToWorld(kCanvasWidth / 2.0f, kCanvasHeight / 2.0f);
    EXPECT_NEAR(centre.x, 0, 1e-5);
    EXPECT_NEAR(centre.y, 0, 1e-5);
    // A point drawn at a world position is clicked at that position.
    CanvasRect p = mapping.ToCanvas(Rect{{1.25f, -3.5f}, {0, 0}});
    Vec2 back = mapping.ToWorld(p.x, p.y);
    EXPECT_NEAR(back.x, 1.25f, 1e-4);
    EXPECT_NEAR(back.y, -3.5f, 1e-4);
  }
}

TEST(CanvasMapping, NonPositiveSizeFallsBackInsteadOfDividingByZero) {
  EXPECT_FLOAT_EQ(CanvasMapping(0).PixelsPerUnit(), 100.0f);
  EXPECT_FLOAT_EQ(CanvasMapping(-1).PixelsPerUnit(), 100.0f);
}

}  // namespace
}  // namespace quad::engine
