// The routine step: resumes every routine whose wait is over, in the creation order of the
// owners' objects, then in the order the routines were started.
#include <algorithm>

#include "engine/EngineImpl.h"
#include "engine/WebClient.h"

namespace quad::engine {

namespace {

// Clock sums drift by a few ulps (0.1 added seven times is below 0.7); a wait due at 0.7 must
// still resume in the frame that reads 0.7.

bool Holds(const std::vector<Routine>& list, Routine::Handle h) {
  for (const Routine& r : list)
    if (r.GetHandle() == h) return true;
  return false;
}

}  // namespace

void Engine::Impl::DropRoutines(Component& c) {
  auto& list = ComponentAccess::Routines(c);
  if (list.empty()) return;
  routinesListed -= list.size();
  for (Routine& r : list) graveyard.push_back(std::move(r));
  list.clear();
}

void Engine::Impl::DropRoutinesOf(ObjectRecord* r) {
  if (routinesListed == 0) return;  // most objects go or switch off when no routine runs anywhere
  if (!Live(r)) DropComponentRoutines(r);
  for (ObjectRecord* child : r->children) DropRoutinesOf(child);
}

void Engine::Impl::ClearGraveyard() {
  if (routineDepth > 0 || inRoutineStep) return;
  // Destroying a routine's frame may drop further routines; repeat until none is left.
  while (!graveyard.empty()) {
    std::vector<Routine> dead;
    dead.swap(graveyard);
    dead.clear();
  }
}

void Engine::Impl::AfterSuspend(Routine::Handle h) {
  auto& p = h.promise();
  // A frame wait remembers the frame it began in, so it resumes in a later one.
  if (p.wait == Routine::promise_type::Wait::Frame) p.due = double(frame);
}

void Engine::Impl::RoutinePass() {
  using Wait = Routine::promise_type::Wait;
  routineStep.clear();
  if (!joining.empty()) RefreshLists();
  if (routinesListed == 0) return;
  for (ObjectRecord* r : withRoutines) {
    int live = -1;  // worked out for the first component with routines
    for (auto& c : r->components) {
      auto& list = ComponentAccess::Routines(*c);
      if (list.empty()) continue;
      if (live < 0) live = Live(r);
      if (!live) {
        DropRoutines(*c);
        continue;
      }
      for (const Routine& routine : list) routineStep.push_back({c.get(), routine.GetHandle()});
    }
  }
  if (routineStep.empty()) return;

  inRoutineStep = true;
  // Routines started during this step are not in routineStep, so they wait for the next one.
  for (const RoutineEntry& e : routineStep) {
    if (!graveyard.empty() && Holds(graveyard, e.handle)) continue;
    auto& p = e.handle.promise();
    bool due = false;
    switch (p.wait) {
      case Wait::Seconds:
        due = SecondsDue(time, p.due);
        break;
      case Wait::Frame:
        due = p.due < double(frame);
        break;
      case Wait::Web:
        due = !p.web || WebRequestFinished(*p.web);
        break;
      case Wait::Running:
      case Wait::Done:
        break;
    }
    if (!due) continue;
    p.clock = p.wait == Wait::Seconds ? p.due : time;
    ++routineDepth;
    e.handle.resume();
    --routineDepth;
    if (!graveyard.empty() && Holds(graveyard, e.handle)) continue;
    if (p.wait == Wait::Done) {
      auto& list = ComponentAccess::Routines(*e.owner);
      auto it =
          std::find_if(list.begin(), list.end(), [&](const Routine& r) { return r.GetHandle() == e.handle; });
      if (it != list.end()) {
        list.erase(it);
        --routinesListed;
      }
      continue;
    }
    AfterSuspend(e.handle);
  }
  inRoutineStep = false;
  ClearGraveyard();
}

}  // namespace quad::engine
