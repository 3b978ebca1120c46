// Component moments and their order, across frames and scene loads; kept objects.
#include <algorithm>

#include "EngineFixture.h"

namespace quad::engine::test {
namespace {

// Checks order by having components write lines such as "X.Awake" to one shared journal, which is
// then compared as a whole. The tests build scenes from Probes, step frames, and often clear the
// journal first so that it holds just the moments in question. Keeper is a Probe whose object
// outlives a scene load, and Seeker notes whether a lookup worked at the time it woke. The
// sequence they pin down is Awake once the whole scene is built, Start ahead of the next frame's
// updates, and a scene change after the updates of the frame that asked for it.
class Keeper : public Probe {
 public:
  using Probe::Probe;
  bool KeptAcrossScenes() const override { return true; }
};

// Finds another object by name in its Awake: every object of the scene must exist by then.
class Seeker : public Component {
 public:
  explicit Seeker(std::string target) : target_(std::move(target)) {}
  void Awake() override { found = bool(Find(target_)); }
  // Starts false, so it stays false both when Awake has not run and when the target did not exist
  // at that time.
  bool found = false;

 private:
  std::string target_;
};

using LifecycleTest = EngineTest;

TEST_F(LifecycleTest, AwakeForAllThenStartBeforeTheFirstUpdateThenUpdateEachFrame) {
  OneScene([this] {
    Probed("X");
    Probed("Y");
  });
  // No frame has run yet: building the scene is enough to wake its objects, while Start waits for
  // the first frame.
  EXPECT_EQ(*journal_, (Journal{"X.Awake", "Y.Awake"}));
  Frame();
  Frame();
  // The Starts of all objects come before the first Update of any, so Y has started by the time X
  // updates. The second frame adds updates alone.
  EXPECT_EQ(*journal_, (Journal{"X.Awake", "Y.Awake", "X.Start", "Y.Start", "X.Update", "Y.Update",
                                "X.Update", "Y.Update"}));
}

TEST_F(LifecycleTest, AnInheritedUpdateRunsAndKeepsTheCreationOrder) {
  Object x;
  OneScene([&] {
    x = CreateObject("X");
    x.AddComponent<Seeker>("Y");  // no Update of its own
    Probed("Y");
  });
  Frame();
  journal_->clear();
  // Added after Y has already been updating, so an order by time of adding would put Y first. The
  // new component wakes at once and starts in the next frame.
  x.AddComponent<Keeper>("X", journal_);  // its Update comes from Probe
  Frame();
  Frame();
  EXPECT_EQ(*journal_, (Journal{"X.Awake", "X.Start", "X.Update", "Y.Update", "X.Update", "Y.Update"}))
      << "X, the older object, is updated before Y";
}

TEST_F(LifecycleTest, AwakeSeesObjectsCreatedLaterInTheSameScene) {
  Seeker* seeker = nullptr;
  OneScene([&] {
    // The pointer is taken in the middle of the build and read after it, so the component must not
    // move when more objects are made.
    seeker = &CreateObject("First").AddComponent<Seeker>("Second");
    CreateObject("Second");
  });
  ASSERT_NE(seeker, nullptr);
  EXPECT_TRUE(seeker->found);
}

TEST_F(LifecycleTest, SceneLoadTakesEffectAtTheEndOfTheFrame) {
  Object x;
  std::vector<std::string> changes;
  Scenes({{"A",
           [&] {
             x = Probed("X");
             Probed("Y");
           }},
          {"B", [&] { Probed("Z"); }}});
  // Notes at the moment of the call whether Z can be found, which the journal alone would not
  // show.
  OnActiveSceneChanged([&](const std::string& from, const std::string& to) {
    changes.push_back(from + "->" + to + (Find("Z") ? " Z exists" : " no Z"));
    journal_->push_back("changed");
  });
  Frame();
  x.GetComponent<Probe>()->onUpdate = [] { LoadScene("B"); };
  journal_->clear();
  Frame();
  // The load asked for in X's Update does not cut the frame short: Y still updates. Then the old
  // objects go, Z is made, the callback runs and Z wakes last.
  EXPECT_EQ(*journal_, (Journal{"X.Update", "Y.Update", "X.OnDestroy", "Y.OnDestroy", "changed", "Z.Awake"}));
  EXPECT_EQ(changes, (std::vector<std::string>{"A->B Z exists"}));
  EXPECT_FALSE(x);
  EXPECT_EQ(ActiveSceneName(), "B");
  EXPECT_EQ(ActiveSceneIndex(), 1);
}

TEST_F(LifecycleTest, LoadByIndexAndUnknownScenesAreReported) {
  Scenes({{"A", [&] { Probed("X"); }}, {"B", [&] { Probed("Z"); }}});
  // Indices count from zero in the order of the scene list, so 1 is B.
  LoadScene(1);
  Frame();
  EXPECT_TRUE(Find("Z"));
  const int before = Errors();
  // Neither request names a scene in the list. Each is reported as one error and B stays loaded.
  LoadScene("Nowhere");
  LoadScene(7);
  Frame();
  EXPECT_EQ(Errors(), before + 2);
  EXPECT_EQ(ActiveSceneName(), "B");
}

TEST_F(LifecycleTest, KeptObjectSurvivesAndItsSecondCopyRemovesItselfBeforeAwake) {
  Object keeper;
  Scenes({{"A",
           [&] {
             Object k = CreateObject("Keeper");
             k.AddComponent<Keeper>("Keeper", journal_);
             CreateObject("Child", k);
             // Keeps the handle of the first copy. Without the test, the second build of A would
             // overwrite it, and the handle could no longer tell whether the original survived.
             if (!keeper) keeper = k;
             Probed("Plain");
           }},
          {"B", [&] { Probed("Other"); }}});
  LoadScene("B");
  Frame();
  EXPECT_TRUE(keeper);
  EXPECT_TRUE(Find("Keeper/Child"));
  EXPECT_FALSE(Find("Plain"));
  LoadScene("A");
  Frame();
  EXPECT_TRUE(keeper);
  int keepers = 0, keeperAwakes = 0, keeperDestroys = 0;
  // Counts by name over a whole list, because Find returns one object and would hide a second
  // Keeper. The journal was never cleared here, so the counts below cover both visits to A.
  for (Object o : FindAllWithTag("")) keepers += o.Name() == "Keeper";
  for (const auto& line : *journal_) {
    keeperAwakes += line == "Keeper.Awake";
    keeperDestroys += line == "Keeper.OnDestroy";
  }
  EXPECT_EQ(keepers, 1);
  EXPECT_EQ(keeperAwakes, 1);
  EXPECT_EQ(keeperDestroys, 0) << "a copy that never woke gets no OnDestroy";
  EXPECT_TRUE(Find("Plain"));
}

TEST_F(LifecycleTest, ObjectMadeDuringAFrameWakesAtOnceAndStartsNextFrame) {
  Object maker;
  OneScene([&] { maker = Probed("Maker"); });
  Frame();
  maker.GetComponent<Probe>()->onUpdate = [&] {
    Probed("Made");
    maker.GetComponent<Probe>()->onUpdate = nullptr;
  };
  journal_->clear();
  Frame();
  // Made wakes inside Maker's Update, yet it gets neither Start nor Update in the frame that made
  // it.
  EXPECT_EQ(*journal_, (Journal{"Maker.Update", "Made.Awake"}));
  journal_->clear();
  Frame();
  // Starts come ahead of all updates, so Made.Start precedes the update of the older Maker.
  EXPECT_EQ(*journal_, (Journal{"Made.Start", "Maker.Update", "Made.Update"}));
}

TEST_F(LifecycleTest, TemplateTreeExistsBeforeItsComponentsWake) {
  Seeker* seeker = nullptr;
  OneScene([] {});
  RegisterTemplate("Pair", [&] {
    Object parent = CreateObject("Parent");
    // Kid is made on the next line, so this path can be found just if Awake is held back until the
    // builder has returned the finished tree.
    seeker = &parent.AddComponent<Seeker>("Parent/Kid");
    CreateObject("Kid", parent);
    return parent;
  });
  Object made = Instantiate("Pair");
  ASSERT_TRUE(made);
  EXPECT_EQ(made.Name(), "Parent");
  ASSERT_NE(seeker, nullptr);
  EXPECT_TRUE(seeker->found);
  const int before = Errors();
  EXPECT_FALSE(Instantiate("NoSuchTemplate"));
  EXPECT_EQ(Errors(), before + 1);
}

TEST_F(LifecycleTest, InactiveObjectGetsNoFramesUntilActivated) {
  Object sleeper;
  OneScene([&] {
    sleeper = Probed("Sleeper");
    // Switched off while the scene is still being built. It is woken all the same, but its Start
    // is put off until the first frame in which it is active.
    sleeper.SetActive(false);
  });
  Frame();
  EXPECT_EQ(*journal_, (Journal{"Sleeper.Awake"}));
  sleeper.SetActive(true);
  Frame();
  EXPECT_EQ(*journal_, (Journal{"Sleeper.Awake", "Sleeper.Start", "Sleeper.Update"}));
}

// The list of Updates to call is kept across frames: every way a started object goes out of it
// or comes back must be seen, whichever object switched it off.
TEST_F(LifecycleTest, AStartedObjectUpdatesExactlyWhileItAndItsParentsAreOn) {
  Object shelf, box, mover;
  OneScene([&] {
    shelf = CreateObject("Shelf");
    box = CreateObject("Box");
    mover = Probed("Mover", shelf);
  });
  Frame();  // Mover starts and updates
  // Makes one change, runs one frame and counts Mover's updates in it, so the answer is 0 or 1.
  // Other lines, such as its OnDestroy, do not count.
  const auto updatesIn = [&](auto change) {
    journal_->clear();
    change();
    Frame();
    return std::count(journal_->begin(), journal_->end(), "Mover.Update");
  };
  // The steps build on one another, so their order matters. For example, Box is switched off while
  // Mover is under Shelf, which is why turning Shelf on brings the update back although Box stays
  // off.
  EXPECT_EQ(updatesIn([&] { shelf.SetActive(false); }), 0);
  EXPECT_EQ(updatesIn([&] { CreateObject("Other"); }), 0);  // an unrelated change
  EXPECT_EQ(updatesIn([&] { mover.SetParent(box); }), 1);
  EXPECT_EQ(updatesIn([&] { mover.SetParent(shelf); }), 0);
  EXPECT_EQ(updatesIn([&] { box.SetActive(false); }), 0);
  EXPECT_EQ(updatesIn([&] { shelf.SetActive(true); }), 1);
  EXPECT_EQ(updatesIn([&] { mover.SetActive(false); }), 0);
  EXPECT_EQ(updatesIn([&] { shelf.SetActive(false); }), 0);
  EXPECT_EQ(updatesIn([&] { mover.SetActive(true); }), 0);  // its parent still holds it off
  EXPECT_EQ(updatesIn([&] { Destroy(shelf); }), 0);         // and goes with it
  EXPECT_EQ(updatesIn([] {}), 0);
}

}  // namespace
}  // namespace quad::engine::test
