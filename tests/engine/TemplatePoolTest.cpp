// Recycled template instances: one handed out again must be indistinguishable from a fresh one.
#include <functional>

#include "EngineFixture.h"

namespace quad::engine::test {
namespace {

using TemplatePoolTest = EngineTest;

// A ring that pulses and a marker above it that bobs, as a choice indicator is built.
std::shared_ptr<const AnimatorController> Looping(AnimationTrack track, double length) {
  auto c = std::make_shared<AnimatorController>();
  c->states = {AnimationClip{.name = "loop", .length = length, .loop = true, .tracks = {std::move(track)}}};
  c->initialState = "loop";
  return c;
}

void RegisterRing() {
  RegisterTemplate("Ring", [] {
    Object o = CreateObject("Ring");
    o.SetTag("Rings");
    o.AddSprite({.image = "ring", .size = {2, 2}, .order = 5});
    o.AddAnimator(Looping({AnimationTrack::Property::ScaleFactor, {{0, 1.f}, {0.4, 1.5f}, {0.8, 1.f}}}, 0.8));
    Object marker = CreateObject("Marker", o);
    marker.SetLocalPosition({0, 1, 0});
    marker.AddSprite({.image = "marker"});
    marker.AddAnimator(
        Looping({AnimationTrack::Property::OffsetY, {{0, 0.f}, {0.3, 0.5f}, {0.6, 0.f}}}, 0.6));
    return o;
  });
}

struct Look {
  Vec3 position, markerLocal;
  Vec2 scale, markerScale;
  std::string state;
  double time = 0;
  std::string image;
  float alpha = 0;
  std::size_t children = 0;
  bool operator==(const Look&) const = default;
};

Look LookOf(Object o) {
  const Object marker = o.FindChild("Marker");
  return {o.Position(),        marker.LocalPosition(),         o.Scale(),
          marker.Scale(),      o.GetAnimator().CurrentState(), o.GetAnimator().StateTime(),
          o.GetSprite().image, o.GetSprite().tint.a,           o.Children().size()};
}

TEST_F(TemplatePoolTest, ARecycledInstanceComesBackAsAFreshOneAndStepsAlike) {
  OneScene([] { RegisterRing(); });
  Frame();
  Object first = Instantiate("Ring");
  first.SetPosition({3, 4, 0});
  for (int i = 0; i < 7; ++i) Frame(0.13);  // mid-pulse, the marker up, the scale grown
  first.GetSprite().tint.a = 0.2f;
  first.GetSprite().image = "other";
  first.SetScale({5, 5});
  first.GetAnimator().Play("loop");
  ASSERT_NE(LookOf(first).markerLocal.y, 1.f);

  Recycle(first);
  EXPECT_FALSE(Find("Ring")) << "a recycled instance is out of every lookup at once";
  EXPECT_FALSE(Find("Marker"));
  EXPECT_TRUE(FindAllWithTag("Rings").empty());
  Frame();

  Object again = Instantiate("Ring");
  Object fresh = Instantiate("Ring");
  EXPECT_EQ(again, first) << "the kept one is handed out first";
  EXPECT_NE(fresh, first);
  EXPECT_EQ(LookOf(again), LookOf(fresh));
  EXPECT_EQ(FindAllWithTag("Rings"), (std::vector<Object>{again, fresh})) << "in the order handed out";
  for (int i = 0; i < 9; ++i) {
    Frame(0.11);
    ASSERT_EQ(LookOf(again), LookOf(fresh)) << "after frame " << i;
  }
}

// A button with a label, whose animator counts with an integer: every part play may change.
void RegisterButton(std::shared_ptr<const AnimatorController> controller) {
  RegisterTemplate("Badge", [controller] {
    Object o = CreateObject("Badge");
    o.SetTag("Badges");
    o.AddSprite({.image = "badge", .size = {3, 1}, .tint = {0.5f, 0.5f, 0.5f, 1}, .order = 7});
    o.AddClickArea({.size = {3, 1}});
    o.AddButton({.onClick = "Pick", .argument = 2});
    o.AddText({.text = "12", .height = 0.4f, .order = 8});
    o.AddAnimator(controller);
    return o;
  });
}

// Everything the badge shows, as one comparable row (not the state serial: it counts the states
// begun by every animator).
auto PartsOf(Object o) {
  const Sprite& s = o.GetSprite();
  const ClickArea& c = o.GetClickArea();
  const Button& b = o.GetButton();
  const TextLabel& t = o.GetText();
  const Animator& a = o.GetAnimator();
  return std::tuple(o.Name(), o.Tag(), s.image, s.size, s.tint, s.order, s.enabled, c.enabled, c.size,
                    b.enabled, b.interactable, b.onClick, b.argument, t.text, t.height, t.color, t.order,
                    t.enabled, t.bold, a.CurrentState(), a.StateTime(), a.GetInteger("count"),
                    a.Controller());
}

TEST_F(TemplatePoolTest, EveryPartChangedInPlayIsPutBack) {
  auto counting = std::make_shared<AnimatorController>();
  counting->states = {AnimationClip{.name = "idle", .length = 1, .loop = true},
                      AnimationClip{.name = "hot", .length = 1, .loop = true}};
  counting->initialState = "idle";
  counting->triggers = {{"Heat", "hot"}};
  counting->integers = {{"count", 3}};
  auto other = std::make_shared<AnimatorController>(*counting);
  other->initialState = "hot";
  OneScene([counting] { RegisterButton(counting); });
  Frame();

  for (const bool newController : {false, true}) {
    Object used = Instantiate("Badge");
    Frame();
    used.SetName("Badge played");
    used.SetTag("Played");
    used.GetSprite() = {.image = "badge_lit", .size = {4, 2}, .order = 9, .enabled = false};
    used.GetClickArea() = {.enabled = false, .size = {1, 1}};
    used.GetButton() = {.enabled = false, .interactable = false, .onClick = "Other", .argument = 5};
    used.GetText() = {.text = "a much longer label than the built one", .bold = true};
    used.GetAnimator().SetInteger("count", 9);
    Frame(0.3);
    used.GetAnimator().SetTrigger("Heat");  // asked for, not yet begun
    if (newController) used.AddAnimator(other);
    Recycle(used);
    Frame();

    Object again = Instantiate("Badge");
    Object fresh = Instantiate("Badge");
    ASSERT_EQ(again, used) << newController;
    EXPECT_EQ(PartsOf(again), PartsOf(fresh)) << newController;
    EXPECT_EQ(FindAllWithTag("Badges"), (std::vector<Object>{again, fresh})) << newController;
    for (int i = 0; i < 4; ++i) {
      Frame(0.35);
      ASSERT_EQ(PartsOf(again), PartsOf(fresh)) << newController << ", after frame " << i;
    }
    Destroy(again);
    Destroy(fresh);
    Frame();
  }
  EXPECT_EQ(Errors(), 0);
}

// Coming and going from the pool touches only the list of animators that step: nothing else
// about the frame changes with it, so the list must take the instance in and let it go by itself.
TEST_F(TemplatePoolTest, ARecycledInstanceStepsExactlyWhileHandedOut) {
  OneScene([] { RegisterRing(); });
  Frame();
  Object ring = Instantiate("Ring");
  Frame();
  Frame();
  const double shown = ring.GetAnimator().StateTime();
  ASSERT_GT(shown, 0);

  Recycle(ring);
  Frame();
  Frame();
  EXPECT_EQ(ring.GetAnimator().StateTime(), shown) << "a kept instance does not step";

  ASSERT_EQ(Instantiate("Ring"), ring);
  EXPECT_EQ(ring.GetAnimator().StateTime(), 0);
  Frame(0.25);
  EXPECT_DOUBLE_EQ(ring.GetAnimator().StateTime(), 0.25) << "handed out, it steps from the next frame";
  EXPECT_DOUBLE_EQ(ring.FindChild("Marker").GetAnimator().StateTime(), 0.25);
}

TEST_F(TemplatePoolTest, APoolHandsOutTheOldestFirstAndForgetsWhatItsSceneTookAway) {
  Scenes({{"A", [] { RegisterRing(); }}, {"B", [] {}}});
  Frame();
  std::vector<Object> rings;
  for (int i = 0; i < 3; ++i) rings.push_back(Instantiate("Ring"));
  for (int i = 2; i >= 0; --i) Recycle(rings[std::size_t(i)]);  // put back newest first
  EXPECT_EQ(Instantiate("Ring"), rings[0]);
  EXPECT_EQ(Instantiate("Ring"), rings[1]);
  Recycle(rings[0]);
  Recycle(rings[0]);  // twice: kept once
  EXPECT_EQ(Instantiate("Ring"), rings[0]);
  EXPECT_EQ(Instantiate("Ring"), rings[2]);
  const Object built = Instantiate("Ring");
  EXPECT_EQ(std::count(rings.begin(), rings.end(), built), 0) << "an empty pool builds a new one";

  Recycle(built);
  LoadScene("B");
  Frame();
  EXPECT_FALSE(built.Alive()) << "a kept instance goes with its scene";
  const Object after = Instantiate("Ring");
  EXPECT_TRUE(after.Alive());
  EXPECT_TRUE(after.ActiveInHierarchy());
}

TEST_F(TemplatePoolTest, WhatCannotBePutBackIsDestroyedInstead) {
  OneScene([this] {
    RegisterRing();
    RegisterTemplate("Probed", [this] { return Probed("WithComponent"); });
  });
  Frame();
  const Object withComponent = Instantiate("Probed");
  const Object plain = CreateObject("Plain");
  Object changed = Instantiate("Ring");
  Recycle(withComponent);
  Recycle(plain);
  Recycle(changed);
  CreateObject("Extra", changed);  // a child added while it waits: it cannot come back as built
  Frame();
  EXPECT_FALSE(withComponent.Alive());
  EXPECT_FALSE(plain.Alive());
  const Object next = Instantiate("Ring");
  EXPECT_NE(next, changed);
  Frame();
  EXPECT_FALSE(changed.Alive());
  EXPECT_EQ(next.Children().size(), 1u);
}

// The pool checks an instance whole only when the engine saw one of its objects go, move or gain
// a child, a component or a sound: every such way, while it waits or while it is handed out,
// must keep it from coming back as built; moved away and back, it is as built again.
TEST_F(TemplatePoolTest, EveryWayOfReshapingAnInstanceIsSeen) {
  struct Case {
    const char* what;
    bool whileHandedOut;
    std::function<void(Object ring, Object marker)> reshape;
    bool backAsBuilt = false;
  };
  const std::vector<Case> cases = {
      {"a child added", false, [](Object ring, Object) { CreateObject("Extra", ring); }},
      {"a grandchild added", true, [](Object, Object marker) { CreateObject("Extra", marker); }},
      {"a child moved away", false, [](Object, Object marker) { marker.SetParent(CreateObject("Other")); }},
      {"a child destroyed", false, [](Object, Object marker) { Destroy(marker); }},
      {"the root put under another", false,
       [](Object ring, Object) { ring.SetParent(CreateObject("Other")); }},
      {"a component on a child", true, [](Object, Object marker) { marker.AddComponent<Component>(); }},
      {"a sound on a child", false, [](Object, Object marker) { marker.AddAudioSource(AudioSource{}); }},
      {"a child moved away and back", false,
       [](Object ring, Object marker) {
         marker.SetParent(CreateObject("Other"));
         marker.SetParent(ring);
       },
       true},
  };
  OneScene([] { RegisterRing(); });
  Frame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Object ring = Instantiate("Ring");
    const Object marker = ring.FindChild("Marker");
    if (c.whileHandedOut) c.reshape(ring, marker);
    Recycle(ring);
    if (!c.whileHandedOut) c.reshape(ring, marker);
    Frame();
    const Object next = Instantiate("Ring");
    EXPECT_EQ(next == ring, c.backAsBuilt);
    EXPECT_EQ(next.Children().size(), 1u);
    EXPECT_EQ(next.FindChild("Marker").LocalPosition(), (Vec3{0, 1, 0}));
    EXPECT_TRUE(next.ActiveInHierarchy());
    Destroy(next);
    Frame();
  }
  EXPECT_EQ(Errors(), 0);
}

// A builder that destroys one of its own objects: the instance is remembered without it, and
// the object's record, serving a later object, is never written as that child.
TEST_F(TemplatePoolTest, AnObjectDestroyedWhileItsTemplateIsBuiltIsNotPutBack) {
  OneScene([] {
    RegisterTemplate("Trimmed", [] {
      Object o = CreateObject("Trimmed");
      Object spare = CreateObject("Spare", o);
      spare.SetLocalPosition({7, 7, 0});
      Destroy(spare);
      return o;
    });
  });
  Frame();
  const Object trimmed = Instantiate("Trimmed");
  Frame();  // the spare goes, and its record waits for the next object
  ASSERT_EQ(trimmed.Children().size(), 0u);
  Object bystander = CreateObject("Bystander");
  bystander.SetLocalPosition({1, 2, 0});
  Recycle(trimmed);
  Frame();
  const Object next = Instantiate("Trimmed");
  EXPECT_TRUE(next.ActiveInHierarchy());
  EXPECT_EQ(bystander.LocalPosition(), (Vec3{1, 2, 0}));
  Frame();
  EXPECT_TRUE(next.Children().empty());
  EXPECT_EQ(bystander.Name(), "Bystander");
  EXPECT_EQ(bystander.LocalPosition(), (Vec3{1, 2, 0}));
  EXPECT_EQ(Errors(), 0);
}

// Instantiate remembers the template it found last: switching templates, registering one again
// and an unknown name in between must still reach the template registered now, and its own pool.
TEST_F(TemplatePoolTest, EachCallReachesTheTemplateRegisteredNowAndItsOwnPool) {
  const auto named = [](std::string name) { return [name] { return CreateObject(name); }; };
  OneScene([&] {
    RegisterTemplate("A", named("A1"));
    RegisterTemplate("B", named("B1"));
    // Its builder asks for another template: the instance still goes back to its own pool.
    RegisterTemplate("Nest", [] {
      Object o = CreateObject("Nest");
      Instantiate("B").SetParent(o);
      return o;
    });
  });
  Frame();
  const Object a = Instantiate("A");
  EXPECT_EQ(a.Name(), "A1");
  EXPECT_EQ(Instantiate("B").Name(), "B1");
  RegisterTemplate("A", named("A2"));
  EXPECT_EQ(Instantiate("A").Name(), "A2");
  EXPECT_FALSE(Instantiate("C"));
  EXPECT_EQ(Errors(), 1);
  EXPECT_EQ(Instantiate("A").Name(), "A2");

  Recycle(a);
  EXPECT_EQ(Instantiate("B").Name(), "B1") << "another template's pool stays empty";
  EXPECT_EQ(Instantiate("A"), a);
  EXPECT_EQ(a.Name(), "A1") << "handed out as it was built";

  const Object nest = Instantiate("Nest");
  Recycle(nest);
  EXPECT_EQ(Instantiate("B").Name(), "B1") << "not the nest, which waits in its own pool";
  EXPECT_EQ(Instantiate("Nest"), nest);
  EXPECT_EQ(Errors(), 1);
}

}  // namespace
}  // namespace quad::engine::test
