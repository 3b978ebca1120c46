// The menu screens' own pictures, drawn by code and registered by name: "logo_board" (the
// home screen's board-and-die motif), "backdrop" (the menus' world backdrop), "icon_settings",
// "icon_back", "thumb_more_games" and "thumb_puzzle" (the links to the publisher's other games).
#pragma once

#include "content/DrawArt.h"

namespace ludo::content {

// The size of "backdrop", at 10 pixels a world unit: the 10.8 x 19.2 reference screen in its
// middle, with room around it for any screen shape.
inline constexpr int kMenuBackdropPixels[2] = {346, 250};

void RegisterScreenArt();  // idempotent

}  // namespace ludo::content
