// Small builders the menu scenes share while they are drawn in the world.
#pragma once

#include <string>

#include "platform/Engine.h"

namespace ludo::content {

// A bold light title or caption centred at height y.
void Caption(const std::string& name, const std::string& text, float y, float height);
// A button named after its handler, which is an operation of the screen's component.
void MenuButton(const char* handler, const char* text, float y, quad::Object screen);

}  // namespace ludo::content
