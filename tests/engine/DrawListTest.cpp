// What a backend is asked to draw, and whether it may sleep.
#include <map>

#include "EngineFixture.h"

namespace quad::engine::test {
namespace {

using DrawListTest = EngineTest;

TEST_F(DrawListTest, ActiveEnabledSpritesAndTextsByOrderThenCreation) {
  OneScene([] {
    CreateObject("Top").AddSprite({.image = "top", .order = 5});
    Object label = CreateObject("Label");
    label.AddText({.text = "Hi", .order = 0});
    CreateObject("FirstLow").AddSprite({.image = "first", .order = 0});
    CreateObject("Hidden").AddSprite({.image = "hidden", .order = 0});
    // Switching off the object and, for "Off" below, disabling just the sprite are separate ways
    // to be left out of the draw list, so each gets its own object.
    Find("Hidden").SetActive(false);
    CreateObject("Off").AddSprite({.image = "off", .order = 0, .enabled = false});
    Object scaled = CreateObject("Scaled");
    scaled.SetPosition(Vec2{1, 2});
    scaled.SetScale({2, 3});
    scaled.AddSprite({.image = "scaled", .size = {1, 1}, .order = -1});
  });
  const std::vector<DrawItem> items = GetEngine().CollectDrawList();
  std::vector<std::string> drawn;
  for (const DrawItem& d : items)
    drawn.push_back(d.kind == DrawItem::Kind::Text ? "text:" + d.text->text : d.image);
  // Order -1 comes first and 5 last; at order 0 the label precedes "first" because it was created
  // earlier, so texts and sprites share one sequence.
  EXPECT_EQ(drawn, (std::vector<std::string>{"scaled", "text:Hi", "first", "top"}));
  EXPECT_EQ(items.front().rect.center, (Vec2{1, 2}));
  // The 1x1 sprite size is multiplied per axis by the scale {2, 3}.
  EXPECT_EQ(items.front().rect.size, (Vec2{2, 3}));
}

// A button that cannot be pressed now draws at half its alpha, its label too; a plain sprite and
// a button that can be pressed draw as they are.
TEST_F(DrawListTest, ButtonsThatCannotBePressedDrawFaded) {
  OneScene([] {
    auto button = [](const char* name, bool enabled, bool interactable) {
      Object o = CreateObject(name);
      // Image and text both carry the button's name, so its two draw items meet under one key in
      // the map below.
      o.AddSprite({.image = name, .tint = {1, 1, 1, 0.8f}});
      o.AddText({.text = name});
      o.AddButton({.enabled = enabled, .interactable = interactable});
    };
    button("ready", true, true);
    button("disabled", false, true);
    button("waiting", true, false);
    CreateObject("Plain").AddSprite({.image = "plain"});
  });
  std::map<std::string, std::pair<float, float>> alpha;  // sprite and text alpha by name
  for (const DrawItem& d : GetEngine().CollectDrawList()) {
    if (d.kind == DrawItem::Kind::Text)
      alpha[d.text->text].second = d.tint.a;
    else
      alpha[d.image].first = d.tint.a;
  }
  // A name that was never drawn would read as 0 here, so a missing item fails these checks too.
  EXPECT_FLOAT_EQ(alpha["ready"].first, 0.8f);
  EXPECT_FLOAT_EQ(alpha["ready"].second, 1.f);
  for (const char* faded : {"disabled", "waiting"}) {
    // The fade multiplies the item's own alpha: 0.8 becomes 0.4 for the sprite, and the label's 1
    // becomes 0.5.
    EXPECT_FLOAT_EQ(alpha[faded].first, 0.4f) << faded;
    EXPECT_FLOAT_EQ(alpha[faded].second, 0.5f) << faded;
  }
  EXPECT_FLOAT_EQ(alpha["plain"].first, 1.f);
}

Routine LongWait() {
  co_await WaitSeconds(3);
}

TEST_F(DrawListTest, AnimatingWhileSomethingMovesAndWakeTimeOfTheNextWait) {
  Object o;
  OneScene([&] { o = Probed("Mover"); });
  Frame();
  EXPECT_FALSE(GetEngine().Animating());
  EXPECT_FALSE(GetEngine().NextWakeTime());
  MoveTo(o, {1, 1}, 0.2, Ease::Linear, nullptr);
  EXPECT_TRUE(GetEngine().Animating());
  // One step of 0.3 outlasts the 0.2 move, so the tween is finished when this frame ends.
  Frame(0.3);
  EXPECT_FALSE(GetEngine().Animating());
  o.GetComponent<Probe>()->StartRoutine(LongWait());
  // No frame runs after StartRoutine, so the wait must already be registered by then; the assert
  // also guards the dereference below.
  ASSERT_TRUE(GetEngine().NextWakeTime());
  EXPECT_NEAR(*GetEngine().NextWakeTime(), Time() + 3, 1e-9);
}

}  // namespace
}  // namespace quad::engine::test
