// Shows the die's face: the throw clip swaps its rolling frames itself; once it is over the face
// follows the animator's "DiceValue" ("dice_1" .. "dice_6"), and a tilted rolling frame stands
// for the die at rest (value 0), so that a die waiting for a throw never reads as a number.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/Animation.h"
#include "platform/Component.h"

namespace ludo::content {

class DiceFace : public quad::Component {
 public:
  // The face images by shown value; 0 stands for the die at rest.
  static constexpr std::string_view kFaces[7] = {"dice_roll_1", "dice_1", "dice_2", "dice_3",
                                                 "dice_4",      "dice_5", "dice_6"};
  static inline const std::string kRestingImage{kFaces[0]};

  // The image for a shown value: "dice_N" for 1..6, the resting image otherwise.
  static std::string FaceImage(int value) {
    return std::string(kFaces[value >= 1 && value <= 6 ? value : 0]);
  }

  void Update() override;
  bool UpdateIsIdle() const override;  // the face shown is the one due

 private:
  static constexpr std::string_view kValueParameter = "DiceValue";
  int FaceDue(const quad::Animator& animator) const;
  int DiceValue(const quad::Animator& animator) const;
  bool FindValue(const quad::Animator& animator) const;
  // Where "DiceValue" was found, and the controller it was found in.
  mutable std::shared_ptr<const quad::AnimatorController> valueIn_;
  mutable int valueAt_ = 0;
};

}  // namespace ludo::content
