// Tweens of 2D values: started in one frame, they advance from the next frame's tween step on; a
// tween started by a completion in the tween step goes on from the moment the completed one was
// due to end, in that same step, so a chain of short tweens keeps its pace at any frame time.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <unordered_set>

#include "engine/EngineImpl.h"

namespace quad {

namespace {

float Curve(Ease ease, double x) {
  switch (ease) {
    case Ease::Linear:
      return float(x);
    case Ease::SineIn:
      return float(1.0 - std::cos(x * std::numbers::pi / 2));
    case Ease::SineInOut:
      return float((1.0 - std::cos(std::numbers::pi * x)) / 2);
  }
  return float(x);
}

// A walk's steps and a capture's hops go through the same fractions every time (they follow from
// the frame time and the time the step before left over), so the curves' values are remembered:
// a cosine costs many times a look here. Linear is never kept, so an empty entry matches nothing.
struct KnownPoint {
  std::uint32_t t = 0;  // the fraction's bits
  Ease ease = Ease::Linear;
  float value = 0;
};
thread_local std::array<KnownPoint, 512> knownPoints;

// Kept apart from Evaluate, whose every frame of a walk is a look that finds the value.
[[gnu::noinline]] float Remember(KnownPoint& known, std::uint32_t bits, Ease ease, double x) {
  known = {bits, ease, Curve(ease, x)};
  return known.value;
}

// The tween whose completion runs now, and whether that completion made it the next tween.
engine::TweenState* completing = nullptr;
bool continuedInPlace = false;

// ContinueTween where the completed tween cannot become the next one: a new tween of its
// description, apart so the common way needs no room for a copy.
[[gnu::noinline]] TweenId StartCopy(Object target, const engine::TweenState& t, Vec2 from, Vec2 to,
                                    double duration) {
  TweenSpec next = t.tween;
  next.from = from;
  next.to = to;
  next.duration = duration;
  return StartTween(target, std::move(next));
}

}  // namespace

float Evaluate(Ease ease, float t) {
  const double x = t < 0 ? 0.0 : t > 1 ? 1.0 : double(t);
  if (ease == Ease::Linear) return float(x);
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(t);
  KnownPoint& known = knownPoints[(bits * 0x9E3779B1u) >> 23];
  if (known.t == bits && known.ease == ease) return known.value;
  return Remember(known, bits, ease, x);
}

using engine::Cur;
using engine::Impl;
using engine::ObjectRecord;
using engine::TweenState;

TweenId StartTween(Object target, TweenSpec&& tween) {
  Impl* I = Cur();
  if (!I) return 0;
  ObjectRecord* r = I->Resolve(target.Id());
  if (!r || r->pendingDestroy) return 0;
  std::unique_ptr<TweenState> t;
  if (!I->tweenPool.empty()) {
    t = std::move(I->tweenPool.back());
    I->tweenPool.pop_back();
  } else {
    t = std::make_unique<TweenState>();
  }
  t->id = I->nextTween++;
  t->object = r->id;
  t->startFrame = I->frame;
  t->elapsed = 0;
  t->carry = I->tweenCarry;
  t->finished = false;
  t->tween = std::move(tween);
  if (!(t->tween.duration > 0)) t->tween.duration = 0;  // NaN and negative durations finish at once
  const TweenId id = t->id;
  I->tweens.push_back(std::move(t));
  return id;
}

TweenId ContinueTween(Object target, Vec2 from, Vec2 to, double duration) {
  Impl* I = Cur();
  TweenState* t = completing;
  if (!I || !t) return 0;
  ObjectRecord* r = I->Resolve(target.Id());
  if (!r || r->pendingDestroy) return 0;
  // The completed tween is finished and the last one listed, where a new one would go: it
  // becomes the new one, its calls kept (the running completion is one of them).
  if (!continuedInPlace && I->tweens.back().get() == t && r->id == t->object) {
    t->id = I->nextTween++;
    t->startFrame = I->frame;
    t->elapsed = 0;
    t->carry = I->tweenCarry;
    t->finished = false;
    t->tween.from = from;
    t->tween.to = to;
    t->tween.duration = duration > 0 ? duration : 0;  // NaN and negative durations finish at once
    continuedInPlace = true;
    return t->id;
  }
  return StartCopy(target, *t, from, to, duration);
}

TweenName TweenName::Kept(std::string name) {
  static std::unordered_set<std::string> names;  // its strings stay where they are
  return TweenName(std::string_view(*names.insert(std::move(name)).first));
}

TweenId TweenValue(Object target, std::string name, Vec2 from, Vec2 to, double duration, Ease ease,
                   TweenCall onProgress, TweenCall onComplete) {
  TweenSpec tween;
  tween.name = TweenName::Kept(std::move(name));
  tween.from = from;
  tween.to = to;
  tween.duration = duration;
  tween.ease = ease;
  tween.onProgress = std::move(onProgress);
  tween.onComplete = std::move(onComplete);
  return StartTween(target, std::move(tween));
}

TweenId MoveTo(Object target, Vec2 to, double duration, Ease ease, std::function<void()> onComplete) {
  TweenSpec tween;
  tween.name = "MoveTo";
  tween.from = target.Position().XY();
  tween.to = to;
  tween.duration = duration;
  tween.ease = ease;
  tween.drivesPosition = true;
  if (onComplete) tween.onComplete = [done = std::move(onComplete)](Vec2) { done(); };
  return StartTween(target, std::move(tween));
}

void CancelTween(TweenId id) {
  if (Impl* I = Cur())
    for (auto& t : I->tweens)
      if (t->id == id) I->FinishTween(*t);
}

void CancelTweens(Object target) {
  if (Impl* I = Cur())
    for (auto& t : I->tweens)
      if (t->object == target.Id()) I->FinishTween(*t);
}

bool IsTweening(Object target) {
  Impl* I = Cur();
  if (!I || !I->Resolve(target.Id())) return false;
  for (auto& t : I->tweens)
    if (!t->finished && t->object == target.Id()) return true;
  return false;
}

}  // namespace quad

namespace quad::engine {

// Chained tweens that may still advance in one step; past it the rest wait for the next frame
// (a chain of zero-length tweens would never end).
constexpr int kMaxChainedPerStep = 4096;

namespace {

// The work of Progress, in the tween step's loop itself: a walk's every step comes through here.
[[gnu::always_inline]] inline void ApplyTween(ObjectRecord* r, const TweenState& t, bool last) {
  const TweenSpec& s = t.tween;
  Vec2 v = s.to;
  if (!last) {
    const float k = Evaluate(s.ease, float(Impl::TweenFraction(t.elapsed, s.duration)));
    v = {s.from.x + (s.to.x - s.from.x) * k, s.from.y + (s.to.y - s.from.y) * k};
  }
  if (s.drivesPosition) {
    const Vec3 base = r->parent ? Impl::WorldPosition(r->parent) : Vec3{};
    r->local.x = v.x - base.x;
    r->local.y = v.y - base.y;
  }
  if (s.onProgress) s.onProgress(v);
}

}  // namespace

void Engine::Impl::Progress(ObjectRecord* r, TweenState& t, bool last) {
  ApplyTween(r, t, last);
}

[[gnu::always_inline]] inline void Engine::Impl::AdvanceTween(TweenState* t, double dt) {
  ObjectRecord* r = Resolve(t->object);
  if (!r || r->pendingDestroy) {
    FinishTween(*t);  // its object is gone: dropped without a call
    return;
  }
  t->elapsed += dt;
  const TweenSpec& s = t->tween;
  const bool last = TweenAtEnd(t->elapsed, s.duration);
  ApplyTween(r, *t, last);
  if (!last || t->finished) return;
  FinishTween(*t);
  if (!s.onComplete || r->pendingDestroy) return;
  // Tweens this completion starts begin where this one was due to end.
  tweenCarry = std::max(0.0, t->elapsed - s.duration);
  TweenState* const outer = std::exchange(completing, t);
  s.onComplete(s.to);
  completing = outer;
  tweenCarry = 0;
}

// Whether the completion just run made its tween the next one (ContinueTween): it then stands
// where a tween started by it would, and is the first of the next round.
[[gnu::always_inline]] inline bool TakeContinued() {
  return std::exchange(continuedInPlace, false);
}

void Engine::Impl::TweenPass() {
  if (tweens.empty()) return;
  // The tweens of earlier frames advance by the frame time.
  std::size_t end = tweens.size();
  std::size_t next = end;  // where the next round begins
  for (std::size_t i = 0; i < end; ++i) {
    TweenState* t = tweens[i].get();
    if (t->finished || t->startFrame >= frame) continue;
    AdvanceTween(t, delta);
    if (TakeContinued()) next = i;  // the last one listed: the loop ends here
  }
  // Then, round by round, those that completions started advance by the time left over.
  int chained = 0;
  while (next < tweens.size()) {
    const std::size_t begin = next;
    end = tweens.size();
    next = end;
    for (std::size_t i = begin; i < end; ++i) {
      TweenState* t = tweens[i].get();
      const double carry = t->carry;
      t->carry = 0;
      if (t->finished || !(carry > 0)) continue;
      if (++chained > kMaxChainedPerStep) continue;
      AdvanceTween(t, carry);
      if (TakeContinued()) next = i;
    }
  }
  // Finished tweens go back to the pool, in place, keeping the order of the rest. Most steps
  // finish none, and then there is nothing to move.
  if (!anyTweenFinished) return;
  anyTweenFinished = false;
  std::size_t keep = 0;
  for (std::size_t i = 0; i < tweens.size(); ++i) {
    if (tweens[i]->finished) {
      // Its calls let go of what they hold now; the rest is overwritten when it is used again.
      tweens[i]->tween.onProgress = nullptr;
      tweens[i]->tween.onComplete = nullptr;
      tweenPool.push_back(std::move(tweens[i]));
    } else {
      if (keep != i) tweens[keep] = std::move(tweens[i]);
      ++keep;
    }
  }
  tweens.resize(keep);
}

}  // namespace quad::engine
