// Finding objects: active ones only, in creation order, by name, path and tag.
#include "EngineFixture.h"

namespace quad::engine::test {
namespace {

using LookupTest = EngineTest;

// Looks objects up, changes a name, tag, parent or active state, and looks again, so that the
// answers have to follow the change and not an earlier result. Handles are compared directly, and
// a lookup that finds nothing gives one that tests false. Where several objects fit, creation
// order decides, even when the matching name or tag was given later. After a Destroy the tests run
// a frame before they look again. The last test covers the parent links on which paths and the
// active state depend.
TEST_F(LookupTest, FindReturnsTheFirstActiveObjectInCreationOrder) {
  Object hidden, second;
  OneScene([&] {
    hidden = CreateObject("Twin");
    hidden.SetActive(false);
    second = CreateObject("Twin");
    CreateObject("Twin");
  });
  EXPECT_EQ(Find("Twin"), second);
  second.SetActive(false);
  // The third Twin has no handle here, so the answer is described by the two it must not be.
  EXPECT_NE(Find("Twin"), second);
  EXPECT_NE(Find("Twin"), hidden);
  EXPECT_FALSE(Find("Nobody"));
  EXPECT_FALSE(Find(""));
}

TEST_F(LookupTest, RenamedObjectsAreFoundByTheirNewNameInCreationOrder) {
  Object early, late;
  OneScene([&] {
    early = CreateObject("Early");
    late = CreateObject("Piece");
  });
  early.SetName("Piece");  // created first, so it comes first under its new name
  EXPECT_EQ(Find("Piece"), early);
  EXPECT_FALSE(Find("Early"));
  Destroy(early);
  Frame();
  EXPECT_EQ(Find("Piece"), late);
}

TEST_F(LookupTest, TheRenameCountMovesOnEveryRenameAndEveryNewEngine) {
  Object piece;
  OneScene([&] { piece = CreateObject("Piece"); });
  // The count has no fixed starting value to rely on, so it is compared with an earlier reading.
  std::uint64_t before = NameChanges();
  piece.SetName("Piece");
  Frame();
  EXPECT_EQ(NameChanges(), before) << "the same name again, and a frame, rename nothing";
  piece.SetName("Moved");
  EXPECT_GT(NameChanges(), before);
  // Read again after the rename, so that the rise below can come from the new engine alone.
  before = NameChanges();
  { HeadlessBackend another; }  // its handles could name other objects than this engine's
  EXPECT_GT(NameChanges(), before);
}

TEST_F(LookupTest, PathsNameActiveChildren) {
  Object panel, hiddenPanel, ok;
  OneScene([&] {
    // Made first, so a search that stopped at the first Panel by name would end in the inactive
    // one and miss Panel/Row/Ok.
    hiddenPanel = CreateObject("Panel");
    CreateObject("Ok", hiddenPanel);
    panel = CreateObject("Panel");
    Object row = CreateObject("Row", panel);
    ok = CreateObject("Ok", row);
  });
  hiddenPanel.SetActive(false);
  EXPECT_EQ(Find("Panel/Row/Ok"), ok);
  EXPECT_FALSE(Find("Panel/Ok")) << "the only Panel/Ok is under an inactive panel";
  EXPECT_EQ(hiddenPanel.FindChild("Ok").Name(), "Ok") << "FindChild also sees inactive objects";
  EXPECT_EQ(panel.FindChild("Row/Ok"), ok);
  // Ok itself is still switched on here. It drops out of the lookups because Row, its parent, is
  // off.
  Find("Panel/Row").SetActive(false);
  EXPECT_FALSE(Find("Panel/Row/Ok"));
  EXPECT_FALSE(Find("Ok")) << "an object under an inactive parent is inactive too";
}

TEST_F(LookupTest, TagsListActiveObjectsInCreationOrder) {
  std::vector<Object> made;
  OneScene([&] {
    for (const char* name : {"a", "b", "c", "d"}) {
      Object o = CreateObject(name);
      o.SetTag(std::string(name) == "c" ? "Other" : "Blocks");
      made.push_back(o);
    }
  });
  made[0].SetActive(false);
  EXPECT_EQ(FindAllWithTag("Blocks"), (std::vector<Object>{made[1], made[3]}));
  EXPECT_EQ(FindWithTag("Blocks"), made[1]);
  EXPECT_FALSE(FindWithTag("Missing"));
  // A tag given later still lists the object in its creation place; a tag taken away or an
  // object destroyed leaves the list.
  made[2].SetTag("Blocks");
  made[3].SetTag("Other");
  // Object c now stands between b and the place d had, although it got the tag last. Object a
  // still bears the tag but is inactive, so it stays out.
  EXPECT_EQ(FindAllWithTag("Blocks"), (std::vector<Object>{made[1], made[2]}));
  Destroy(made[1]);
  Frame();
  EXPECT_EQ(FindAllWithTag("Blocks"), (std::vector<Object>{made[2]}));
  EXPECT_EQ(FindAllWithTag("Other"), (std::vector<Object>{made[3]}));
}

TEST_F(LookupTest, ChildrenFollowTheirParentAndKeepTheirWorldPlace) {
  Object parent, child;
  OneScene([&] {
    parent = CreateObject("Parent");
    parent.SetPosition(Vec3{1, 2, 0});
    child = CreateObject("Child");
    child.SetPosition(Vec3{5, 5, 0});
  });
  // The world place is kept and the local one worked out anew: (5, 5) less the parent's (1, 2)
  // gives (4, 3). When the parent then moves to the origin, the child goes along and its world
  // place becomes (4, 3).
  child.SetParent(parent);
  EXPECT_EQ(child.Position(), (Vec3{5, 5, 0}));
  EXPECT_EQ(child.LocalPosition(), (Vec3{4, 3, 0}));
  parent.SetPosition(Vec3{0, 0, 0});
  EXPECT_EQ(child.Position(), (Vec3{4, 3, 0}));
  EXPECT_EQ(parent.Children(), (std::vector<Object>{child}));
  const int before = Errors();
  // The request is refused with one error, and the parent stays at the top level.
  parent.SetParent(child);  // would make a loop
  EXPECT_EQ(Errors(), before + 1);
  EXPECT_FALSE(parent.Parent());
}

}  // namespace
}  // namespace quad::engine::test
