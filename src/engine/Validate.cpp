// Checks every binding by name: each button's operation must exist on its target, and each
// animation event's operation on a component of the animator's object.
#include "engine/EngineImpl.h"

namespace quad::engine {

namespace {

// A component may have no operation table and is then passed over; one component that knows the
// name is enough.
bool HasOperation(const ObjectRecord* r, std::string_view op) {
  for (const auto& c : r->components)
    if (const OperationTable* t = c->Operations(); t && t->Find(op)) return true;
  return false;
}

void CheckObject(const Impl& I, const ObjectRecord* r, const std::string& where,
                 std::vector<std::string>& problems) {
  const std::string who = where + ": '" + r->name + "'";
  if (r->button && !r->button->onClick.empty()) {
    // A button without a target calls its own object. A set target that no longer resolves gives
    // null, which is reported before anything reads its name.
    const ObjectRecord* target = r->button->target ? I.Resolve(r->button->target) : r;
    if (!target)
      problems.push_back(who + " button targets an object that is gone");
    else if (!HasOperation(target, r->button->onClick))
      problems.push_back(who + " button calls unknown operation '" + r->button->onClick + "' on '" +
                         target->name + "'");
  }
  if (!r->animator) return;
  const AnimatorController* ctl = r->animator->Controller();
  if (!ctl) {
    problems.push_back(who + " animator has no controller");
    return;
  }
  // An empty initial state is accepted; only a name that the controller can't find is a problem.
  if (!ctl->initialState.empty() && !ctl->FindState(ctl->initialState))
    problems.push_back(who + " animator starts in unknown state '" + ctl->initialState + "'");
  for (const auto& [trigger, state] : ctl->triggers)
    if (!ctl->FindState(state))
      problems.push_back(who + " trigger '" + trigger + "' leads to unknown state '" + state + "'");
  // Events are looked up on the animator's own object, so an operation on a child or parent
  // doesn't count.
  for (const AnimationClip& clip : ctl->states)
    for (const AnimationEvent& e : clip.events)
      if (!HasOperation(r, e.operation))
        problems.push_back(who + " clip '" + clip.name + "' event calls unknown operation '" + e.operation +
                           "'");
}

}  // namespace

// Checks the live objects first and the templates after them, so the problems come in that order;
// an empty list means that every name was found.
std::vector<std::string> Engine::ValidateBindings() const {
  Impl& I = *impl_;
  std::vector<std::string> problems;
  const std::string scene =
      I.activeScene >= 0 ? "scene " + I.scenes[std::size_t(I.activeScene)].name : "no scene";
  for (const ObjectRecord* r : I.order)
    if (r && !r->pendingDestroy) CheckObject(I, r, scene, problems);

  // Templates are built aside, checked and removed again; their components never wake up.
  // Copied first: a builder may register templates itself.
  const std::vector<std::pair<std::string, TemplateBuilder>> templates(I.templates.begin(),
                                                                       I.templates.end());
  for (const auto& [name, build] : templates) {
    if (!build) continue;
    // Marks where this template's objects begin: if the next number is 40 before the build,
    // objects numbered 40 and up came from the builder.
    const std::uint64_t firstNew = I.nextSequence;
    // A counter rather than a flag, raised just around the build so that the new components stay
    // asleep.
    ++I.deferAwake;
    build();
    --I.deferAwake;
    std::vector<ObjectRecord*> made;
    for (ObjectRecord* r : I.order)
      if (r && r->sequence >= firstNew) made.push_back(r);
    for (const ObjectRecord* r : made) CheckObject(I, r, "template " + name, problems);
    for (ObjectRecord* r : made) I.MarkDestroy(r);
    // Has to follow the marking, because pendingDestroy is what singles out the template's
    // components here. Without it, entries for objects about to go would stay in the waiting list.
    std::erase_if(I.pendingAwake, [&](const std::weak_ptr<Component>& w) {
      auto c = w.lock();
      if (!c) return true;
      ObjectRecord* r = I.Resolve(ComponentAccess::ObjectOf(*c).Id());
      return !r || r->pendingDestroy;
    });
    // Runs inside the loop, so one template's objects are gone before the next is built.
    I.RunDestruction();
  }
  return problems;
}

}  // namespace quad::engine
