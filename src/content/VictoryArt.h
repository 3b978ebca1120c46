// The victory screen's sprites, drawn by code and registered by name.
//
// Image names: "victory_backdrop", "podium_gold", "podium_silver", "podium_bronze" (the steps,
// each with as many dots on its medal as its place), "star_blank", "star_filled" (the rating
// stars), "pennant_<Team>" (the bunting of the decorations).
#pragma once

namespace ludo::content {

// The size of "victory_backdrop": the 9 x 16 portrait the camera fits is its middle 160 x 256
// pixels, with room around it for any screen shape.
inline constexpr int kVictoryBackdropPixels[2] = {512, 370};
inline constexpr float kVictoryBackdropPixelsPerUnit = 160 / 9.f;

void RegisterVictoryArt();  // idempotent

}  // namespace ludo::content
