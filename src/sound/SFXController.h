// The match's sound effects by name: "dice", "Walk", "ComeFromHome", "kill", "victory".
// Silent for now: the clips and the sound settings come with the sound of the game.
#pragma once

#include <string>

#include "platform/Component.h"

namespace ludo {

class SFXController : public quad::Component {
 public:
  static void PlaySound(const std::string& source);
  static void StopSound() {}
};

}  // namespace ludo
