// The game's sound clips, synthesized by our own code the first time they are needed and kept for
// the run; registering them in an engine is a copy.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/Types.h"

namespace ludo::content {

inline constexpr const char* kMusicClip = "music";

// Every clip by its resource name: the effects, the clicks, the fanfare and the music loop.
const std::vector<std::pair<std::string, quad::ClipData>>& GameClips();

// Registers every clip that the engine does not hold yet.
void RegisterGameSounds();

namespace sounds {
// Match effects.
quad::ClipData DiceRattle();
quad::ClipData Step();
quad::ClipData LeaveYard();
quad::ClipData Capture();
quad::ClipData HomeChime();
// Buttons and screens.
quad::ClipData Click();
quad::ClipData PlayPop();
quad::ClipData Fanfare();
// The tune under every screen: a seamless loop.
quad::ClipData MusicLoop();
}  // namespace sounds

}  // namespace ludo::content
