// Component moments: Awake when created (deferred while a scene or template is being built, so
// every object of it exists first), Start before the first frame it gets, Update once per frame.
#include <algorithm>

#include "engine/EngineImpl.h"

namespace quad::engine {

void Engine::Impl::AttachComponent(ObjectRecord* r, std::shared_ptr<Component> c) {
  ComponentAccess::ObjectOf(*c) = Object::FromId(r->id);
  Reshaped(r);
  r->components.push_back(c);
  Join(r);
  if (deferAwake > 0)
    pendingAwake.push_back(c);
  else
    AwakeComponent(c);
}

void Engine::Impl::AwakeComponent(const std::shared_ptr<Component>& c) {
  if (ComponentAccess::Awoken(*c)) return;
  ComponentAccess::Awoken(*c) = true;
  needsStart.push_back(c);
  c->Awake();
}

void Engine::Impl::FlushAwake() {
  std::vector<std::weak_ptr<Component>> batch;
  while (!pendingAwake.empty()) {
    batch.swap(pendingAwake);
    for (auto& w : batch) {
      std::shared_ptr<Component> c = w.lock();
      if (!c) continue;
      ObjectRecord* r = Resolve(ComponentAccess::ObjectOf(*c).Id());
      if (r && !r->pendingDestroy) AwakeComponent(c);
    }
    batch.clear();
  }
}

void Engine::Impl::StartAudio(ObjectRecord* r) {
  if (r->audioStarted) return;
  r->audioStarted = true;
  for (std::size_t i = 0; i < r->audio.size(); ++i)
    if (r->audio[i].playOnStart) r->audio[i].Play();
}

void Engine::Impl::StartPass() {
  // Play-on-start sound sources of objects that became live.
  if (!audioToStart.empty()) {
    std::size_t keep = 0;
    for (std::size_t i = 0; i < audioToStart.size(); ++i) {
      ObjectRecord* r = Resolve(audioToStart[i]);
      if (!r || r->audioStarted) continue;
      if (Live(r))
        StartAudio(r);
      else
        audioToStart[keep++] = audioToStart[i];
    }
    audioToStart.resize(keep);
  }
  if (needsStart.empty()) return;
  // Components awoken during a Start join this pass (index loop over a growing list).
  for (std::size_t i = 0; i < needsStart.size(); ++i) {
    std::shared_ptr<Component> c = needsStart[i].lock();
    if (!c) continue;
    ObjectRecord* r = Resolve(ComponentAccess::ObjectOf(*c).Id());
    if (!r) {
      needsStart[i].reset();
      continue;
    }
    if (!c->enabled || !Live(r)) continue;
    ComponentAccess::Started(*c) = true;
    updatingStale = true;
    needsStart[i].reset();
    c->Start();
  }
  std::erase_if(needsStart, [](const std::weak_ptr<Component>& w) {
    auto c = w.lock();
    return !c || ComponentAccess::Started(*c);
  });
}

// An object came, went, was switched or moved elsewhere: the list holds while every object it
// calls is still live and every object that switched off the others with a started Update is
// still there and off. (A change of parent, and anything else that changes the list, marks it
// stale; one that is being destroyed never comes back.)
bool Engine::Impl::SameLiveUpdaters() const {
  for (const auto& [off, id] : updatingBlockers)
    if (Resolve(id) != off || off->activeSelf) return false;
  for (const UpdateEntry& e : updating)
    if (!Live(withUpdates[e.object])) return false;
  return true;
}

namespace {
bool AnyStartedUpdate(const ObjectRecord* r) {
  return std::any_of(r->components.begin(), r->components.end(), [](const auto& c) {
    return ComponentAccess::Updates(*c) && ComponentAccess::Started(*c);
  });
}
}  // namespace

void Engine::Impl::MakeUpdatingList() {
  updating.clear();
  updatingBlockers.clear();
  for (std::size_t i = 0; i < withUpdates.size(); ++i) {
    ObjectRecord* r = withUpdates[i];
    if (!Live(r)) {
      // One being destroyed stays out for good; one switched off comes back with its switch.
      const ObjectRecord* off = r->pendingDestroy ? nullptr : SwitchedOffBy(r);
      if (off && AnyStartedUpdate(r)) NoteBlocker(updatingBlockers, off);
      continue;
    }
    for (std::size_t j = 0; j < r->components.size(); ++j) {
      Component* c = r->components[j].get();
      if (ComponentAccess::Updates(*c) && ComponentAccess::Started(*c))
        updating.push_back({std::uint32_t(i), std::uint32_t(j), c});
    }
  }
}

// Asked of every Update of every frame: inline in the pass.
[[gnu::always_inline]] inline bool Engine::Impl::UpdateDue(Component& c) {
  using On = Component::UpdatesOn;
  const On on = ComponentAccess::On(c);
  if (on == On::EveryFrame) return true;
  if (on == On::BackKey) return backDown;
  const std::uint64_t stamp = ScreenStamp();
  std::uint64_t& at = ComponentAccess::UpdatedAt(c);
  if (stamp == at) return false;
  at = stamp;
  return true;
}

bool Engine::Impl::UpdateIdle(const Component& c) const {
  using On = Component::UpdatesOn;
  const On on = ComponentAccess::On(c);
  if (on == On::BackKey && !backDown) return true;
  if (on == On::ScreenChanges && ScreenStamp() == ComponentAccess::UpdatedAt(c)) return true;
  return c.UpdateIsIdle();
}

void Engine::Impl::UpdatePass() {
  if (!joining.empty()) RefreshLists();
  // Objects and components made during Update get their first frame next time: the list stays
  // as it is until the next pass.
  // Components whose class keeps the empty Update are not called at all.
  const std::size_t n = withUpdates.size();
  if (updatingStale || updatingAt != activityChanges) {
    if (updatingStale || !SameLiveUpdaters()) MakeUpdatingList();
    updatingStale = false;
    updatingAt = activityChanges;
  }
  const std::uint64_t at = updatingAt;  // the list was made for it, or checked against it
  for (const UpdateEntry& e : updating) {
    if (!e.c->enabled || !UpdateDue(*e.c)) continue;
    e.c->Update();
    if (at == activityChanges && !updatingStale) continue;
    // An Update switched, made or ended objects or components: the rest of the pass looks at
    // every one of them again, as they stand now.
    std::size_t j = e.component + 1;
    for (std::size_t i = e.object; i < n; ++i, j = 0) {
      ObjectRecord* r = withUpdates[i];
      for (; j < r->components.size(); ++j) {
        if (!Live(r)) break;
        Component* c = r->components[j].get();
        if (!ComponentAccess::Updates(*c) || !c->enabled || !ComponentAccess::Started(*c) || !UpdateDue(*c))
          continue;
        c->Update();
      }
    }
    updatingStale = true;  // made again next frame
    return;
  }
}

}  // namespace quad::engine

namespace quad {

using engine::Cur;
using engine::Impl;
using engine::ObjectRecord;

void Component::StartRoutine(Routine routine) {
  Impl* I = Cur();
  if (!I || !routine.Valid()) return;
  ObjectRecord* r = I->Resolve(object_.Id());
  if (!r || r->pendingDestroy) return;
  if (!Impl::ActiveInHierarchy(r)) {
    I->Report("StartRoutine: '" + r->name + "' is inactive; the routine does not run");
    return;
  }
  Routine::Handle h = routine.GetHandle();
  if (h.done()) return;
  h.promise().clock = I->time;
  ++I->routineDepth;
  h.resume();
  --I->routineDepth;
  if (h.promise().wait == Routine::promise_type::Wait::Done) return;
  I->AfterSuspend(h);
  // The routine's first run may have ended its owner.
  ObjectRecord* now = I->Resolve(object_.Id());
  if (!Impl::Live(now)) return;  // never resumes; it was never listed, so it can go now
  routines_.push_back(std::move(routine));
  ++I->routinesListed;
  I->Join(now);  // the routine pass walks only objects whose components have had routines
}

void Component::StopAllRoutines() {
  if (Impl* I = Cur()) {
    I->DropRoutines(*this);
    if (I->routineDepth == 0 && !I->inRoutineStep) I->ClearGraveyard();
  } else {
    routines_.clear();
  }
}

}  // namespace quad
