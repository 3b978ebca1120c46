// The menu screens' own pictures, drawn by code and registered by name: "logo_board" (the
// home screen's board-and-die motif), "backdrop" (the menus' world backdrop), "icon_settings",
// "icon_back", "thumb_more_games" and "thumb_puzzle" (the links to the publisher's other games).
#pragma once

#include "content/DrawArt.h"

namespace ludo::content {

std::vector<NamedImage> DrawScreenArt();
void RegisterScreenArt();  // idempotent

}  // namespace ludo::content
