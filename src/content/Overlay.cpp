/*
 * Builds the cover that hides a change of scene, and the animator that fades it. The two triggers
 * start the closing and opening fades, and events at the end of each fade report back by name.
 * State and trigger names come from TransitionManager, so the animator and the component use the
 * same ones.
 */
#include "content/Overlay.h"

#include <memory>

#include "content/Art.h"
#include "content/Ui.h"
#include "screens/TransitionManager.h"

namespace ludo::content {
namespace {

constexpr double kClipSeconds = 0.4;
// Larger than the screen layer at any aspect ratio, portrait or landscape.
constexpr quad::Vec2 kCoverSize{60, 60};
// Alpha 0 agrees with the uncovered state the animator starts in.
constexpr quad::Color kCoverColour{0.07f, 0.09f, 0.13f, 0};

// An alpha track from `from` to `to` over the clip, eased in and out.
quad::AnimationTrack Fade(float from, float to) {
  // Nine keys sample the curve: i = 2 gives t = 0.25 and eased 0.156, so a fade from 0 to 1 has
  // alpha 0.156 at 0.1 s. The end keys hold exactly `from` and `to`, so the fades meet the rest
  // states without a jump.
  quad::AnimationTrack track;
  track.property = quad::AnimationTrack::Property::Alpha;
  constexpr int kKeys = 8;
  for (int i = 0; i <= kKeys; ++i) {
    const double t = double(i) / kKeys;
    const double eased = t * t * (3 - 2 * t);
    track.keys.emplace_back(t * kClipSeconds, float(from + (to - from) * eased));
  }
  return track;
}

quad::AnimationClip Rest(const char* state, float alpha) {
  // One key in a clip of no length holds the alpha still.
  quad::AnimationTrack track;
  track.property = quad::AnimationTrack::Property::Alpha;
  track.keys = {{0.0, alpha}};
  return {.name = state, .length = 0, .tracks = {track}};
}

std::shared_ptr<const quad::AnimatorController> OverlayAnimator() {
  using T = TransitionManager;
  // Built on the first call, then shared by later overlays.
  static const auto controller = [] {
    auto c = std::make_shared<quad::AnimatorController>();
    c->states.push_back(Rest(T::kUncoveredState, 0));
    c->states.push_back(Rest(T::kCoveredState, 1));
    // Both events wait for the clip's end, when alpha has reached 1.
    c->states.push_back(
        {.name = T::kClosingState,
         .length = kClipSeconds,
         .tracks = {Fade(0, 1)},
         .events = {{kClipSeconds, "TransitionComplete"}, {kClipSeconds, "TransitionCovered"}}});
    c->states.push_back({.name = T::kOpeningState,
                         .length = kClipSeconds,
                         .tracks = {Fade(1, 0)},
                         .events = {{kClipSeconds, "TransitionOpened"}}});
    c->initialState = T::kUncoveredState;
    c->triggers = {{T::kCloseTrigger, T::kClosingState}, {T::kOpenTrigger, T::kOpeningState}};
    return std::shared_ptr<const quad::AnimatorController>(std::move(c));
  }();
  return controller;
}

}  // namespace

quad::Object BuildTransitionOverlay() {
  RegisterMatchArt();
  quad::Object overlay =
      ui::Picture("TransitionOverlay", "pixel", {.at = {0, 0}}, kCoverSize, ui::kOverlayOrder);
  overlay.GetSprite().tint = kCoverColour;
  overlay.AddClickArea({.enabled = false});  // absorbs clicks while a transition runs
  overlay.AddAnimator(OverlayAnimator());
  overlay.AddComponent<TransitionManager>();
  return overlay;
}

}  // namespace ludo::content
