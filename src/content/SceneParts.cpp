/*
 * Builds menu text and buttons as world objects in one shared style, leaving wording and height to
 * the scene.
 */
#include "content/SceneParts.h"

#include "content/Labels.h"

namespace ludo::content {
namespace {
constexpr quad::Color kLightText{0.93f, 0.94f, 0.97f, 1};
}  // namespace

void Caption(const std::string& name, const std::string& text, float y, float height) {
  Label(name, text, {0, y}, height, kLightText, true);
}

void MenuButton(const char* handler, const char* text, float y, quad::Object screen) {
  quad::Object button = quad::CreateObject(handler);
  button.SetPosition(quad::Vec2{0, y});
  button.AddSprite({.image = "button", .size = {6.0f, 1.2f}});
  quad::TextLabel label;
  label.text = text;
  label.height = 0.45f;
  button.AddText(label);
  // The target is passed as an id, so the screen object has to be created first.
  button.AddButton({.onClick = handler, .target = screen.Id()});
}

}  // namespace ludo::content
