// The SDL drawing path on the software renderer: where sprites and texts land on the screen,
// tints, drawing order, re-registered images, any screen shape and a missing font.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/sdl/SceneDrawer.h"
#include "engine/sdl/Screenshot.h"
#include "platform/Engine.h"

namespace quad::engine {
namespace {

using Pixel = std::array<int, 4>;

// Every pixel gets alpha 255, so any transparency in a test comes from the sprite's tint alone.
// Solid(2, 2, ...) gives 4 pixels, 16 bytes.
ImageData Solid(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  ImageData image{w, h, {}};
  for (int i = 0; i < w * h; ++i) image.rgba.insert(image.rgba.end(), {r, g, b, 255});
  return image;
}

// Pixels are stored row by row, four bytes each: in a picture 108 wide, (54, 96) starts at byte
// (96 * 108 + 54) * 4 = 41688. There is no bounds check, so x and y must lie inside the image.
Pixel At(const ImageData& image, int x, int y) {
  const std::uint8_t* p = &image.rgba[(std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 4];
  return {p[0], p[1], p[2], p[3]};
}

// The drawer's background as bytes. Adding 0.5 before the cut to int rounds to the nearest value
// instead of down.
Pixel BackgroundPixel() {
  Color c = SceneDrawer::Background();
  return {int(c.r * 255 + 0.5f), int(c.g * 255 + 0.5f), int(c.b * 255 + 0.5f), 255};
}

// A memory surface with a software renderer, for drawing several frames with one drawer.
struct SoftwareTarget {
  // RGBA32 puts the bytes in the order R, G, B, A on any machine, which At relies on. The renderer
  // draws into this surface, so the surface is declared first: members are destroyed in reverse
  // order, and the renderer goes before its target.
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface{
      SDL_CreateRGBSurfaceWithFormat(0, 108, 192, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface};
  std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer{
      SDL_CreateSoftwareRenderer(surface.get()), SDL_DestroyRenderer};
  Pixel At(int x, int y) const {
    // SDL may batch draw calls; without the flush the surface could still hold the pixels from
    // before them.
    SDL_RenderFlush(renderer.get());
    // Rows are stepped by pitch, which is in bytes and may be wider than 108 * 4.
    const auto* p = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }
};

// Compares red, green and blue only; alpha is left out. The tolerance absorbs rounding in scaling
// and blending.
void ExpectNear(const Pixel& actual, const Pixel& expected, int tolerance = 3) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << "channel " << i;
}

class DrawTest : public testing::Test {
 protected:
  DrawTest() : engine_(EngineConfig{.seed = 7}) {
    engine_.SetLogSink([this](std::string_view line) { log_.emplace_back(line); });
  }

  // Builds a one-scene list from `build` and runs its first frame.
  void Show(std::function<void()> build) {
    // The list must be set before Start, which looks the scene up by its name. A test may call
    // Show again on the same engine to replace the scene, as the label tests do.
    SetSceneList({{"Scene", std::move(build)}});
    engine_.Start("Scene");
    engine_.Frame(1.0 / 60);
  }

  // A tenth of the reference screen: 108x192 pixels, 10 pixels per world unit.
  ImageData Render(int w = 108, int h = 192) {
    // A failed render is recorded with its reason and the test goes on with an empty image:
    // ASSERT_TRUE cannot be used in a function that returns a value.
    std::string why;
    auto image = RenderToImage(engine_, w, h, &why);
    EXPECT_TRUE(image) << why;
    return image ? *image : ImageData{};
  }

  // Counts lines, not occurrences: a line that holds the piece twice adds one.
  int LogLinesWith(const std::string& piece) const {
    int n = 0;
    for (const auto& l : log_) n += l.find(piece) != std::string::npos;
    return n;
  }

  Engine engine_;
  std::vector<std::string> log_;
};

Object SpriteAt(const std::string& name, const char* image, Vec2 at, Vec2 size, Color tint, int order = 0) {
  Object o = CreateObject(name);
  o.SetPosition(at);
  o.AddSprite({.image = image, .size = size, .tint = tint, .order = order});
  return o;
}

// A world point (x, y) lands at pixel (54 + 10x, 96 - 10y), so the centre (-3, 6) is at (24, 36).
// The probes at 42 and 108 lie two pixels outside the red square's left and lower edges.
TEST_F(DrawTest, SpriteLandsAtItsWorldPlaceWithItsTint) {
  Show([] {
    RegisterImage("white", Solid(4, 4, 255, 255, 255));
    SpriteAt("Red", "white", {0, 0}, {2, 2}, {1, 0, 0, 1});            // pixels 44..64 x 86..106
    SpriteAt("HalfGreen", "white", {-3, 6}, {2, 2}, {0, 1, 0, 0.5f});  // pixels 14..34 x 26..46
  });
  ImageData image = Render();
  ExpectNear(At(image, 54, 96), {255, 0, 0, 255});
  ExpectNear(At(image, 45, 87), {255, 0, 0, 255});
  ExpectNear(At(image, 42, 96), BackgroundPixel());
  ExpectNear(At(image, 54, 108), BackgroundPixel());  // below it: y grows down on the screen
  Pixel bg = BackgroundPixel();
  // At alpha 0.5 each channel is the average of tint and background: red and blue halve, green
  // moves halfway to 255. Halving adds rounding, hence the wider tolerance.
  ExpectNear(At(image, 24, 36), {bg[0] / 2, (255 + bg[1]) / 2, bg[2] / 2, 255}, 4);
}

// The blue square covers columns 44..64 and the yellow one 34..74, so column 39 sees yellow alone.
// The unknown image has the highest order and covers both probes: a placeholder drawn for it would
// turn them red.
TEST_F(DrawTest, HigherOrderDrawsOnTopWhateverTheCreationOrder) {
  Show([] {
    RegisterImage("white", Solid(2, 2, 255, 255, 255));
    SpriteAt("Top", "white", {0, 0}, {2, 2}, {0, 0, 1, 1}, 5);
    SpriteAt("Bottom", "white", {0, 0}, {4, 4}, {1, 1, 0, 1}, 1);
    SpriteAt("UnknownImage", "no_such_image", {0, 0}, {6, 6}, {1, 0, 0, 1}, 9);  // drawn as nothing
  });
  ImageData image = Render();
  ExpectNear(At(image, 54, 96), {0, 0, 255, 255});
  ExpectNear(At(image, 54 - 15, 96), {255, 255, 0, 255});
}

// One drawer must serve both draws, since a new one would have no earlier texture to reuse. A
// drawer that kept its texture by name alone would still show red the second time.
TEST_F(DrawTest, ReRegisteredImageIsDrawnAnew) {
  Show([] {
    RegisterImage("swatch", Solid(2, 2, 255, 0, 0));
    SpriteAt("Swatch", "swatch", {0, 0}, {10, 10}, {1, 1, 1, 1});
  });
  SoftwareTarget target;
  ASSERT_TRUE(target.renderer);
  SceneDrawer drawer(target.renderer.get());
  drawer.Draw(engine_);
  ExpectNear(target.At(54, 96), {255, 0, 0, 255});
  RegisterImage("swatch", Solid(2, 2, 0, 0, 255));  // the same name, new pixels
  drawer.Draw(engine_);
  ExpectNear(target.At(54, 96), {0, 0, 255, 255});
}

TEST_F(DrawTest, EveryShapeIsAllScreenWithTheWorldCentredAndTheScreenLayerAtItsAnchors) {
  Show([] {
    RegisterImage("white", Solid(2, 2, 255, 255, 255));
    SpriteAt("Board", "white", {0, 0}, {4, 4}, {1, 1, 1, 1});  // world: 10 pixels a unit at 192 high
    Object corner = CreateObject("Corner");
    // An anchor y of 0 is the bottom edge, and the position is an offset from the anchor with y
    // up, so (-0.5, 0.5) brings the whole square just inside the corner.
    corner.SetScreenAnchor({1, 0});  // one unit square in the bottom-right corner
    corner.SetPosition(Vec2{-0.5f, 0.5f});
    corner.AddSprite({.image = "white", .size = {1, 1}, .tint = {1, 0, 0, 1}});
  });
  // 300x192: the layer's unit is 100 * min(192 / 1080, 300 / 1920) = 15.6 pixels.
  ImageData wide = Render(300, 192);
  // The board spans columns 130..170. The corner square is centred near (292, 184) with its left
  // edge at about 284, so column 280 is outside it.
  ExpectNear(At(wide, 150, 96), {255, 255, 255, 255});
  ExpectNear(At(wide, 172, 96), BackgroundPixel());  // the board is 40 pixels wide
  ExpectNear(At(wide, 2, 2), BackgroundPixel());     // no bars: the whole picture is the screen
  ExpectNear(At(wide, 292, 184), {255, 0, 0, 255});
  ExpectNear(At(wide, 280, 184), BackgroundPixel());
  // 108x400: the world keeps 10 pixels a unit per 192 rows, now 400 / 19.2; the unit is 10.
  ImageData tall = Render(108, 400);
  // Half the board is 2 * 20.8 = 41.7 rows, so 38 rows above the centre is inside and 45 is
  // outside. The corner square starts at column 98, which leaves 96 to the background.
  ExpectNear(At(tall, 54, 200), {255, 255, 255, 255});
  ExpectNear(At(tall, 54, 200 - 45), BackgroundPixel());  // 4 units of 20.8 pixels: 83 rows
  ExpectNear(At(tall, 54, 200 - 38), {255, 255, 255, 255});
  ExpectNear(At(tall, 103, 395), {255, 0, 0, 255});
  ExpectNear(At(tall, 96, 395), BackgroundPixel());
}

// Where the bright pixels of a white label lie: leftmost, rightmost and mean column.
struct Ink {
  // The start values let the first bright pixel set both edges. Without ink the count stays 0, so
  // check it before using the edges.
  int count = 0;
  int left = 1 << 20;
  int right = -1;
  double mean = -1;
};
// Reads the red channel only, so it suits white text on a darker background. Faint edge pixels at
// 200 or below are not counted, which can move an edge inwards slightly.
Ink InkOf(const ImageData& image) {
  Ink ink;
  double sum = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (At(image, x, y)[0] > 200) {
        sum += x;
        ++ink.count;
        ink.left = std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
      }
  if (ink.count) ink.mean = sum / ink.count;
  return ink;
}

// Left and right alignment leave only about 54 columns between the anchor and the picture's edge,
// so the width check asks for more than 40 and holds even where the label is cut off.
TEST_F(DrawTest, TextSitsOnItsPositionByItsAlignment) {
  for (auto align : {TextLabel::Align::Center, TextLabel::Align::Left, TextLabel::Align::Right}) {
    Show([align] {
      Object o = CreateObject("Label");
      o.SetPosition(Vec2{0, 2});  // column 54, row 76
      TextLabel label;
      label.text = "Quadrillo";
      label.height = 1.5f;
      label.color = {1, 1, 1, 1};
      label.align = align;
      o.AddText(label);
    });
    Ink ink = InkOf(Render());
    SCOPED_TRACE("align " + std::to_string(int(align)));
    ASSERT_GT(ink.count, 20);
    EXPECT_GT(ink.right - ink.left, 40) << "nine glyphs of 15 pixels";
    switch (align) {
      case TextLabel::Align::Center:
        EXPECT_NEAR((ink.left + ink.right) / 2.0, 54, 3);
        break;
      case TextLabel::Align::Left:
        EXPECT_NEAR(ink.left, 54, 3);
        break;
      case TextLabel::Align::Right:
        EXPECT_NEAR(ink.right, 54, 3);
        break;
    }
  }
  // The log gathers over all three rounds, so this also shows that no round reported a font
  // problem.
  EXPECT_EQ(LogLinesWith("font"), 0);
}

// The label's height stays 1 while the object's scale goes from 1 to 2. The lower bound on the
// first width makes sure there was text to compare.
TEST_F(DrawTest, TextGrowsWithItsObjectsScale) {
  int widths[2] = {};
  for (int i = 0; i < 2; ++i) {
    Show([i] {
      Object o = CreateObject("Label");
      o.SetScale({1.0f + float(i), 1.0f + float(i)});
      TextLabel label;
      label.text = "Ludo";
      label.height = 1.0f;
      label.color = {1, 1, 1, 1};
      o.AddText(label);
    });
    Ink ink = InkOf(Render());
    widths[i] = ink.right - ink.left;
  }
  EXPECT_GT(widths[0], 10);
  EXPECT_NEAR(widths[1], 2 * widths[0], 4);
}

// The drawer lives through all three frames because it has to remember its report: one made on
// each frame would give 3 lines.
TEST_F(DrawTest, MissingFontIsReportedOnceAndTextIsNotDrawn) {
  Show([] {
    Object o = CreateObject("Label");
    TextLabel label;
    label.text = "Quadrillo";
    label.height = 1.5f;
    label.color = {1, 1, 1, 1};
    o.AddText(label);
  });
  SoftwareTarget target;
  ASSERT_TRUE(target.renderer);
  SceneDrawer drawer(target.renderer.get(), "/nonexistent/regular.ttf", "/nonexistent/bold.ttf");
  for (int frame = 0; frame < 3; ++frame) {
    drawer.Draw(engine_);
    int bright = 0;
    for (int y = 0; y < 192; ++y)
      for (int x = 0; x < 108; ++x) bright += target.At(x, y)[0] > 200;
    EXPECT_EQ(bright, 0) << "frame " << frame;
  }
  EXPECT_EQ(LogLinesWith("cannot open font /nonexistent/regular.ttf"), 1);
}

}  // namespace
}  // namespace quad::engine
