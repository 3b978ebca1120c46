// The value-tween facility: named tweens of an object's 2D position.
//
// A tween belongs to its object: when the object is destroyed the tween is dropped and none of its
// callbacks runs. Progress is called once in every frame the tween advances, with the value at its
// time; completion is called once with the exact end value. Tweens advance after the animators and
// before the routines. A tween started in a frame first advances in the next one, except a tween
// started by a completion during the tween step: it begins when the completed one was due to end
// and advances at once by the time that frame had left over, so a chain of short tweens (a piece
// walking square by square) takes the same time at any frame rate and may end within one frame.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/Object.h"
#include "platform/Types.h"

namespace quad {

enum class Ease { Linear, SineIn, SineInOut };

// Fraction of the way after the elapsed fraction t (clamped to 0..1).
//   SineIn:    1 - cos(t*pi/2)
//   SineInOut: (1 - cos(pi*t)) / 2
float Evaluate(Ease ease, float t);

struct TweenSpec {
  std::string name;
  Vec2 from;
  Vec2 to;
  double duration = 0;
  Ease ease = Ease::Linear;
  bool drivesPosition = false;  // true: the engine sets the object's x, y itself each frame
  std::function<void(Vec2)> onProgress;
  std::function<void(Vec2)> onComplete;
};

using TweenId = std::uint64_t;

// Starts a tween on the object; returns 0 (and does nothing) for a dead object.
TweenId StartTween(Object target, TweenSpec tween);

// A tween of a value from..to whose progress and completion the caller applies.
TweenId TweenValue(Object target, std::string name, Vec2 from, Vec2 to, double duration, Ease ease,
                   std::function<void(Vec2)> onProgress, std::function<void(Vec2)> onComplete);

// A tween of the object's position from where it stands to the target.
TweenId MoveTo(Object target, Vec2 to, double duration, Ease ease, std::function<void()> onComplete);

void CancelTween(TweenId id);
void CancelTweens(Object target);
bool IsTweening(Object target);

}  // namespace quad
