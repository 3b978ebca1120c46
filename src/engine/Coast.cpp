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

// The lists of Updates and of animators that step are as the next frame's passes would have them.
bool ListsFresh(const Impl& I) {
  return !I.updatingStale && I.updatingAt == I.activityChanges && !I.steppingStale &&
         I.steppingAt == I.activityChanges;
}

bool UpdatesIdle(const Impl& I) {
  for (const Impl::UpdateEntry& e : I.updating)
    if (e.c->enabled && !I.UpdateIdle(*e.c)) return false;
  return true;
}

// The earliest due time of the routines waiting for seconds; none when a routine would resume in
// the next frame for another reason.
std::optional<double> EarliestRoutine(const Impl& I) {
  using Wait = Routine::promise_type::Wait;
  double earliest = std::numeric_limits<double>::infinity();
  if (I.routinesListed == 0) return earliest;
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

// Each of the clock, the tweens and the clips can run quietly for some frames from where it
// stands, and no longer: the first frame that is not quiet for one of them is not quiet. Each is
// moved on by itself from its start, up to `bound` frames, with the same sums as the frames one
// by one; it returns how many it took.
//
// A time only grows from frame to frame, and each part stops at the first time past a mark, so
// when the last of a run of frames is short of the mark, every frame of the run is: runs are
// summed and checked at their end only. A run that reaches the mark is taken again frame by
// frame (`step`, which may also carry a clip round its loop).
constexpr int kRun = 8;
template <class Quiet, class Step>
int QuietRuns(double& value, double dt, int bound, Quiet quiet, Step step) {
  int k = 0;
  while (k < bound) {
    if (bound - k >= kRun) {
      double end = value;
#pragma GCC unroll 8
      for (int i = 0; i < kRun; ++i) end += dt;
      if (quiet(end)) {
        value = end;
        k += kRun;
        continue;
      }
    }
    for (const int last = std::min(bound, k + kRun); k < last; ++k)
      if (!step(value)) return k;
  }
  return k;
}

// Of a part that only stops at its mark: frame after frame while short of it.
template <class Quiet>
int QuietRuns(double& value, double dt, int bound, Quiet quiet) {
  return QuietRuns(value, dt, bound, quiet, [&](double& v) {
    if (!quiet(v + dt)) return false;
    v += dt;
    return true;
  });
}

int StepClock(Impl::CoastClock& c, double dt, int bound) {
  double time = c.start;
  const int k = QuietRuns(time, dt, bound, [&](double t) { return !Impl::SecondsDue(t, c.due); });
  c.time = time;
  return c.steps = k;
}

int StepTween(Impl::CoastTween& w, double dt, int bound) {
  const double duration = w.t->tween.duration;
  double elapsed = w.start;
  const int k = QuietRuns(elapsed, dt, bound, [&](double e) { return !Impl::TweenAtEnd(e, duration); });
  w.elapsed = elapsed;
  return w.steps = k;
}

int StepClip(Impl::CoastClip& c, double dt, int bound) {
  double time = c.start, limit = QuietLimit(*c.clip, time);
  const int k = QuietRuns(
      time, dt, bound, [&](double t) { return t < limit; },
      [&](double& t) {
        double next = t + dt;
        if (next >= limit) {
          next = t;
          if (!QuietStep(*c.clip, next, dt)) return false;
          limit = QuietLimit(*c.clip, next);  // the clip went round
        }
        t = next;
        return true;
      });
  c.time = time;
  return c.steps = k;
}

// About how many frames there are before the nearest part that must stop does (a frame or two
// more, never many fewer): the clock before its routine, a tween before its end, a clip that does
// not loop before its end or next event. Frames are then moved on in runs of about that many, so
// that a part that could go on for ever (a clock with no routine waiting, a looping clip) runs
// little past the one that stops first.
int FramesHint(const Impl::CoastClock& clock, const std::vector<Impl::CoastTween>& tweens,
               const std::vector<Impl::CoastClip>& clips, double dt) {
  double nearest = clock.due - clock.start;
  for (const Impl::CoastTween& w : tweens) nearest = std::min(nearest, w.t->tween.duration - w.start);
  for (const Impl::CoastClip& c : clips)
    if (!c.clip->loop) nearest = std::min(nearest, QuietLimit(*c.clip, c.start) - c.start);
  constexpr int kLongest = 256;
  const double frames = nearest / dt + 2;
  return frames < kLongest ? std::max(1, int(frames)) : kLongest;
}

// Up to `bound` quiet frames from the parts' starts: each part in turn may lower the bound. A part moved on
// further than the bound that came out is moved again from its start, as far as the bound. Then each part
// starts where it stopped.
int QuietFrames(Impl::CoastClock& clock, std::vector<Impl::CoastTween>& tweens,
                std::vector<Impl::CoastClip>& clips, double dt, int bound) {
  int frames = bound;
  for (Impl::CoastTween& w : tweens) frames = StepTween(w, dt, frames);
  frames = StepClock(clock, dt, frames);
  for (Impl::CoastClip& c : clips) frames = StepClip(c, dt, frames);
  for (Impl::CoastTween& w : tweens) {
    if (w.steps > frames) StepTween(w, dt, frames);
    w.start = w.elapsed;
  }
  if (clock.steps > frames) StepClock(clock, dt, frames);
  clock.start = clock.time;
  for (Impl::CoastClip& c : clips) {
    if (c.steps > frames) StepClip(c, dt, frames);
    c.start = c.time;
  }
  return frames;
}

}  // namespace

int Engine::Coast(double dt, int maxFrames) {
  Impl& I = *impl_;
  if (!(dt > 0) || !std::isfinite(dt) || maxFrames <= 0) return 0;
  // The cheap looks first: the components are asked last.
  if (!NothingPending(I) || !ListsFresh(I)) return 0;
  const std::optional<double> routines = EarliestRoutine(I);
  if (!routines || !TweensQuiet(I) || !UpdatesIdle(I)) return 0;
  const double routineDue = *routines;

  // The animators that step, and their times: each frame must be quiet for all of them.
  std::vector<Impl::CoastClip>& clips = I.coastClips;
  clips.clear();
  // Every one listed was live when the list was made, and still is: no activity changed since.
  for (const std::size_t i : I.stepping) {
    ObjectRecord* r = I.withAnimators[i];
    if (Impl::Resting(r)) continue;  // the pass leaves these alone too
    if (!StepsQuietly(r)) return 0;
    const double time = r->animator->StateTime();
    clips.push_back({r, r->animRt.clip, time, time, 0, 0});
  }
  std::vector<Impl::CoastTween>& tweens = I.coastTweens;
  tweens.clear();
  for (const auto& t : I.tweens) tweens.push_back({t.get(), t->elapsed, t->elapsed, 0});
  Impl::CoastClock clock{routineDue, I.time, I.time, 0};

  int frames = 0;
  while (frames < maxFrames) {
    const int chunk = std::min(FramesHint(clock, tweens, clips, dt), maxFrames - frames);
    const int quiet = QuietFrames(clock, tweens, clips, dt, chunk);
    frames += quiet;
    if (quiet < chunk) break;
  }
  if (frames == 0) return 0;
  const double time = clock.time;
  I.frame += std::uint64_t(frames);
  I.time = time;
  I.delta = dt;
  // What the last frame shows: each clip at its time, each tween at its value.
  for (const Impl::CoastClip& c : clips) {
    AnimatorAccess::Time(*c.r->animator) = c.time;
    ApplyClip(c.r, *c.clip, c.time);
  }
  // (These tweens only place their objects: none calls the game.)
  for (const Impl::CoastTween& w : tweens) {
    w.t->elapsed = w.elapsed;
    if (ObjectRecord* r = I.Resolve(w.t->object)) I.Progress(r, *w.t, false);
  }
  I.backDown = false;
  I.screenFresh = false;
  return frames;
}

}  // namespace quad::engine
