// The camera fit: the container shown whole and as large as possible at any screen shape.
#include <gtest/gtest.h>

#include "screens/CameraSizeHandler.h"

namespace ludo {
namespace {

struct FitCase {
  float w, h, bx, by;
  float size;
};

TEST(CameraFit, SizesForTheScreenShapes) {
  const FitCase cases[] = {
      {1920, 1080, 10, 12, 6.0f},               // wider screen: the height fills it
      {1080, 1920, 10, 12, 8.8888889f},         // narrower: the width fills it (visible width exactly 10)
      {1200, 1440, 10, 12, 6.0f},               // equal shapes: either way gives the same size
      {1080, 2400, 10.5f, 10.5f, 11.6666667f},  // the board on a 9:20 phone
      {1440, 1920, 10.5f, 10.5f, 7.0f},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.w)) + "x" + std::to_string(int(c.h)));
    const float size = CameraSizeHandler::FitSize(c.w, c.h, c.bx, c.by);
    EXPECT_NEAR(size, c.size, 1e-4f);
    // The container lies inside the visible area and touches it on one axis.
    const float visibleH = 2 * size, visibleW = visibleH * c.w / c.h;
    EXPECT_LE(c.bx, visibleW + 1e-3f);
    EXPECT_LE(c.by, visibleH + 1e-3f);
    EXPECT_TRUE(std::abs(c.bx - visibleW) < 1e-3f || std::abs(c.by - visibleH) < 1e-3f);
  }
}

}  // namespace
}  // namespace ludo
