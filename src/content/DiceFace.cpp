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
  const quad::AnimationClip* clip = controller->FindState(animator.CurrentState());
  // While a clip with frames of its own runs, those frames are the face.
  if (clip && !clip->frames.empty() && animator.StateTime() < clip->length) return;
  std::string image = FaceImage(animator.GetInteger("DiceValue"));
  quad::Sprite& sprite = die.GetSprite();
  if (sprite.image != image) sprite.image = std::move(image);
}

}  // namespace ludo::content
