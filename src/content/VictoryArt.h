// The victory screen's sprites, drawn by code and registered by name.
//
// Image names: "victory_backdrop", "podium_gold", "podium_silver", "podium_bronze" (the steps,
// each with as many dots on its medal as its place), "star_blank", "star_filled" (the rating
// stars), "pennant_<Team>" (the bunting of the decorations).
#pragma once

namespace ludo::content {

void RegisterVictoryArt();  // idempotent

}  // namespace ludo::content
