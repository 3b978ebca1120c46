// Objects made from plans: the very objects the calls one by one make, on every build of the
// scene and in every engine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/headless/Headless.h"
#include "platform/Engine.h"
#include "platform/ObjectPlans.h"

namespace quad::engine::test {
namespace {

const ObjectPlans& Planned() {
  static const ObjectPlans plans({
      {.name = "Square",
       .position = {1, 2, 0},
       .tag = "Blocks",
       .sprite = Sprite{.image = "square", .order = -5}},
      {.name = "Mark",
       .parent = 0,
       .position = {1.3f, 2.7f, 0},
       .sprite = Sprite{.image = "mark", .size = {0.5f, 0.5f}, .enabled = false},
       .text = TextLabel{.text = "3", .height = 0.25f, .bold = true}},
      {.name = "Square", .position = {-0.1f, 0.3f, 0}, .tag = "Blocks"},
      {.name = "Mark", .parent = 2, .position = {0.6f, 0.9f, 0}, .tag = "Marks"},
      {.name = "Flag", .parent = 0, .position = {0.3f, -0.45f, 0}, .local = true, .tag = "Marks"},
      // Controls on the screen layer: a panel with a button on it, and a shade that takes clicks.
      {.name = "Panel",
       .position = {0.5f, -1, 0},
       .sprite = Sprite{.image = "panel", .size = {4, 3}},
       .screenAnchor = Vec2{0, 1},
       .panel = true},
      {.name = "Ok",
       .parent = 5,
       .position = {0, -0.5f, 0},
       .local = true,
       .sprite = Sprite{.image = "button", .size = {2, 1}, .order = 3},
       .text = TextLabel{.text = "Ok"},
       .button = Button{.interactable = false, .onClick = "OnOk", .argument = 2}},
      {.name = "Shade",
       .parent = 5,
       .local = true,
       .sprite = Sprite{.image = "pixel", .size = {40, 40}, .order = -1},
       .click = ClickArea{.size = {40, 40}}},
  });
  return plans;
}

// What the plans above say, call by call.
std::vector<Object> ByCalls() {
  std::vector<Object> made;
  for (const ObjectPlan& plan : Planned().Plans()) {
    Object o = CreateObject(plan.name, plan.parent >= 0 ? made[std::size_t(plan.parent)] : Object{});
    if (plan.screenAnchor) o.SetScreenAnchor(*plan.screenAnchor);
    if (plan.local)
      o.SetLocalPosition(plan.position);
    else
      o.SetPosition(plan.position);
    if (plan.sprite) o.AddSprite(*plan.sprite);
    if (plan.text) o.AddText(*plan.text);
    if (plan.click) o.AddClickArea(*plan.click);
    if (plan.button) o.AddButton(*plan.button);
    if (plan.panel) o.MarkAsPanel();
    o.SetTag(plan.tag);
    made.push_back(o);
  }
  return made;
}

// Everything a caller can see of the objects, and of the lookups that find them.
std::vector<std::string> Seen(const std::vector<Object>& objects) {
  std::vector<std::string> seen;
  for (const Object& o : objects) {
    const Vec3 local = o.LocalPosition();
    std::string line = std::to_string(o.Id()) + " " + o.Name() + " " + o.Tag() + " under " +
                       std::to_string(o.Parent().Id()) + " at " + std::to_string(local.x) + "," +
                       std::to_string(local.y) + "," + std::to_string(local.z);
    if (o.HasSprite()) {
      const Sprite& s = o.GetSprite();
      line += " sprite " + s.image + " " + std::to_string(s.size.x) + " " + std::to_string(s.order) +
              (s.enabled ? " on" : " off");
    }
    if (o.HasText()) line += " text " + o.GetText().text + " " + std::to_string(o.GetText().height);
    if (o.OnScreenLayer())
      line += " anchored " + std::to_string(o.ScreenAnchor().x) + "," + std::to_string(o.ScreenAnchor().y);
    if (o.HasClickArea()) line += " click " + std::to_string(o.GetClickArea().size.x);
    if (o.HasButton())
      line += " button " + o.GetButton().onClick + " " + std::to_string(o.GetButton().argument);
    if (o.IsPanel()) line += " panel";
    seen.push_back(line);
  }
  for (const char* tag : {"Blocks", "Marks"})
    for (const Object& o : FindAllWithTag(tag))
      seen.push_back(std::string(tag) + " " + std::to_string(o.Id()));
  for (const char* path : {"Square", "Mark", "Square/Mark", "Square/Flag"})
    seen.push_back(std::to_string(Find(path).Id()));
  return seen;
}

// Two builds of the scene (the second in the slots the first left), as seen after each.
std::vector<std::vector<std::string>> TwoBuilds(bool planned) {
  HeadlessBackend backend;
  std::vector<Object> made;
  CreateObject("Before");  // kept out of the scene's slots: the builds' ids are not the first ones
  SetSceneList({{"Board", [&] { made = planned ? CreateObjects(Planned()) : ByCalls(); }}});
  backend.Start("Board");
  backend.Step(0.1);
  // The clickable ones are in the engine's click lists, where the hit test finds them.
  const auto clicks = [&] {
    return std::string(backend.Click(Find("Panel/Ok")) ? "Ok hit" : "Ok missed") +
           (backend.Click(Find("Panel/Shade")) ? " Shade hit" : " Shade missed");
  };
  std::vector<std::vector<std::string>> builds{Seen(made)};
  builds.back().push_back(clicks());
  LoadScene("Board");
  backend.Step(0.1);
  builds.push_back(Seen(made));
  builds.back().push_back(clicks());
  EXPECT_EQ(backend.GetEngine().ReportedErrors(), 0);
  return builds;
}

TEST(ObjectPlansTest, PlannedObjectsAreTheObjectsTheCallsMakeOnEveryBuildInEveryEngine) {
  const auto byCalls = TwoBuilds(false);
  ASSERT_EQ(byCalls.size(), 2u);
  EXPECT_NE(byCalls[0], byCalls[1]) << "the second build's objects have ids of their own";
  EXPECT_EQ(TwoBuilds(true), byCalls);
  // A later engine has lookup lists of its own: what was found in the last one is not used.
  EXPECT_EQ(TwoBuilds(true), byCalls);
}

TEST(ObjectPlansTest, ObjectsMadeInTheRecordsOfGoneOnesBearOnlyTheirOwnNamesAndTags) {
  HeadlessBackend backend;
  // Long names and tags (past a string's inner room), then a scene of untagged objects made in
  // the records they leave, by plan and by call.
  const ObjectPlans first(
      {{.name = "a square of the first board", .tag = "the first board's squares"},
       {.name = "a mark of the first board", .parent = 0, .tag = "the first board's marks"}});
  const ObjectPlans second({{.name = "Square"}, {.name = "a mark on the second board", .parent = 0}});
  std::vector<Object> made;
  SetSceneList({{"First", [&] { made = CreateObjects(first); }}, {"Second", [&] {
                                                                    made = CreateObjects(second);
                                                                    made.push_back(CreateObject("x"));
                                                                  }}});
  backend.Start("First");
  backend.Step(0.1);
  ASSERT_EQ(FindAllWithTag("the first board's marks").size(), 1u);
  LoadScene("Second");
  backend.Step(0.1);
  ASSERT_EQ(made.size(), 3u);
  const char* names[] = {"Square", "a mark on the second board", "x"};
  for (std::size_t i = 0; i < made.size(); ++i) {
    EXPECT_EQ(made[i].Name(), names[i]);
    EXPECT_EQ(made[i].Tag(), "");
    EXPECT_EQ(Find(names[i]), made[i]) << names[i];
  }
  for (const char* gone : {"the first board's squares", "the first board's marks"})
    EXPECT_TRUE(FindAllWithTag(gone).empty()) << gone;
  EXPECT_FALSE(Find("a square of the first board"));
}

TEST(ObjectPlansTest, APlanWhoseParentIsNotAnEarlierPlanIsMadeAtTheTopLevelAndReported) {
  HeadlessBackend backend;
  const ObjectPlans plans({{.name = "Orphan", .parent = 0}, {.name = "Late"}});
  std::vector<Object> made;
  SetSceneList({{"S", [&] { made = CreateObjects(plans); }}});
  backend.Start("S");
  ASSERT_EQ(made.size(), 2u);
  EXPECT_FALSE(made[0].Parent());
  EXPECT_EQ(Find("Orphan"), made[0]);
  EXPECT_EQ(backend.GetEngine().ReportedErrors(), 1);
}

}  // namespace
}  // namespace quad::engine::test
