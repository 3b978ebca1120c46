// The click hit test and what a click reaches.
#include <functional>

#include "EngineFixture.h"

namespace quad::engine::test {
namespace {

class ClickTest : public EngineTest {
 protected:
  // A 2x2 sprite with a click area at the origin.
  Object Target(const std::string& name, int order) {
    Object o = Probed(name);
    o.AddSprite({.size = {2, 2}, .order = order});
    o.AddClickArea();
    return o;
  }
  // An area "Below" at the origin, and a template "Chip" drawn over it, which may be recycled.
  void ChipScene(bool builtWithArea) {
    OneScene([&] {
      Target("Below", 0);
      RegisterTemplate("Chip", [builtWithArea] {
        Object chip = CreateObject("Chip");
        chip.AddSprite({.size = {2, 2}, .order = 5});
        if (builtWithArea) chip.AddClickArea();
        return chip;
      });
    });
  }
  // What clicks reached, in order.
  Journal Reached() const {
    Journal out;
    for (const auto& line : *journal_)
      if (line.ends_with(".Click") || line.ends_with(".Ping")) out.push_back(line);
    return out;
  }
  void ClickAt(Vec2 world) {
    GetEngine().PointerDown(PixelOf(world));
    GetEngine().PointerUp(PixelOf(world));
    Frame();
  }
};

TEST_F(ClickTest, TopMostEnabledAreaWinsAndTiesGoToTheLatest) {
  Object low, high, tie;
  OneScene([&] {
    high = Target("High", 5);
    low = Target("Low", 1);
    tie = Target("Tie", 1);
  });
  ClickAt({0.5f, 0.5f});
  high.GetClickArea().enabled = false;
  ClickAt({0.5f, 0.5f});
  tie.SetActive(false);
  ClickAt({0.5f, 0.5f});
  ClickAt({5, 5});  // outside everything
  EXPECT_EQ(Reached(), (Journal{"High.Click", "Tie.Click", "Low.Click"}));
}

// One scene, changed step by step; after each change, what a press at a point hits. The cases
// turn on the draw order against creation order, a parent's place and activity (one switched off
// inside another), an object waiting for destruction, a child on the screen layer, the size of an
// area against its sprite's, and a camera change.
TEST_F(ClickTest, HitTestPicksTheTopMostLiveAreaAsTheSceneChanges) {
  Object back, panel, inner, front, later, bar, drawer, tray, top;
  OneScene([&] {
    back = Target("Back", 1);
    back.GetSprite().size = {8, 8};
    panel = CreateObject("Panel");
    panel.SetPosition(Vec3{2, 0, 0});
    inner = Target("Inner", 4);
    inner.SetParent(panel);
    inner.SetLocalPosition({-1, 0, 0});  // world (1, 0)
    front = Target("Front", 4);          // ties with Inner: created later, so it wins
    later = Target("Later", 2);          // created last, drawn below both
    bar = CreateObject("Bar");
    bar.SetScreenAnchor({0, 1});  // the top-left corner
    bar.SetPosition(Vec3{1, -1, 0});
    Object badge = Target("Badge", 0);
    badge.SetParent(bar);
    badge.SetLocalPosition({1, 0, 0});  // screen units (2, -1) from the corner
    drawer = CreateObject("Drawer");
    tray = CreateObject("Tray");
    tray.SetParent(drawer);
    Object knob = Target("Knob", 3);
    knob.SetParent(tray);
    knob.SetPosition(Vec3{-3, 3, 0});
  });
  const Layer corner = Vec2{0, 1};
  // A new area: the areas in reach are gathered anew at the next press.
  const auto regather = [&] { Target("Aside", 0).SetPosition(Vec3{7, 7, 0}); };
  const auto topSized = [&](Vec2 size) { return [&top, size] { top.GetClickArea().size = size; }; };
  struct Step {
    std::function<void()> change;
    Vec2 at;
    bool screenLayer;
    std::string hit;
  };
  const Step steps[] = {
      {[] {}, {0, 0}, false, "Front"},
      {[] {}, {1.5f, 0}, false, "Inner"},  // only Inner of the order-4 ones reaches there
      {[] {}, {3.5f, 3.5f}, false, "Back"},
      {[&] { front.GetClickArea().enabled = false; }, {0, 0}, false, "Inner"},
      {[&] { panel.SetActive(false); }, {0, 0}, false, "Later"},
      {[&] { panel.SetActive(true); }, {0.5f, 0}, false, "Inner"},
      {[&] { inner.GetSprite().order = 1; }, {0.5f, 0}, false, "Later"},
      {[&] { Destroy(later); }, {0.5f, 0}, false, "Inner"},  // ties with Back, created later
      {[&] { panel.SetActive(false); }, {1.5f, 0}, false, "Back"},
      {[&] { Target("Late", 9).SetParent(panel); }, {0, 0}, false, "Back"},
      {[&] { inner.SetParent(Object{}); }, {1.5f, 0}, false, "Inner"},  // out from under the panel
      {[&] { inner.SetParent(panel); }, {1.5f, 0}, false, "Back"},
      {[&] { panel.SetActive(true); }, {0, 0}, false, "Late"},
      {[&] { Destroy(panel); }, {0, 0}, false, "Back"},
      {[&] { top = Target("Top", 12); }, {0, 0}, false, "Top"},
      {[] {}, {2, -1}, true, "Badge"},
      {[] {}, {2.9f, -1}, true, "Badge"},
      {[] {}, {3.1f, -1}, true, ""},
      {[&] { bar.SetActive(false); }, {2, -1}, true, ""},
      {[] {}, {-3, 3}, false, "Knob"},
      {[&] { tray.SetActive(false), drawer.SetActive(false), regather(); }, {-3, 3}, false, "Back"},
      {[&] { drawer.SetActive(true); }, {-3, 3}, false, "Back"},  // the tray is still off
      {[&] { tray.SetActive(true); }, {-3, 3}, false, "Knob"},
      {[&] { drawer.SetActive(false), regather(), tray.SetActive(false); }, {-3, 3}, false, "Back"},
      {[&] { drawer.SetActive(true); }, {-3, 3}, false, "Back"},
      {[&] { tray.SetActive(true); }, {-3, 3}, false, "Knob"},
      {topSized({0, 3}), {0.5f, 0}, false, "Back"},     // no width: not the sprite's size
      {topSized({-0.0f, 0}), {0.5f, 0}, false, "Top"},  // none at all: the sprite's
      {topSized({3, 0}), {0, 0.5f}, false, "Back"},
      {[] { SetCameraOrthographicSize(4.8f); }, {3.5f, 3.5f}, false, "Back"},  // twice as close
  };
  Frame();
  for (const Step& s : steps) {
    s.change();
    const ScreenMapping now(1080, 1920, CameraOrthographicSize());
    const Vec2 pixel = now.ToPixels(s.at, s.screenLayer ? corner : Layer{});
    SCOPED_TRACE(s.hit + " at " + std::to_string(s.at.x) + ", " + std::to_string(s.at.y));
    EXPECT_EQ(GetEngine().HitTest(pixel).Name(), s.hit);
  }
}

TEST_F(ClickTest, ARecycledInstanceBackWithoutItsLaterAreaIsNotHit) {
  ChipScene(false);
  Object chip = Instantiate("Chip");
  chip.AddClickArea();  // after it was built: the recycled one comes back without it
  Frame();
  EXPECT_EQ(GetEngine().HitTest(PixelOf({0, 0})).Name(), "Chip");
  Recycle(chip);
  ASSERT_EQ(Instantiate("Chip"), chip);
  EXPECT_FALSE(chip.HasClickArea());
  EXPECT_EQ(GetEngine().HitTest(PixelOf({0, 0})).Name(), "Below");
  EXPECT_FALSE(GetEngine().ClickPoint(chip));
}

// Put away, an instance is switched off without SetActive; handed out again, it is back on.
TEST_F(ClickTest, ARecycledInstanceIsHitOnlyWhileHandedOut) {
  ChipScene(true);
  const Object chip = Instantiate("Chip");
  Frame();
  EXPECT_EQ(GetEngine().HitTest(PixelOf({0, 0})).Name(), "Chip");
  Recycle(chip);
  Target("Aside", 0).SetPosition(Vec3{6, 0, 0});  // gathered anew while the chip is away
  EXPECT_EQ(GetEngine().HitTest(PixelOf({0, 0})).Name(), "Below");
  ASSERT_EQ(Instantiate("Chip"), chip);
  EXPECT_EQ(GetEngine().HitTest(PixelOf({0, 0})).Name(), "Chip");
}

TEST_F(ClickTest, ClickNeedsPressAndReleaseOnTheSameObject) {
  OneScene([&] {
    Target("Left", 0).SetPosition(Vec3{-5, 0, 0});
    Target("Right", 0).SetPosition(Vec3{5, 0, 0});
  });
  GetEngine().PointerDown(PixelOf({-5, 0}));
  GetEngine().PointerUp(PixelOf({5, 0}));
  Frame();
  EXPECT_TRUE(Reached().empty());
}

TEST_F(ClickTest, ButtonsCallTheirBindingAndNonInteractableOnesAbsorbTheClick) {
  Object handler, button, below;
  OneScene([&] {
    below = Target("Below", 0);
    handler = Probed("Handler");
    button = Target("Button", 3);
    button.AddButton({.onClick = "Ping", .target = handler.Id()});
  });
  ClickAt({0, 0});
  button.GetButton().interactable = false;
  ClickAt({0, 0});  // hit, does nothing, and nothing below gets it
  button.GetButton().interactable = true;
  button.GetButton().enabled = false;
  ClickAt({0, 0});  // a disabled button is not hit: the click falls through
  button.GetButton() = {.onClick = "Ping"};
  ClickAt({0, 0});  // no target: its own object
  EXPECT_EQ(Reached(), (Journal{"Handler.Ping", "Below.Click", "Button.Ping"}));
}

TEST_F(ClickTest, HeadlessClickSaysWhetherItReachedTheObject) {
  Object covered;
  OneScene([&] {
    covered = Target("Covered", 0);
    Target("Cover", 1);
    Target("Alone", 0).SetPosition(Vec3{6, 0, 0});
  });
  EXPECT_FALSE(backend_.Click("Covered"));
  EXPECT_TRUE(backend_.Click("Alone"));
  EXPECT_FALSE(backend_.Click("Nobody"));
  EXPECT_EQ(Reached(), (Journal{"Cover.Click", "Alone.Click"}));
  EXPECT_EQ(FrameCount(), 2u) << "a click on nothing runs no frame";
}

TEST_F(ClickTest, BackKeyIsDownForOneFrame) {
  std::vector<bool> seen;
  OneScene(
      [&] { Probed("Listener").GetComponent<Probe>()->onUpdate = [&] { seen.push_back(BackKeyDown()); }; });
  Frame();
  backend_.PressBack();
  Frame();
  EXPECT_EQ(seen, (std::vector<bool>{false, true, false}));
}

}  // namespace
}  // namespace quad::engine::test
