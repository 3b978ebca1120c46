// Volume fades of an audio source, as timed routines that the caller starts on a component:
//   component.StartRoutine(AudioFadeController::FadeIn(source, 1));
// Both advance once per frame by the frame's duration and end with their owner.
#pragma once

#include "platform/Routine.h"
#include "sound/AudioSourceRef.h"

namespace ludo {

class AudioFadeController {
 public:
  // From volume 0, playing from the start, up by 0.2 per FadeTime seconds (the first step in the
  // starting frame) to exactly 1: with FadeTime 1 the music takes about five seconds to come back.
  static quad::Routine FadeIn(AudioSourceRef source, float FadeTime);
  // Down from the current volume to 0 in FadeTime seconds; then stopped, with the volume it had.
  static quad::Routine FadeOut(AudioSourceRef source, float FadeTime);
};

}  // namespace ludo
