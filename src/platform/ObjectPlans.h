// Plain objects a scene makes the same way on every build (the squares of a board): described
// once, made again from the description with each build instead of being put together call by
// call.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Object.h"
#include "platform/Text.h"
#include "platform/Types.h"

namespace quad {

struct ObjectPlan {
  std::string name;
  int parent = -1;  // the place of an earlier plan in the same list; -1: the top level
  Vec3 position;    // in the world, as SetPosition takes it, or below the parent when `local`
  bool local = false;
  std::string tag;
  std::optional<Sprite> sprite;
  std::optional<TextLabel> text;
  // A control on the screen layer: its anchor (a root's), its click area and button, and whether
  // it is a panel the event log reports.
  std::optional<Vec2> screenAnchor;
  std::optional<ClickArea> click;
  std::optional<Button> button;
  bool panel = false;
};

// A picture at `at` in the world (below a parent, once one is given and `local` set).
inline ObjectPlan SpritePlan(std::string name, std::string image, Vec2 at, Vec2 size, int order) {
  return {.name = std::move(name),
          .position = {at.x, at.y, 0},
          .sprite = Sprite{.image = std::move(image), .size = size, .order = order}};
}

class ObjectPlans {
 public:
  explicit ObjectPlans(std::vector<ObjectPlan> plans) : plans_(std::move(plans)) {}
  const std::vector<ObjectPlan>& Plans() const { return plans_; }

 private:
  friend std::vector<Object> CreateObjects(const ObjectPlans& plans);
  std::vector<ObjectPlan> plans_;
  // The engine's lookup lists of each plan's name and tag, found once: they stay while the
  // engine runs. Found again when any object was renamed or a new engine started since.
  mutable std::uint64_t listsAt_ = 0;
  mutable std::vector<void*> lists_;  // two a plan: its name's, its tag's (null: no tag)
};

// Makes the planned objects in order, each exactly as CreateObject, SetScreenAnchor, SetPosition
// (SetLocalPosition for a `local` plan), AddSprite, AddText, AddClickArea, AddButton, MarkAsPanel
// and SetTag, called in that order, would make it; returns them in the plans' order.
std::vector<Object> CreateObjects(const ObjectPlans& plans);

}  // namespace quad
