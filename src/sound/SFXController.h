// The match's sound effects, asked for by name: "dice", "Walk", "ComeFromHome", "kill" on the
// effects source, "victory" (a piece reaching home) on a source of its own. Put it on an object of
// the match scene with two audio sources, effects first and victory second.
#pragma once

#include <string>
#include <string_view>

#include "platform/Component.h"
#include "sound/AudioSourceRef.h"
#include "sound/SoundSettings.h"

namespace ludo {

class SFXController : public quad::Component {
 public:
  // Filled when the match scene's copy starts; they refer to that scene's sources.
  static inline std::string diceClip;
  static inline std::string buttonClip;  // loaded for the match, not played
  static inline std::string victoryClip;
  static inline std::string playerWalk;
  static inline std::string playerKilled;
  static inline std::string playerComeFromHome;
  static inline AudioSourceRef audioSource;
  static inline AudioSourceRef victorySource;
  static inline AudioSourceRef ladderSource;  // the board has no ladders

  // Each effect cuts off the one before it on the effects source; with effects off nothing is
  // stopped and nothing plays.
  static void PlaySound(std::string_view source) {
    if (!EffectsTurnedOff()) Play(source);  // asked many times a turn, mostly with effects off
  }
  static void StopSound() {}

  void Start() override;
  void OnDestroy() override;

 private:
  static void Play(std::string_view source);
};

}  // namespace ludo
