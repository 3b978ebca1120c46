#include "content/DiceFace.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/SameName.h"

namespace ludo::content {

namespace {

constexpr int kNoFace = -1;

// The image becomes the face (in a quick match, on most frames): written over in place, in two
// words that may overlap, where an assignment would look for a name overlapping itself and call
// out for the copy.
void ShowFace(std::string& image, std::string_view face) {
  static_assert(std::all_of(std::begin(DiceFace::kFaces), std::end(DiceFace::kFaces),
                            [](std::string_view f) { return f.size() >= 4 && f.size() <= 16; }));
  const std::size_t n = face.size();
  image.resize(n);
  char* to = image.data();
  if (n >= 8) {
    std::memcpy(to, face.data(), 8);
    std::memcpy(to + n - 8, face.data() + n - 8, 8);
  } else {
    std::memcpy(to, face.data(), 4);
    std::memcpy(to + n - 4, face.data() + n - 4, 4);
  }
}

}  // namespace

// "DiceValue" by its place in the animator's controller, found again only when the controller is
// another (held, so that no other can take its address); a controller without it is asked again,
// and the name reported, every time, as a read by name would be.
[[gnu::noinline]] bool DiceFace::FindValue(const quad::Animator& animator) const {
  const int at = animator.IntegerIndex(kValueParameter);
  if (at < 0) return false;
  valueIn_ = animator.SharedController();
  valueAt_ = at;
  return true;
}

[[gnu::always_inline]] inline int DiceFace::DiceValue(const quad::Animator& animator) const {
  if (animator.Controller() != valueIn_.get() && !FindValue(animator)) return 0;
  return animator.IntegerAt(valueAt_);
}

// The face due now, by its place in kFaces (compared and set from constants: the face is looked at
// every frame, and before every attempt to run frames together); none while a clip with frames of
// its own runs, as those frames are the face. Inline in both callers: it is all they do.
[[gnu::always_inline]] inline int DiceFace::FaceDue(const quad::Animator& animator) const {
  const quad::AnimationClip* clip = animator.CurrentClip();
  if (clip && !clip->frames.empty() && animator.StateTime() < clip->length) return kNoFace;
  const int value = DiceValue(animator);
  return value >= 1 && value <= 6 ? value : 0;
}

// Both read the die's animator and sprite side by side, so that its handle is looked up once.
bool DiceFace::UpdateIsIdle() const {
  const quad::Object die = GameObject();
  const quad::Animator& animator = die.GetAnimator();
  const quad::Sprite& sprite = die.GetSprite();
  if (!animator.Controller()) return true;
  const int face = FaceDue(animator);
  return face == kNoFace || quad::SameName(sprite.image, DiceFace::kFaces[face]);
}

void DiceFace::Update() {
  const quad::Object die = GameObject();
  const quad::Animator& animator = die.GetAnimator();
  quad::Sprite& sprite = die.GetSprite();
  if (!animator.Controller()) return;
  const int face = FaceDue(animator);
  if (face == kNoFace) return;
  if (!quad::SameName(sprite.image, DiceFace::kFaces[face])) ShowFace(sprite.image, DiceFace::kFaces[face]);
}

}  // namespace ludo::content
