// Quiet frames run together. Most frames of a match only move the clock on: a piece glides
// between two squares, a panel pulses, a computer waits to throw. While nothing else can happen,
// such frames need none of the passes: only the clock, the clips' and the tweens' times move, and
// what they show is set once, from the last of those frames. Every time adds up exactly as in the
// frames one by one, so the frames that follow are the same to the last bit.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/EngineImpl.h"
#include "engine/WebClient.h"

namespace quad::engine {
namespace {

// Nothing waits to be done outside the clock: no input, load, destruction, start, sound to start
// or web request, and no list to bring up to date. (Components and sounds of objects that are
// switched off wait in their lists for as long as they stay off.)
bool NothingPending(const Impl& I) {
  if (!I.input.empty() || I.backQueued || I.pointerHeld || !I.sceneStarted || I.pendingScene ||
      I.anyPendingDestroy || !I.marked.empty() || !I.joining.empty() || !I.graveyard.empty() ||
      I.routineDepth > 0 || I.tweenCarry != 0 || I.Logging() || WebBusy())
    return false;
  for (const std::uint64_t id : I.audioToStart) {
    const ObjectRecord* r = I.Resolve(id);
    if (r && !r->audioStarted && Impl::Live(r)) return false;
  }
  for (const auto& w : I.needsStart) {
    const std::shared_ptr<Component> c = w.lock();
    if (!c) continue;
    const ObjectRecord* r = I.Resolve(ComponentAccess::ObjectOf(*c).Id());
    if (r && c->enabled && Impl::Live(r)) return false;
  }
  return true;
}

bool UpdatesIdle(const Impl& I) {
  if (I.updatingStale || I.updatingAt != I.activityChanges) return false;
  for (const Impl::UpdateEntry& e : I.updating)
    if (e.c->enabled && !e.c->UpdateIsIdle()) return false;
  return true;
}

// The earliest due time of the routines waiting for seconds; none when a routine would resume in
// the next frame for another reason.
std::optional<double> EarliestRoutine(const Impl& I) {
  using Wait = Routine::promise_type::Wait;
  double earliest = std::numeric_limits<double>::infinity();
  for (ObjectRecord* r : I.withRoutines)
    for (const auto& c : r->components) {
      const auto& list = ComponentAccess::Routines(*c);
      if (list.empty()) continue;
      if (!Impl::Live(r)) return {};  // the routine pass drops these
      for (const Routine& routine : list) {
        const auto& p = routine.GetHandle().promise();
        if (p.wait == Wait::Seconds)
          earliest = std::min(earliest, p.due);
        else if (p.wait == Wait::Frame || p.wait == Wait::Web)
          return {};
      }
    }
  return earliest;
}

// A tween whose object is gone, or whose progress the game hears, needs its frames. So does one
// under a moving object: its place is worked out from its parent's.
bool TweensQuiet(const Impl& I) {
  for (const auto& t : I.tweens) {
    if (t->finished || t->carry != 0) return false;
    const ObjectRecord* r = I.Resolve(t->object);
    if (!r || r->pendingDestroy) return false;
    if (t->tween.onProgress) return false;  // the game hears of every frame's value
    for (const ObjectRecord* a = r->parent; a; a = a->parent)
      for (const auto& other : I.tweens)
        if (other->object == a->id) return false;
  }
  return true;
}

bool AnyTweenEnds(const Impl& I, double dt) {
  for (const auto& t : I.tweens)
    if (Impl::TweenAtEnd(t->elapsed + dt, t->tween.duration)) return true;
  return false;
}

}  // namespace

int Engine::Coast(double dt, int maxFrames) {
  Impl& I = *impl_;
  if (!(dt > 0) || !std::isfinite(dt) || maxFrames <= 0) return 0;
  if (!NothingPending(I) || !UpdatesIdle(I) || !TweensQuiet(I)) return 0;
  if (I.steppingStale || I.steppingAt != I.activityChanges) return 0;
  const std::optional<double> routines = EarliestRoutine(I);
  if (!routines) return 0;
  const double routineDue = *routines;

  // The animators that step, and their times: each frame must be quiet for all of them.
  using Clip = Impl::CoastClip;
  std::vector<Clip>& clips = I.coastClips;
  clips.clear();
  for (const std::size_t i : I.stepping) {
    ObjectRecord* r = I.withAnimators[i];
    if (Impl::Resting(r) || !Impl::Live(r)) continue;  // the pass leaves these alone too
    if (!StepsQuietly(r)) return 0;
    const double time = r->animator->StateTime();
    clips.push_back({r, r->animRt.clip, time, 0, QuietLimit(*r->animRt.clip, time)});
  }

  int frames = 0;
  double time = I.time;
  for (; frames < maxFrames; ++frames) {
    const double next = time + dt;
    if (Impl::SecondsDue(next, routineDue) || AnyTweenEnds(I, dt)) break;
    bool quiet = true;
    for (Clip& c : clips) {
      // (The same sum as the step's, so the times agree to the last bit.)
      c.next = c.time + dt;
      if (c.next < c.limit) continue;
      c.next = c.time;
      if (!QuietStep(*c.clip, c.next, dt)) {
        quiet = false;
        break;
      }
      c.limit = QuietLimit(*c.clip, c.next);  // the clip went round
    }
    if (!quiet) break;
    // The frame is quiet: its clock, clip times and tween times move on.
    time = next;
    for (Clip& c : clips) c.time = c.next;
    for (const auto& t : I.tweens) t->elapsed += dt;
  }
  if (frames == 0) return 0;
  I.frame += std::uint64_t(frames);
  I.time = time;
  I.delta = dt;
  // What the last frame shows: each clip at its time, each tween at its value.
  for (const Clip& c : clips) {
    AnimatorAccess::Time(*c.r->animator) = c.time;
    ApplyClip(c.r, *c.clip, c.time);
  }
  // (These tweens only place their objects: none calls the game.)
  for (const auto& t : I.tweens)
    if (ObjectRecord* r = I.Resolve(t->object)) I.Progress(r, *t, false);
  I.backDown = false;
  I.screenFresh = false;
  return frames;
}

}  // namespace quad::engine
