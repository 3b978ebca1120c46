/*
 * Makes pictures, texts, buttons and panels either as live objects or as plans appended to a list.
 * Both ways fill in labels, button facets and title places through the same helpers, so a change
 * to one of those alters both. An item with a parent is placed relative to it, and one without is
 * placed from a screen anchor. Live objects take their parent from the Place, while plans take it
 * as an index into the list, which is why the Add functions return one.
 */
#include "content/Ui.h"

#include <utility>

namespace ludo::content::ui {
namespace {

// A parent takes precedence: `at` is then a local offset and the anchor is not used.
quad::Object Placed(const std::string& name, const Place& place) {
  quad::Object o = quad::CreateObject(name, place.parent);
  if (place.parent) {
    o.SetLocalPosition({place.at.x, place.at.y, 0});
  } else {
    o.SetScreenAnchor(place.anchor);
    o.SetPosition(place.at);
  }
  return o;
}

// The same place for a plan: below the plan at `parent`, or at its own anchor when there is none.
quad::ObjectPlan PlacedPlan(std::string name, const Place& place, int parent) {
  // place.parent is not read here; only the index counts, and any negative value means no parent.
  quad::ObjectPlan plan{.name = std::move(name), .parent = parent, .position = {place.at.x, place.at.y, 0}};
  plan.local = parent >= 0;
  if (parent < 0) plan.screenAnchor = place.anchor;
  return plan;
}

quad::TextLabel Label(const std::string& text, float height, quad::Color color, bool bold, int order) {
  quad::TextLabel label;
  label.text = text;
  label.height = height;
  label.color = color;
  label.bold = bold;
  label.order = order;
  return label;
}

// Takes the order just above the button's picture, so other items that overlap the button should
// not rely on having that order to themselves.
quad::TextLabel ButtonLabel(const ButtonSpec& control) {
  return Label(control.text, control.textHeight, kDarkText, false, control.order + 1);
}

quad::Button ButtonFacet(const ButtonSpec& control) {
  quad::Button button;
  button.onClick = control.handler;
  button.target = control.target.Id();
  button.argument = control.argument;
  return button;
}

// A panel's title near its top edge.
constexpr const char* kPanelImage = "panel";
constexpr float kTitleHeight = 0.55f;
// Measured from the panel's centre: a panel 10 units high gets its title at 5 - 0.75 = 4.25. The
// parent is left unset, for Panel to fill in or for AddPanelPlans to pass as an index.
Place TitlePlace(quad::Vec2 size) {
  return {.at = {0, size.y * 0.5f - 0.75f}};
}

}  // namespace

quad::Object Picture(const std::string& name, const std::string& image, Place place, quad::Vec2 size,
                     int order) {
  quad::Object o = Placed(name, place);
  o.AddSprite({.image = image, .size = size, .order = order});
  return o;
}

quad::Object Text(const std::string& name, const std::string& text, Place place, float height,
                  quad::Color color, bool bold, int order) {
  quad::Object o = Placed(name, place);
  o.AddText(Label(text, height, color, bold, order));
  return o;
}

// Picture, text and click handling all sit on one object, so the caption needs no child of its
// own.
quad::Object Button(const ButtonSpec& control) {
  quad::Object o = Picture(control.name, control.image, control.place, control.size, control.order);
  if (!control.text.empty()) o.AddText(ButtonLabel(control));
  o.AddButton(ButtonFacet(control));
  return o;
}

quad::Object Panel(const std::string& name, const std::string& title, Place place, quad::Vec2 size,
                   int order) {
  quad::Object panel = Picture(name, kPanelImage, place, size, order);
  panel.MarkAsPanel();
  if (!title.empty()) {
    Place at = TitlePlace(size);
    at.parent = panel;
    Text(name + "_title", title, at, kTitleHeight, kDarkText, true, order + 1);
  }
  return panel;
}

// Returns an index because a later push_back may move the plans and leave a reference dangling.
// The index holds as long as nothing is inserted or removed before it.
int AddPicturePlan(Plans& plans, std::string name, std::string image, Place place, int parent,
                   quad::Vec2 size, int order) {
  plans.push_back(PlacedPlan(std::move(name), place, parent));
  plans.back().sprite = quad::Sprite{.image = std::move(image), .size = size, .order = order};
  return int(plans.size()) - 1;
}

int AddTextPlan(Plans& plans, std::string name, const std::string& text, Place place, int parent,
                float height, quad::Color color, bool bold, int order) {
  plans.push_back(PlacedPlan(std::move(name), place, parent));
  plans.back().text = Label(text, height, color, bold, order);
  return int(plans.size()) - 1;
}

int AddButtonPlan(Plans& plans, const ButtonSpec& control, int parent) {
  const int at =
      AddPicturePlan(plans, control.name, control.image, control.place, parent, control.size, control.order);
  // back() is still the picture's plan, so the text and the button join it there.
  if (!control.text.empty()) plans.back().text = ButtonLabel(control);
  plans.back().button = ButtonFacet(control);
  return at;
}

int AddPanelPlans(Plans& plans, const std::string& name, const std::string& title, Place place, int parent,
                  quad::Vec2 size, int order) {
  const int panel = AddPicturePlan(plans, name, kPanelImage, place, parent, size, order);
  // Set before the title is added, since back() would then be the title's plan.
  plans.back().panel = true;
  if (!title.empty())
    AddTextPlan(plans, name + "_title", title, TitlePlace(size), panel, kTitleHeight, kDarkText, true,
                order + 1);
  // The panel's index, not the title's, so that callers can hang further plans below the panel.
  return panel;
}

}  // namespace ludo::content::ui
