// The victory screen's sound: when it starts, the music stops, the fanfare plays (only once the
// effects setting is stored as on) and the music comes back with a fade-in. Put it on any object
// of the victory scene with an audio source (the fanfare plays on the first); the scene also
// needs the "MusicGameObject" (content's BuildMusicObject).
#pragma once

#include <string>

#include "platform/Component.h"
#include "sound/AudioSourceRef.h"

namespace ludo {

class VictorySoundController : public quad::Component {
 public:
  static inline std::string victoryClip;
  static inline AudioSourceRef audioSource;
  static inline std::string bgClip;  // the music has its own object
  static inline AudioSourceRef bgAudioSource;

  // The home button silences the fanfare.
  static void StopAudio();

  void Start() override;
  // Leaving the screen before the fade-in is over brings the music back to full volume, rather
  // than leaving it faint for the rest of the run.
  void OnDestroy() override;

 private:
  AudioSourceRef music_;
};

}  // namespace ludo
