// Shows the die's face: the throw clip swaps its rolling frames itself; once it is over the face
// follows the animator's "DiceValue" ("dice_1" .. "dice_6"), and a tilted rolling frame stands
// for the die at rest (value 0), so that a die waiting for a throw never reads as a number.
#pragma once

#include <string>

#include "platform/Animation.h"
#include "platform/Component.h"

namespace ludo::content {

class DiceFace : public quad::Component {
 public:
  static inline const std::string kRestingImage = "dice_roll_1";

  // The image for a shown value: "dice_N" for 1..6, the resting image otherwise.
  static std::string FaceImage(int value);

  void Update() override;
  bool UpdateIsIdle() const override;  // the face shown is the one due
};

}  // namespace ludo::content
