// Places a screen's controls for the shape of the screen: each root control on the screen layer
// has a portrait and a landscape placement (anchor, position and an optional scale), and the one
// that fits is applied when the screen starts and again whenever the screen's size changes.
#pragma once

#include <vector>

#include "platform/Component.h"

namespace ludo {

struct ScreenPlacement {
  quad::Vec2 anchor{0.5f, 0.5f};  // (0, 0) the bottom-left corner of the screen, (1, 1) the top-right
  quad::Vec2 at{0, 0};            // screen units from the anchor
  float scale = 1;                // the control and everything on it, e.g. a pop-up shrunk to fit
};

// A placement counted from the centre of the screen.
inline ScreenPlacement FromCentre(quad::Vec2 at, float scale = 1) {
  return {.at = at, .scale = scale};
}

class OrientationLayout : public quad::Component {
 public:
  // Landscape when the screen is wider than it is tall.
  static bool Landscape(int width, int height) { return width > height; }

  // A root control and its two placements; it is placed at once for the current screen.
  void Add(quad::Object control, ScreenPlacement portrait, ScreenPlacement landscape);
  // The same placement in both shapes: a control that only needs to be placed once.
  void Add(quad::Object control, ScreenPlacement both) { Add(control, both, both); }

  bool InLandscape() const { return landscape_; }

  void Start() override;
  void Update() override;

 private:
  // A part of a control's tree as it was built, before any scale was applied.
  struct Part {
    quad::Object object;
    quad::Vec2 scale;
    quad::Vec3 local;
  };
  struct Entry {
    quad::Object control;
    ScreenPlacement portrait, landscape;
    std::vector<Part> parts;  // its descendants, kept once the first scale is applied
    quad::Vec2 builtScale;
  };

  void Apply();
  static void Place(Entry& entry, const ScreenPlacement& placement);

  std::vector<Entry> entries_;
  int width_ = 0;
  int height_ = 0;
  bool landscape_ = false;
};

}  // namespace ludo
