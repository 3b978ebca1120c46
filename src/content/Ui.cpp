#include "content/Ui.h"

namespace ludo::content::ui {
namespace {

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
  quad::TextLabel label;
  label.text = text;
  label.height = height;
  label.color = color;
  label.bold = bold;
  label.order = order;
  o.AddText(label);
  return o;
}

quad::Object Button(const ButtonSpec& control) {
  quad::Object o = Picture(control.name, control.image, control.place, control.size, control.order);
  if (!control.text.empty()) {
    quad::TextLabel label;
    label.text = control.text;
    label.height = control.textHeight;
    label.color = kDarkText;
    label.order = control.order + 1;
    o.AddText(label);
  }
  quad::Button button;
  button.onClick = control.handler;
  button.target = control.target.Id();
  button.argument = control.argument;
  o.AddButton(button);
  return o;
}

quad::Object Panel(const std::string& name, const std::string& title, Place place, quad::Vec2 size,
                   int order) {
  quad::Object panel = Picture(name, "panel", place, size, order);
  panel.MarkAsPanel();
  if (!title.empty())
    Text(name + "_title", title, {.at = {0, size.y * 0.5f - 0.75f}, .parent = panel}, 0.55f, kDarkText, true,
         order + 1);
  return panel;
}

}  // namespace ludo::content::ui
