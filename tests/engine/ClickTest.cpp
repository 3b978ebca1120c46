// The click hit test and what a click reaches.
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
