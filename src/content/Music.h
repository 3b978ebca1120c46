// The sound that every screen shares: the "MusicGameObject", whose looped audio source plays the
// game's tune by itself, and the object of the button clicks. Both are kept across scenes; a
// scene that builds them again loses its second copies at once.
#pragma once

#include "platform/Engine.h"

namespace ludo::content {

// Builds the music object and the click player; returns the music object.
quad::Object BuildMusicObject();

// The object of the kept UISoundController: two audio sources, the second for clicks.
quad::Object BuildUISoundObject();

// The object of the match's SFXController: the effects source, then the victory source.
quad::Object BuildSFXObject();

}  // namespace ludo::content
