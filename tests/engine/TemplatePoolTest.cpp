// Recycled template instances: one handed out again must be indistinguishable from a fresh one.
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

}  // namespace
}  // namespace quad::engine::test
