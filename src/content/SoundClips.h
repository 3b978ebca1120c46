// The game's sound clips, synthesized by our own code the first time they are played (or ahead,
// on a worker thread) and kept for the run; every engine of the process shares them.
#pragma once

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/Types.h"

namespace ludo::content {

inline constexpr const char* kMusicClip = "music";

// Every clip by its resource name: the effects, the clicks, the fanfare and the music loop.
const std::vector<std::pair<std::string, quad::ClipData>>& GameClips();

// Registers every clip that the engine does not hold yet, to be made when first played.
void RegisterGameSounds();
// For runs that nobody hears (the simulator): as RegisterGameSounds, but the tune is silence of
// its own length, since a headless engine only times the clips and the tune takes by far the
// longest to make.
void RegisterGameSoundsUnheard();
// Makes every clip but the tune now (once per process), e.g. before worker processes start.
void MakeGameEffects();
// Starts making every clip on a worker thread, the tune first, so that a window's first frame
// does not wait for them; the thread is joined when the handle goes.
[[nodiscard]] std::jthread MakeGameSoundsAhead();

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
// The tune under every screen: a seamless loop, of this many samples.
quad::ClipData MusicLoop();
int MusicSamples();
}  // namespace sounds

}  // namespace ludo::content
