// The music: one "MusicGameObject" kept across scenes, whose audio source loops the game's tune.
// Every scene that mutes or fades the music builds it; the second copy removes itself.
#pragma once

#include "platform/Engine.h"

namespace ludo::content {

quad::Object BuildMusicObject();

}  // namespace ludo::content
