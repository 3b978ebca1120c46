// Animators: a requested state takes effect at the next step; each step advances the state's
// time, fires the events it passed (once each, again on every loop), swaps sprite frames and
// applies the keyframed tracks.
#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <optional>

#include "engine/EngineImpl.h"

namespace quad {

using engine::Cur;

namespace {

// Out of line, so that the look-ups that find their name (nearly all) build no message.
[[gnu::noinline, gnu::cold]] void ReportUnknown(const char* what, std::string_view name) {
  if (auto* I = Cur()) I->Report("Animator: unknown " + std::string(what) + " '" + std::string(name) + "'");
}

// A state was asked for: a settled animator has a step to take again.
void Wake() {
  if (auto* I = Cur()) I->steppingStale = true;
}

// The few names of an animator's map, by a scan that compares lengths first: it beats the tree's
// ordered comparisons on maps of a name or two, as the game's are.
template <class Map>
auto FindName(Map& map, std::string_view name) {
  if (map.size() > 4) return map.find(name);
  auto it = map.begin();
  while (it != map.end() && !SameName(it->first, name)) ++it;
  return it;
}

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller)
    : controller_(std::move(controller)) {
  if (!controller_) return;
  const std::string& initial = controller_->initialState;
  const AnimationClip* clip = controller_->FindState(initial);
  current_ = {clip ? &clip->name : &initial, clip};
  integers_.reserve(controller_->integers.size());
  for (const auto& parameter : controller_->integers) integers_.push_back(parameter.second);
}

namespace {

[[gnu::noinline]] const AnimationClip* FindLongState(const AnimatorController& c, std::string_view name) {
  return c.FindState(name);
}

// A state by its name: one of the short names states have is compared without a call to the
// library's memory compare, so that the request sets up no call frame; a long one out of line.
inline const AnimationClip* FindState(const AnimatorController* c, std::string_view name) {
  if (!c) return nullptr;
  if (name.size() > 16) return FindLongState(*c, name);
  for (const AnimationClip& s : c->states)
    if (SameName(s.name, name)) return &s;
  return nullptr;
}

}  // namespace

namespace {

// The state a trigger names, as found in its controller. A controller is shared as const and never
// changes once animators hold it, and the memory holds it too, so no other comes to its address.
struct KnownTrigger {
  std::shared_ptr<const AnimatorController> controller;
  std::string trigger;
  const std::string* state = nullptr;
  const AnimationClip* clip = nullptr;
};

// The game fires a few triggers of a few controllers over and over (a turn panel's "Turn" and
// "Idle" on every turn): they are remembered instead of searched for in the map and the states.
struct KnownTriggers {
  std::array<KnownTrigger, 4> known;
  std::size_t next = 0;  // the one replaced next
  const KnownTrigger* Find(const AnimatorController* c, std::string_view trigger) const {
    for (const KnownTrigger& k : known)
      if (k.controller.get() == c && SameName(k.trigger, trigger)) return &k;
    return nullptr;
  }
};
thread_local KnownTriggers knownTriggers;

}  // namespace

void Animator::SetTrigger(std::string_view trigger) {
  if (controller_) {
    const KnownTrigger* k = knownTriggers.Find(controller_.get(), trigger);
    if (!k)
      if (auto it = FindName(controller_->triggers, trigger); it != controller_->triggers.end()) {
        KnownTrigger& slot = knownTriggers.known[knownTriggers.next];
        knownTriggers.next = (knownTriggers.next + 1) % knownTriggers.known.size();
        slot = {controller_, std::string(trigger), &it->second, FindState(controller_.get(), it->second)};
        k = &slot;
      }
    if (k) {
      AnimatorAccess::Request(*this, *k->state, k->clip);
      Wake();
      return;
    }
  }
  ReportUnknown("trigger", trigger);
}

void Animator::Play(std::string_view state) {
  if (const AnimationClip* clip = FindState(controller_.get(), state)) {
    AnimatorAccess::Request(*this, clip->name, clip);
    Wake();
    return;
  }
  ReportUnknown("state", state);
}

int Animator::StateIndex(std::string_view state) const {
  if (const AnimationClip* clip = FindState(controller_.get(), state))
    return int(clip - controller_->states.data());
  ReportUnknown("state", state);
  return -1;
}

void Animator::PlayAt(int index) {
  const AnimationClip& clip = controller_->states[std::size_t(index)];
  AnimatorAccess::Request(*this, clip.name, &clip);
  Wake();
}

namespace {

using Parameters = std::map<std::string, int, std::less<>>;

// Another parameter than the first, by a search: its place, or -1.
[[gnu::noinline]] int SearchParameter(const Parameters& names, std::string_view parameter) {
  const auto it = FindName(names, parameter);
  return it == names.end() ? -1 : int(std::distance(names.begin(), it));
}

// The game's animators have one parameter or none, asked for many times a frame: the first one's
// name is compared inline (when short, as theirs are), and only for another is the map searched.
inline int ParameterIndex(const AnimatorController* controller, std::string_view parameter) {
  if (!controller || controller->integers.empty()) return -1;
  if (parameter.size() <= 16 && SameName(controller->integers.begin()->first, parameter)) return 0;
  return SearchParameter(controller->integers, parameter);
}

}  // namespace

Animator& Animator::operator=(const Animator& other) {
  if (this == &other) return *this;
  controller_ = other.controller_;
  current_ = other.current_;
  pending_ = other.pending_;
  time_ = other.time_;
  integers_ = other.integers_;
  Wake();  // a resting one in this place has its steps to take again
  return *this;
}

Animator& Animator::operator=(Animator&& other) noexcept {
  if (this == &other) return *this;
  controller_ = std::move(other.controller_);
  current_ = other.current_;
  pending_ = other.pending_;
  time_ = other.time_;
  integers_ = std::move(other.integers_);
  Wake();
  return *this;
}

void Animator::SetInteger(std::string_view parameter, int value) {
  if (const int i = ParameterIndex(controller_.get(), parameter); i >= 0) {
    integers_[std::size_t(i)] = value;
    return;
  }
  ReportUnknown("parameter", parameter);
}

int Animator::GetInteger(std::string_view parameter) const {
  if (const int i = ParameterIndex(controller_.get(), parameter); i >= 0) return integers_[std::size_t(i)];
  ReportUnknown("parameter", parameter);
  return 0;
}

int Animator::IntegerIndex(std::string_view parameter) const {
  const int i = ParameterIndex(controller_.get(), parameter);
  if (i < 0) ReportUnknown("parameter", parameter);
  return i;
}

}  // namespace quad

namespace quad::engine {

namespace {

// Walked by pointer: the keys are few, and an index would be shifted into an address each time.
[[gnu::always_inline]] inline float Sample(const AnimationTrack& track, double t) {
  const auto* key = track.keys.data();
  const auto* const end = key + track.keys.size();
  if (key == end) return 0;
  if (t <= key->first) return key->second;
  for (++key; key != end; ++key)
    if (t <= key->first) {
      const auto& before = key[-1];
      const double span = key->first - before.first;
      const double f = span > 0 ? (t - before.first) / span : 1.0;
      return float(before.second + (key->second - before.second) * f);
    }
  return end[-1].second;
}

bool FireEventsInside(Impl& I, ObjectRecord* r, const AnimationClip& clip, double from, double to,
                      bool fromIncluded) {
  const std::uint64_t id = r->id;
  const std::uint64_t serial = r->animRt.serial;
  for (const AnimationEvent& e : clip.events) {
    if (!Inside(e, from, to, fromIncluded)) continue;
    I.CallOperation(r, e.operation, true);
    ObjectRecord* now = I.Resolve(id);
    if (!now || now->pendingDestroy || !now->animator || now->animRt.serial != serial ||
        AnimatorAccess::HasPending(*now->animator))
      return false;
  }
  return true;
}

}  // namespace

namespace {

// Kept out of line: few clips swap frames, and the picture's name is a string to assign, so the
// tracks that every step applies need not make room for it.
[[gnu::noinline]] void ShowFrame(ObjectRecord* r, const AnimationClip& clip, double t) {
  AnimatorRuntime& rt = r->animRt;
  const int n = int(clip.frames.size());
  int f = clip.length > 0 ? int(t / clip.length * n) : n - 1;
  f = std::clamp(f, 0, n - 1);
  if (f != rt.frame) {
    rt.frame = f;
    r->sprite->image = clip.frames[std::size_t(f)];
  }
}

// Inline in the step of a looping clip, which applies a clip far more often than anything else does.
[[gnu::always_inline]] inline void ApplyInline(ObjectRecord* r, const AnimationClip& clip, double t) {
  AnimatorRuntime& rt = r->animRt;
  if (!clip.frames.empty() && r->sprite) ShowFrame(r, clip, t);
  Vec2 offset;
  unsigned offsets = 0;  // which of x (1) and y (2) a track gave
  for (const AnimationTrack& track : clip.tracks) {
    const float v = Sample(track, t);
    // Alpha asked first: most tracks are.
    using enum AnimationTrack::Property;
    if (track.property == Alpha) {
      if (r->sprite) r->sprite->tint.a = v;
    } else if (track.property == ScaleFactor) {
      r->scale = {rt.baseScale.x * v, rt.baseScale.y * v};
    } else if (track.property == OffsetX) {
      offset.x = v;
      offsets |= 1;
    } else if (track.property == OffsetY) {
      offset.y = v;
      offsets |= 2;
    }
  }
  // Offsets move the object relative to where it stood when the state began, and leave any
  // other motion of it in place.
  if (offsets) {
    if (!(offsets & 1)) offset.x = rt.appliedOffset.x;
    if (!(offsets & 2)) offset.y = rt.appliedOffset.y;
    r->local.x += offset.x - rt.appliedOffset.x;
    r->local.y += offset.y - rt.appliedOffset.y;
    rt.appliedOffset = offset;
  } else {
    // Without them the difference is the zero it always was, which still turns a negative zero
    // into a positive one.
    r->local.x += 0.0f;
    r->local.y += 0.0f;
  }
}

[[gnu::noinline]] void Apply(ObjectRecord* r, const AnimationClip& clip, double t) {
  ApplyInline(r, clip, t);
}

}  // namespace

void ApplyClip(ObjectRecord* r, const AnimationClip& clip, double t) {
  Apply(r, clip, t);
}

namespace {

// The animator's current state begins: its clip was found when the state was asked for.
void BeginState(ObjectRecord* r) {
  Animator& a = *r->animator;
  AnimatorAccess::Time(a) = 0;
  AnimatorRuntime& rt = r->animRt;
  rt.clip = AnimatorAccess::Current(a).clip;
  rt.begun = false;
  rt.appliedOffset = {};
  rt.baseScale = r->scale;
  rt.frame = -1;
  rt.settled = false;
  static std::uint64_t serials = 0;
  rt.serial = ++serials;
}

// A state whose name the controller does not know: nothing to step, said once.
[[gnu::noinline]] void SettleWithoutClip(Impl& I, ObjectRecord* r) {
  AnimatorRuntime& rt = r->animRt;
  if (!rt.begun) I.Report("Animator: '" + r->name + "' has no state '" + r->animator->CurrentState() + "'");
  rt.begun = true;
  rt.settled = true;
}

// The step of a clip with events: each may change this animator's state or end its object, so
// what comes after an event looks again.
[[gnu::noinline]] void StepWithEvents(Impl& I, ObjectRecord* r, const AnimationClip& clip, double dt,
                                      bool first) {
  double& time = AnimatorAccess::Time(*r->animator);
  double from = time;
  double to = time + dt;
  bool fromIncluded = first;
  if (!clip.loop || clip.length <= 0) {
    to = std::min(to, std::max(clip.length, 0.0));
    time = to;
    const bool moved = to > from || first;
    if (moved) Apply(r, clip, to);
    // A step that passes no event runs no game code, so nothing else touched the animator: so
    // the steps of the die's roll before its end. (The one that reaches the end looks below.)
    if (!moved || (to < clip.length && !AnyInside(clip, from, to, fromIncluded))) {
      if (to >= clip.length) r->animRt.settled = true;  // it stood at its end already
      return;
    }
    const std::uint64_t serial = r->animRt.serial;
    FireEventsInside(I, r, clip, from, to, fromIncluded);
    // At its end, until another state is asked for, every step would leave all as it is.
    ObjectRecord* now = I.Resolve(r->id);
    if (now && now->animator && now->animRt.serial == serial && now->animRt.clip == &clip &&
        AnimatorAccess::Time(*now->animator) >= clip.length)
      now->animRt.settled = true;
    return;
  }
  // A looping clip: every pass over the end fires the events up to the end, then starts over.
  int loops = 0;
  while (to >= clip.length && loops < 1000) {
    time = clip.length;
    if (!FireEventsInside(I, r, clip, from, clip.length, fromIncluded)) return;
    to -= clip.length;
    from = 0;
    fromIncluded = true;
    ++loops;
  }
  time = to;
  Apply(r, clip, to);
  FireEventsInside(I, r, clip, from, to, fromIncluded);
}

void StepAnimator(Impl& I, ObjectRecord* r, double dt) {
  Animator& a = *r->animator;
  AnimatorRuntime& rt = r->animRt;
  if (AnimatorAccess::HasPending(a)) {
    AnimatorAccess::TakePending(a);
    BeginState(r);
  } else {
    if (!Impl::StepsFollow(r)) rt = {};  // another animator was put in place: as one added new
    if (!rt.clip && !rt.begun) {
      if (a.CurrentState().empty() || !a.Controller()) return;
      BeginState(r);
    }
  }
  if (!rt.clip) return SettleWithoutClip(I, r);
  const AnimationClip& clip = *rt.clip;
  const bool first = !rt.begun;
  rt.begun = true;
  if (!clip.events.empty()) return StepWithEvents(I, r, clip, dt, first);
  // Most clips have no events: nothing but this step touches the animator on the way.
  double& time = AnimatorAccess::Time(a);
  double to = time + dt;
  if (!clip.loop || clip.length <= 0) {
    to = std::min(to, std::max(clip.length, 0.0));
    const double from = time;
    time = to;
    if (to > from || first) Apply(r, clip, to);
    // At its end, until another state is asked for, every step would leave all as it is.
    if (to >= clip.length) rt.settled = true;
    return;
  }
  for (int loops = 0; to >= clip.length && loops < 1000; ++loops) to -= clip.length;
  time = to;
  ApplyInline(r, clip, to);
}

}  // namespace

bool StepsQuietly(const ObjectRecord* r) {
  const AnimatorRuntime& rt = r->animRt;
  if (!r->animator || AnimatorAccess::HasPending(*r->animator) || !rt.clip || !rt.begun ||
      !Impl::StepsFollow(r))
    return false;
  for (const AnimationTrack& track : rt.clip->tracks)
    if (track.property == AnimationTrack::Property::OffsetX ||
        track.property == AnimationTrack::Property::OffsetY)
      return false;
  return true;
}

void Engine::Impl::AnimatorPass() {
  if (!joining.empty()) RefreshLists();
  const std::size_t n = withAnimators.size();  // animators added by events start next frame
  if (steppingStale || steppingAt != activityChanges) {
    stepping.clear();
    for (std::size_t i = 0; i < n; ++i)
      if (!Resting(withAnimators[i]) && Live(withAnimators[i])) stepping.push_back(i);
    steppingStale = false;
    steppingAt = activityChanges;
  }
  // Every one listed was live when the list was made, and still is: whatever switches, parents or
  // ends an object counts as an activity change (a recycled instance handed out or put back
  // makes the list stale instead), and the list is made again after one (the pass leaves this
  // loop at once when a step makes one).
  // (One that rests has its animator, and a step that leaves it as it is: its clip stands at its
  // end, or it has none.)
  bool rested = false;
  for (const std::size_t i : stepping) {
    ObjectRecord* r = withAnimators[i];
    StepAnimator(*this, r, delta);
    rested |= r->animRt.settled;
    if (steppingStale || steppingAt != activityChanges) {
      // A step asked another animator for a state or switched an object: the rest of the pass
      // walks them all, so one that it woke takes its step in this frame as well.
      for (std::size_t j = i + 1; j < n; ++j) {
        ObjectRecord* later = withAnimators[j];
        if (!Resting(later) && Live(later)) StepAnimator(*this, later, delta);
      }
      return;
    }
  }
  if (rested) std::erase_if(stepping, [this](std::size_t i) { return Resting(withAnimators[i]); });
}

}  // namespace quad::engine
