// The screens at the shapes of real phones and tablets, portrait and landscape: nothing on the
// screen layer leaves the screen, and the layout follows the screen when it turns.
#include <string>

#include "engine/Engine.h"
#include "game/MatchFixture.h"
#include "platform/Engine.h"
#include "screens/OrientationLayout.h"
#include "screens/TransitionManager.h"

namespace ludo::test {
namespace {

struct Shape {
  int w, h;
};
constexpr Shape kShapes[] = {{1080, 1920}, {1080, 2400}, {1440, 1920}, {1920, 1080}};

std::string Describe(const quad::engine::DrawItem& d) {
  return d.kind == quad::engine::DrawItem::Kind::Text ? "text \"" + d.text->text + "\""
                                                      : "picture " + d.image;
}

class ScreenFit : public MatchFixture {
 protected:
  // Every picture and text drawn on the screen layer lies inside the screen; shades and covers,
  // made larger than any screen on purpose, are left out.
  void ExpectAllOnScreen(const std::string& where) {
    const quad::engine::Engine& engine = backend->GetEngine();
    const int w = quad::ScreenWidth(), h = quad::ScreenHeight();
    int checked = 0;
    for (const quad::engine::DrawItem& d : engine.CollectDrawList()) {
      if (!d.screenLayer) continue;
      const quad::engine::PixelRect& r = d.pixels;
      if (r.w >= float(w) && r.h >= float(h)) continue;
      ++checked;
      EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.w <= float(w) + 0.5f &&
                  r.y + r.h <= float(h) + 0.5f)
          << where << ": " << Describe(d) << " leaves the screen at (" << r.x << ", " << r.y << ") size "
          << r.w << "x" << r.h;
    }
    EXPECT_GT(checked, 3) << where;
  }

  void CheckEveryShape(const std::string& scene) {
    for (const Shape& shape : kShapes) {
      backend->SetScreenSize(shape.w, shape.h);
      backend->Step();
      ExpectAllOnScreen(scene + " at " + std::to_string(shape.w) + "x" + std::to_string(shape.h));
    }
  }
};

TEST_F(ScreenFit, HomeAndItsPanels) {
  backend->Start("HomeScreen");
  backend->Step();
  CheckEveryShape("home");
  ASSERT_TRUE(backend->Click("settingClicked"));
  CheckEveryShape("home settings");
}

TEST_F(ScreenFit, Selection) {
  backend->Start("GameSelection");
  backend->Step();
  CheckEveryShape("selection");
}

TEST_F(ScreenFit, MatchAndItsSettings) {
  StartMatch("Quick4PGame");
  CheckEveryShape("match");
  ASSERT_TRUE(backend->Click("settingBtn"));
  CheckEveryShape("match settings");
}

TEST_F(ScreenFit, VictoryWithTheRatingPopUp) {
  StartMatch("QuickAI2pGame");
  for (int i = 1; i <= 3; ++i) PlaceAtStep("Blue_Piece_" + std::to_string(i), 57);
  PlaceAtStep("Blue_Piece_4", 52);
  Throw(5);
  ASSERT_TRUE(RunUntil([] { return quad::ActiveSceneName() == "VictoryScreen"; }, 5));
  ASSERT_TRUE(RunUntil(TransitionManager::SceneClickable, 1));
  ASSERT_TRUE(RunUntil([] { return quad::Find("RateUsPopUp").ActiveInHierarchy(); }, 10));
  CheckEveryShape("victory");
}

// A control takes its portrait or landscape placement when the layout starts and again when the
// screen turns; a scaled placement shrinks the control's tree as one and turning back restores it.
TEST_F(ScreenFit, TheLayoutPlacesItsControlsForTheScreenAndFollowsATurn) {
  backend->SetScreenSize(1080, 1920);
  backend->Start("GameSelection");
  backend->Step();
  quad::Object panel = quad::CreateObject("Panel");
  panel.SetScreenAnchor({0.5f, 0.5f});
  panel.AddSprite({.size = {4, 2}});
  quad::Object child = quad::CreateObject("Child", panel);
  child.SetLocalPosition({1, 0.5f, 0});
  child.AddSprite({.size = {1, 1}});
  OrientationLayout& layout = quad::CreateObject("Layout").AddComponent<OrientationLayout>();
  layout.Add(panel, {.anchor = {0.5f, 1}, .at = {0, -2}}, {.anchor = {0, 0.5f}, .at = {3, 0}, .scale = 0.5f});
  EXPECT_EQ(panel.ScreenAnchor(), (quad::Vec2{0.5f, 1}));  // placed at once for the screen it has

  backend->SetScreenSize(1920, 1080);
  backend->Step();
  EXPECT_TRUE(layout.InLandscape());
  EXPECT_EQ(panel.ScreenAnchor(), (quad::Vec2{0, 0.5f}));
  EXPECT_EQ(panel.Position().x, 3);
  EXPECT_EQ(panel.Scale(), (quad::Vec2{0.5f, 0.5f}));
  EXPECT_EQ(child.Scale(), (quad::Vec2{0.5f, 0.5f}));
  EXPECT_EQ(child.LocalPosition().x, 0.5f);
  EXPECT_EQ(child.LocalPosition().y, 0.25f);

  backend->SetScreenSize(1080, 2400);
  backend->Step();
  EXPECT_FALSE(layout.InLandscape());
  EXPECT_EQ(panel.ScreenAnchor(), (quad::Vec2{0.5f, 1}));
  EXPECT_EQ(panel.Position().y, -2);
  EXPECT_EQ(panel.Scale(), (quad::Vec2{1, 1}));
  EXPECT_EQ(child.LocalPosition().x, 1);
  EXPECT_EQ(child.Scale(), (quad::Vec2{1, 1}));
}

}  // namespace
}  // namespace ludo::test
