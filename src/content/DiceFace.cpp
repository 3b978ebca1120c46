#include "content/DiceFace.h"

namespace ludo::content {

std::string DiceFace::FaceImage(int value) {
  return value >= 1 && value <= 6 ? "dice_" + std::to_string(value) : kRestingImage;
}

void DiceFace::Update() {
  const quad::Object die = GameObject();
  const quad::Animator& animator = die.GetAnimator();
  const quad::AnimatorController* controller = animator.Controller();
  if (!controller) return;
  // The state changes a few times a throw; the clip is looked up again only then.
  if (controller != clipController_ || animator.CurrentState() != clipState_) {
    clipController_ = controller;
    clipState_ = animator.CurrentState();
    clip_ = controller->FindState(clipState_);
  }
  const quad::AnimationClip* clip = clip_;
  // While a clip with frames of its own runs, those frames are the face.
  if (clip && !clip->frames.empty() && animator.StateTime() < clip->length) return;
  // Every frame: the names are made once, and the image is set only when the face changes.
  static const std::string faces[7] = {FaceImage(0), FaceImage(1), FaceImage(2), FaceImage(3),
                                       FaceImage(4), FaceImage(5), FaceImage(6)};
  const int value = animator.GetInteger("DiceValue");
  const std::string& image = faces[value >= 1 && value <= 6 ? value : 0];
  quad::Sprite& sprite = die.GetSprite();
  if (sprite.image != image) sprite.image = image;
}

}  // namespace ludo::content
