// Text labels for UI text, drawn with the game's font.
#pragma once

#include <string>

#include "platform/Types.h"

namespace quad {

struct TextLabel {
  enum class Align { Left, Center, Right };
  std::string text;
  float height = 0.5f;  // glyph height in world units
  Color color{0, 0, 0, 1};
  Align align = Align::Center;
  int order = 1000;  // drawing order, like a sprite's
  bool enabled = true;
  bool bold = false;
};

}  // namespace quad
