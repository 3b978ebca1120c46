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
  ASSERT_EQ(std::uint32_t(second.Id()), std::uint32_t(id));  // the slot is used again
  EXPECT_NE(second.Id(), id);
  EXPECT_FALSE(Object::FromId(id));
  EXPECT_EQ(Object::FromId(id).Name(), "");
  // Neither the slot's number alone (its generation 0) nor the empty handle names its object.
  EXPECT_FALSE(Object::FromId(std::uint32_t(id)));
  EXPECT_EQ(Object::FromId(std::uint32_t(id)).Name(), "");
  EXPECT_FALSE(Object{});
  EXPECT_EQ(Object{}.Name(), "");
  EXPECT_TRUE(second);
  EXPECT_EQ(second.Name(), "Second");
}

// A handle picks its slot by its low bits: neither an id past the table nor one equal to what a
// free slot holds names anything.
TEST_F(HandleTest, OnlyTheWholeIdOfALiveObjectNamesIt) {
  OneScene([] {});
  std::vector<Object> made;
  for (int i = 0; i < 6; ++i) made.push_back(CreateObject("Made"));
  Destroy(made[1]);
  Destroy(made[4]);
  Frame();
  std::vector<std::uint64_t> strangers = {~std::uint64_t{0}, std::uint64_t{1} << 31, made[0].Id() + 8};
  for (std::uint64_t slot = 0; slot < 40; ++slot) strangers.push_back(detail::FreeSlotMark(slot));
  for (const Object& o : made) strangers.push_back(o.Id() | (std::uint64_t{1} << 20));
  for (const std::uint64_t id : strangers) {
    const Object o = Object::FromId(id);
    EXPECT_FALSE(o) << id;
    EXPECT_EQ(o.Name(), "") << id;
    EXPECT_FALSE(o.HasSprite()) << id;
  }
  EXPECT_TRUE(made[0] && made[5]);
  EXPECT_FALSE(made[1] || made[4]);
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

// A root answers from its own record; a child, and an object that stops or starts being one,
// from its parents.
TEST_F(HandleTest, PlaceAndActivityFollowTheParentsAsTheyChange) {
  OneScene([] {});
  Object parent = CreateObject("Parent");
  parent.SetPosition(Vec3{10, 20, 1});
  Object child = CreateObject("Child", parent);
  child.AddSprite({.size = {2, 4}});
  child.SetScale({0.5f, 1});
  child.SetPosition(Vec3{11, 22, 1});
  EXPECT_EQ(child.LocalPosition(), (Vec3{1, 2, 0}));
  parent.SetPosition(Vec3{3, 3, 0});
  EXPECT_EQ(child.Position(), (Vec3{4, 5, 0}));
  EXPECT_EQ(child.SpriteBounds().center, (Vec2{4, 5}));
  EXPECT_EQ(child.SpriteBounds().size, (Vec2{1, 4}));
  parent.SetActive(false);
  EXPECT_FALSE(child.ActiveInHierarchy());
  EXPECT_TRUE(child.ActiveSelf());

  parent.SetPosition(Vec3{5, 5, 0});
  child.SetParent(Object{});  // keeps its world place, and is live on its own
  EXPECT_TRUE(child.ActiveInHierarchy());
  EXPECT_EQ(child.Position(), (Vec3{6, 7, 0}));
  EXPECT_EQ(child.LocalPosition(), (Vec3{6, 7, 0}));
  EXPECT_EQ(child.SpriteBounds().center, (Vec2{6, 7}));
  child.SetParent(parent);
  EXPECT_FALSE(child.ActiveInHierarchy());
  child.SetPosition(Vec3{5, 6, 0});
  EXPECT_EQ(child.LocalPosition(), (Vec3{0, 1, 0}));
  Destroy(parent);
  Frame();
  EXPECT_FALSE(child);
  EXPECT_EQ(child.Position(), Vec3{});
  EXPECT_EQ(child.SpriteBounds().size, (Vec2{0, 0}));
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

// Released objects leave their names and tags together, and a later object never inherits
// anything of theirs.
TEST_F(HandleTest, ObjectsMadeAfterOthersWentStartBareAndTheLookupsKeepTheirOrder) {
  OneScene([] {});
  std::vector<Object> same;
  for (int i = 0; i < 4; ++i) {
    Object o = Probed("Same");
    o.SetTag("Kind");
    o.SetPosition(Vec3{1, 2, 3});
    o.SetScale({2, 2});
    o.SetScreenAnchor({0, 1});
    o.MarkAsPanel();
    o.AddSprite({.image = "img", .order = 3});
    o.AddText({.text = "label"});
    o.AddButton({.onClick = "Go"});
    o.AddAudioSource({});
    CreateObject("Child", o);
    same.push_back(o);
  }
  Destroy(same[0]);
  Destroy(same[2]);
  Frame();
  EXPECT_EQ(Find("Same"), same[1]);
  EXPECT_EQ(FindAllWithTag("Kind"), (std::vector<Object>{same[1], same[3]}));

  Destroy(same[1]);
  Destroy(same[3]);
  Frame();
  for (int i = 0; i < 10; ++i) {
    Object o = CreateObject("Fresh");
    EXPECT_EQ(o.Tag(), "");
    EXPECT_TRUE(o.ActiveSelf());
    EXPECT_EQ(o.Position(), Vec3{});
    EXPECT_EQ(o.Scale(), (Vec2{1, 1}));
    EXPECT_FALSE(o.OnScreenLayer());
    EXPECT_FALSE(o.IsPanel());
    EXPECT_FALSE(o.HasSprite() || o.HasText() || o.HasButton() || o.HasClickArea() || o.HasAnimator());
    EXPECT_TRUE(o.AudioSources().empty());
    EXPECT_TRUE(o.Components().empty());
    EXPECT_TRUE(o.Children().empty());
  }
  EXPECT_FALSE(Find("Same"));
  EXPECT_FALSE(Find("Child"));
  EXPECT_TRUE(FindAllWithTag("Kind").empty());
  EXPECT_EQ(FindAllWithTag("").size(), 10u);
}

// Objects are marked parent first, children with it, but go in the order they were made: for a
// few of many destroyed and for a whole scene.
TEST_F(HandleTest, OnDestroyRunsInCreationOrderWhateverTheOrderOfMarking) {
  Object p, r;
  const auto build = [&] {
    p = Probed("P");
    Probed("Q");
    Probed("PChild", p);  // made after Q
    r = Probed("R");
  };
  const auto destroyed = [this] {
    Journal out;
    for (const std::string& line : *journal_)
      if (line.ends_with(".OnDestroy")) out.push_back(line);
    return out;
  };
  Scenes({{"A", build}, {"B", [] {}}});
  Frame();
  for (int i = 0; i < 40; ++i) CreateObject("Filler");
  journal_->clear();
  Destroy(r);
  Destroy(p);
  Frame();
  EXPECT_EQ(destroyed(), (Journal{"P.OnDestroy", "PChild.OnDestroy", "R.OnDestroy"}));

  LoadScene("A");
  Frame();
  journal_->clear();
  LoadScene("B");
  Frame();
  EXPECT_EQ(destroyed(), (Journal{"P.OnDestroy", "Q.OnDestroy", "PChild.OnDestroy", "R.OnDestroy"}));
}

}  // namespace
}  // namespace quad::engine::test
