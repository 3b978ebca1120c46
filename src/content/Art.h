// The match's sprites, drawn by code at start-up and registered by name.
//
// Image names: "piece_<Team>" (a piece with its team mark), "square", "square_<Team>" (a
// coloured square: start square and home column), "safe_star" (drawn over safe squares),
// "home_<Team>", "yard_<Team>", "board", "dice_1" .. "dice_6", "dice_roll_1" .. "dice_roll_6",
// "indicator" (a seat's mark), "choice_ring" and "choice_marker" (a piece offered for a choice),
// "count_badge" (three or more pieces on a square), "panel", "panel_<Team>", "button", "pixel" (a white 1x1,
// tinted freely), "icon_sfx_on", "icon_sfx_off", "icon_music_on", "icon_music_off" (the settings toggles).
#pragma once

namespace ludo::content {

void RegisterMatchArt();  // idempotent

}  // namespace ludo::content
