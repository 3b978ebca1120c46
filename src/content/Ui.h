// The screens' controls on the screen layer: buttons, panels and labels anchored to an edge, a
// corner or the centre of the screen, in screen units (100 pixels of the 1080x1920 reference).
// Every screen builds its controls with these, so they share one look.
#pragma once

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/ObjectPlans.h"

namespace ludo::content::ui {

// Anchors: where on the screen a control's position is counted from.
inline constexpr quad::Vec2 kCentre{0.5f, 0.5f};
inline constexpr quad::Vec2 kTop{0.5f, 1.0f};
inline constexpr quad::Vec2 kBottom{0.5f, 0.0f};
inline constexpr quad::Vec2 kTopLeft{0.0f, 1.0f};
inline constexpr quad::Vec2 kTopRight{1.0f, 1.0f};
inline constexpr quad::Vec2 kBottomLeft{0.0f, 0.0f};
inline constexpr quad::Vec2 kBottomRight{1.0f, 0.0f};

// Drawing orders of the screen layer, low to high.
inline constexpr int kBackdropOrder = 100;
inline constexpr int kControlOrder = 150;
inline constexpr int kPanelOrder = 200;
inline constexpr int kPopUpOrder = 300;
inline constexpr int kOverlayOrder = 1000;

inline constexpr quad::Color kLightText{0.93f, 0.94f, 0.97f, 1};
inline constexpr quad::Color kDarkText{0.13f, 0.14f, 0.17f, 1};

// Where a control stands: on a parent (position from the parent's centre), or at its own anchor.
struct Place {
  quad::Vec2 at;                // screen units
  quad::Vec2 anchor = kCentre;  // used when there is no parent
  quad::Object parent = {};
};

struct ButtonSpec {
  std::string name;
  std::string text;  // may be empty (an icon button)
  Place place;
  quad::Vec2 size{5.2f, 1.3f};
  std::string handler;  // operation on a component of `target`
  quad::Object target;
  int argument = 0;
  std::string image = "button";
  int order = kControlOrder;
  float textHeight = 0.5f;
};

quad::Object Button(const ButtonSpec& control);

// A rounded panel with a title near its top edge; marked as a panel for the event log.
quad::Object Panel(const std::string& name, const std::string& title, Place place, quad::Vec2 size,
                   int order = kPanelOrder);

// A text on the screen layer.
quad::Object Text(const std::string& name, const std::string& text, Place place, float height,
                  quad::Color color = kLightText, bool bold = false, int order = kControlOrder + 1);

// A picture on the screen layer.
quad::Object Picture(const std::string& name, const std::string& image, Place place, quad::Vec2 size,
                     int order = kControlOrder);

// The same controls as plans, for a screen that makes the same ones in every build with
// quad::CreateObjects. Each goes below the plan at `parent` (its place in `plans`), or at its
// own anchor when `parent` is -1; `place.parent` is not read. Each returns the control's place.
// A button's target is whatever the control named when planned: a screen sets it once made.
using Plans = std::vector<quad::ObjectPlan>;
int AddPicturePlan(Plans& plans, std::string name, std::string image, Place place, int parent,
                   quad::Vec2 size, int order = kControlOrder);
int AddTextPlan(Plans& plans, std::string name, const std::string& text, Place place, int parent,
                float height, quad::Color color = kLightText, bool bold = false,
                int order = kControlOrder + 1);
int AddButtonPlan(Plans& plans, const ButtonSpec& control, int parent);
int AddPanelPlans(Plans& plans, const std::string& name, const std::string& title, Place place, int parent,
                  quad::Vec2 size, int order = kPanelOrder);

}  // namespace ludo::content::ui
