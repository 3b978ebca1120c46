// Pieces the menu screens (home, selection) share: the world backdrop that the camera fits, and
// the shade that dims the screen behind a panel or pop-up and keeps clicks from reaching it.
#pragma once

#include <string>

#include "platform/Engine.h"

namespace ludo::content {

// A world backdrop of the reference screen's shape, with the camera fitted to it.
quad::Object BuildMenuBackdrop(const std::string& name);

// A full-screen dimming child of `panel`, drawn just below it, that absorbs clicks.
quad::Object AddShade(quad::Object panel, int panelOrder);

}  // namespace ludo::content
