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
}  // namespace

bool DiceFace::UpdateIsIdle() const {
  const quad::Object die = GameObject();
  const quad::Animator& animator = die.GetAnimator();
  const quad::AnimatorController* controller = animator.Controller();
  if (!controller) return true;
  // (The clip kept for the state is only a shortcut: a stale one is looked up again here.)
  const quad::AnimationClip* clip = controller == clipController_ && animator.StateSerial() == clipSerial_
                                        ? clip_
                                        : controller->FindState(animator.CurrentState());
  if (clip && !clip->frames.empty() && animator.StateTime() < clip->length) return true;
  return die.GetSprite().image == Face(animator.GetInteger("DiceValue"));
}

void DiceFace::Update() {
  const quad::Object die = GameObject();
  const quad::Animator& animator = die.GetAnimator();
  const quad::AnimatorController* controller = animator.Controller();
  if (!controller) return;
  // The state changes a few times a throw; the clip is looked up again only then.
  if (controller != clipController_ || animator.StateSerial() != clipSerial_) {
    clipController_ = controller;
    clipSerial_ = animator.StateSerial();
    clip_ = controller->FindState(animator.CurrentState());
  }
  const quad::AnimationClip* clip = clip_;
  // While a clip with frames of its own runs, those frames are the face.
  if (clip && !clip->frames.empty() && animator.StateTime() < clip->length) return;
  // The image is set only when the face changes.
  const std::string& image = Face(animator.GetInteger("DiceValue"));
  quad::Sprite& sprite = die.GetSprite();
  if (sprite.image != image) sprite.image = image;
}

}  // namespace ludo::content
