// Handles of destroyed objects, deferred destruction, and what a dead handle still answers.
#include "EngineFixture.h"

namespace quad::engine::test {
namespace {

using HandleTest = EngineTest;

TEST_F(HandleTest, DestructionWaitsForTheEndOfTheFrameAndTakesTheChildren) {
  Object parent, child;
  OneScene([&] {
    parent = Probed("Parent");
    child = Probed("Child", parent);
  });
  Frame();
  parent.GetComponent<Probe>()->onUpdate = [&] {
    Destroy(parent);
    journal_->push_back(parent ? "still there" : "gone");
  };
  journal_->clear();
  Frame();
  EXPECT_EQ(*journal_, (Journal{"Parent.Update", "still there", "Parent.OnDestroy", "Child.OnDestroy"}));
  EXPECT_FALSE(parent);
  EXPECT_FALSE(child);
  EXPECT_FALSE(Find("Child"));
}

TEST_F(HandleTest, IdsAreNeverHandedOutTwice) {
  OneScene([] {});
  Object first = CreateObject("First");
  const std::uint64_t id = first.Id();
  Destroy(first);
  Frame();
  Object second = CreateObject("Second");
  EXPECT_NE(second.Id(), id);
  EXPECT_FALSE(Object::FromId(id));
  EXPECT_TRUE(second);
}

TEST_F(HandleTest, DeadHandleAnswersDefaultsAndSwallowsWrites) {
  OneScene([] {});
  Object o = CreateObject("Doomed");
  o.AddSprite({.image = "img", .order = 3});
  Destroy(o);
  Frame();
  EXPECT_FALSE(o.HasSprite());
  o.GetSprite().order = 99;  // goes nowhere
  EXPECT_EQ(o.GetSprite().order, 0);
  EXPECT_EQ(o.Name(), "");
  EXPECT_FALSE(o.ActiveInHierarchy());
  EXPECT_TRUE(o.Components().empty());
  o.GetAnimator().SetTrigger("Roll");
  o.GetAudioSource().Play();
  o.SetPosition(Vec3{1, 1, 1});
  EXPECT_EQ(o.Position(), Vec3{});
  Object never;
  EXPECT_FALSE(never);
  EXPECT_FALSE(never.HasButton());
}

TEST_F(HandleTest, MissingFacetGivesAScratchValue) {
  OneScene([] {});
  Object o = CreateObject("Bare");
  o.GetClickArea().enabled = false;
  EXPECT_FALSE(o.HasClickArea());
  EXPECT_TRUE(o.GetClickArea().enabled);
  o.AddButton({.onClick = "Go"});
  EXPECT_TRUE(o.HasClickArea()) << "a button brings its click area";
}

TEST_F(HandleTest, ComponentAddedToADeadObjectNeverRuns) {
  OneScene([] {});
  Object o = CreateObject("Doomed");
  Destroy(o);
  Frame();
  Probe& p = o.AddComponent<Probe>("Late", journal_);
  Frame();
  EXPECT_FALSE(p.GameObject());
  EXPECT_TRUE(journal_->empty());
}

TEST(HandleAcrossEngines, AHandleKeptPastItsEngineAnswersDefaults) {
  Object kept;
  {
    HeadlessBackend first;
    kept = CreateObject("Kept");
    kept.AddSprite({.order = 3});
    ASSERT_EQ(kept.GetSprite().order, 3);
  }
  EXPECT_FALSE(kept);
  EXPECT_EQ(kept.Name(), "");
  EXPECT_EQ(kept.GetSprite().order, 0);
  HeadlessBackend second;  // no object of its own yet: the old slot names nothing here
  EXPECT_FALSE(kept.HasSprite());
  EXPECT_EQ(kept.Position(), Vec3{});
}

}  // namespace
}  // namespace quad::engine::test
