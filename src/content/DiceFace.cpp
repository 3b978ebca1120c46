#include "content/DiceFace.h"

namespace ludo::content {

std::string DiceFace::FaceImage(int value) {
  return value >= 1 && value <= 6 ? "dice_" + std::to_string(value) : kRestingImage;
}

namespace {
// The names are made once: the face is looked at every frame.
const std::string& Face(int value) {
  static const std::string faces[7] = {DiceFace::FaceImage(0), DiceFace::FaceImage(1), DiceFace::FaceImage(2),
                                       DiceFace::FaceImage(3), DiceFace::FaceImage(4), DiceFace::FaceImage(5),
                                       DiceFace::FaceImage(6)};
  return faces[value >= 1 && value <= 6 ? value : 0];
}

// The face due now; none while a clip with frames of its own runs, as those frames are the face.
const std::string* FaceDue(const quad::Animator& animator) {
  const quad::AnimationClip* clip = animator.CurrentClip();
  if (clip && !clip->frames.empty() && animator.StateTime() < clip->length) return nullptr;
  return &Face(animator.GetInteger("DiceValue"));
}

}  // namespace

bool DiceFace::UpdateIsIdle() const {
  const quad::Object die = GameObject();
  const quad::Animator& animator = die.GetAnimator();
  if (!animator.Controller()) return true;
  const std::string* face = FaceDue(animator);
  return !face || die.GetSprite().image == *face;
}

void DiceFace::Update() {
  const quad::Object die = GameObject();
  const quad::Animator& animator = die.GetAnimator();
  if (!animator.Controller()) return;
  const std::string* face = FaceDue(animator);
  if (!face) return;
  quad::Sprite& sprite = die.GetSprite();
  if (sprite.image != *face) sprite.image = *face;  // set only when the face changes
}

}  // namespace ludo::content
