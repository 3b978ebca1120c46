#include "turn/TurnPanels.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "match/Names.h"
#include "match/SceneObjects.h"
#include "platform/Engine.h"
#include "turn/KeptPlace.h"

namespace ludo::TurnPanels {
namespace {

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// A clip that rests still: its controller's "Idle" state, whose tracks move only alpha, all to
// one value (`alpha`; none when unkeyed). A controller is shared as const and never changes, so
// this is found once per panel, controller and state.
struct StillClip {
  std::shared_ptr<const quad::AnimatorController> controller;  // held: no other comes to its address
  const quad::AnimationClip* clip = nullptr;
  const std::string* state = nullptr;  // the animator's name of its state
  float alpha = 0;
  bool keyed = false;
};

// What the turn knows of one panel object, in 64 bytes: its place in the list is a shift.
struct Memory {
  std::uint64_t id = 0;
  std::uint64_t namesAt = ~std::uint64_t{0};
  // The teams (TeamObjects order, one bit each) whose names the panel's name held at namesAt.
  unsigned teams = 0;
  bool restAsked = false;  // the last state the turn asked of it was "Idle"
  StillClip still;         // the clip it last rested still in
};
std::vector<Memory> memory;  // a few panels, asked for on every turn: no guarded local

[[gnu::noinline]] Memory& SearchMemory(const quad::Object& panel) {
  for (Memory& m : memory)
    if (m.id == panel.Id()) return m;
  // A new panel (a new match): the ones gone with the last scene are forgotten.
  std::erase_if(memory, [](const Memory& m) { return !quad::Object::FromId(m.id).Alive(); });
  return memory.emplace_back(Memory{.id = panel.Id()});
}

// `k`: where the panel stands in its list; a match's panels are met in that order, so its memory
// is usually at that place, and only otherwise searched for.
Memory& MemoryOf(const quad::Object& panel, std::size_t k) {
  if (k < memory.size() && memory[k].id == panel.Id()) [[likely]]
    return memory[k];
  return SearchMemory(panel);
}

// `t`: the team's place in TeamObjects order, -1 for any other name; `names`: quad::NameChanges()
// now. A gone panel's name is empty, and holds no team's.
bool HoldsTeam(Memory& m, const quad::Object& panel, const std::string& team, int t, std::uint64_t names) {
  if (t < 0) return Contains(panel.Name(), team);
  // A panel's name changes only by a rename: its teams are read again after one.
  if (m.namesAt != names) [[unlikely]] {
    m.teams = 0;
    for (int i = 0; i < TeamObjects::kTeams; ++i)
      if (panel.Name().find(TeamObjects::NameOf(i)) != std::string::npos) m.teams |= 1u << i;
    m.namesAt = names;
  }
  return (m.teams >> t) & 1;
}

// The state the controller's "Idle" trigger asks for; none when it has no such trigger or state.
const quad::AnimationClip* RestClip(const quad::AnimatorController& controller, const std::string*& name) {
  for (const auto& [trigger, state] : controller.triggers)
    if (SameName(trigger, "Idle")) {
      name = &state;
      for (const quad::AnimationClip& clip : controller.states)  // the first of the name, as FindState
        if (SameName(clip.name, state)) return &clip;
      return nullptr;
    }
  return nullptr;
}

// Whether the animator's clip rests still (see StillClip); learnt into `still` when it does.
bool LearnStill(StillClip& still, const quad::Animator& animator, const quad::AnimationClip* clip) {
  const quad::AnimatorController* controller = animator.Controller();
  const std::string* rest = nullptr;
  if (!controller || RestClip(*controller, rest) != clip || !SameName(animator.CurrentState(), *rest))
    return false;
  const float* alpha = nullptr;
  for (const quad::AnimationTrack& track : clip->tracks) {
    if (track.property != quad::AnimationTrack::Property::Alpha) return false;
    for (const auto& key : track.keys) {
      if (alpha && key.second != *alpha) return false;  // no alpha equals them all
      alpha = &key.second;
    }
  }
  still = {.controller = animator.SharedController(),
           .clip = clip,
           .state = &animator.CurrentState(),
           .alpha = alpha ? *alpha : 0,
           .keyed = alpha != nullptr};
  return true;
}

// Asking a panel to rest starts its rest clip over. When it already rests at the end of that
// clip (and the turn asked for nothing since), a clip that holds one alpha and has no frames,
// events or motion shows from its start exactly what stands: the request would change nothing.
// A gone panel's animator has no clip.
bool RestsStill(Memory& m, const quad::Object& panel, const quad::Animator& animator) {
  const quad::AnimationClip* clip = animator.CurrentClip();
  if (!m.restAsked || !clip || animator.StateTime() < clip->length) return false;
  const StillClip& still = m.still;
  // A clip learnt still was looked at whole then, in a controller held since, which never changes.
  const bool known = still.clip == clip && still.controller.get() == animator.Controller() &&
                     still.state == &animator.CurrentState();
  if (!known &&
      (clip->loop || !clip->frames.empty() || !clip->events.empty() || !LearnStill(m.still, animator, clip)))
    return false;
  if (!still.keyed || !panel.HasSprite()) return true;  // alpha reaches only a sprite
  return panel.GetSprite().tint.a == still.alpha;
}

// The place of the state a trigger asks for among the controller's states (the first of its name,
// as the trigger finds it); -1 when there is no controller, no such trigger or no such state.
int TriggeredPlace(const quad::Animator& animator, std::string_view trigger) {
  const quad::AnimatorController* controller = animator.Controller();
  if (!controller) return -1;
  const auto it = controller->triggers.find(trigger);
  if (it == controller->triggers.end() || it->second.empty()) return -1;
  const quad::AnimationClip* clip = controller->FindState(it->second);
  return clip ? int(clip - controller->states.data()) : -1;
}

// The states the panels' "Turn" and "Idle" triggers ask for: playing the state is what the
// trigger does (the same clip, requested under the same name), without a search of the triggers
// on every turn. A trigger with no state there is fired by its name, which reports it.
KeptPlace turnState("Turn", &TriggeredPlace);
KeptPlace idleState("Idle", &TriggeredPlace);

void Ask(Memory& m, const quad::Object& panel, bool onTurn) {
  quad::Animator& animator = panel.GetAnimator();
  if (!onTurn && RestsStill(m, panel, animator)) return;
  m.restAsked = !onTurn;
  if (const int at = (onTurn ? turnState : idleState).In(animator); at >= 0)
    animator.PlayAt(at);
  else
    animator.SetTrigger(onTurn ? "Turn" : "Idle");
}

}  // namespace

void Light(const std::string& team, const std::vector<quad::Object>& highlights,
           const std::vector<quad::Object>& panels) {
  const int t = TeamObjects::IndexOf(team);
  const std::uint64_t names = quad::NameChanges();  // lighting renames nothing
  // The lists are the match's own, which lighting leaves as they are.
  const quad::Object* const lights = highlights.data();
  const std::size_t count = highlights.size();
  const quad::Object* const turnPanels = panels.data();
  const std::size_t panelCount = panels.size();
  for (std::size_t k = 0; k < count; ++k) {
    const quad::Object turnPanel = k < panelCount ? turnPanels[k] : quad::Object();
    Memory& m = MemoryOf(turnPanel, k);
    const bool onTurn = !team.empty() && HoldsTeam(m, turnPanel, team, t, names);
    quad::Object highlight = lights[k];
    if (highlight.ActiveSelf() != onTurn) highlight.SetActive(onTurn);  // most stand so already
    Ask(m, turnPanel, onTurn);
  }
}

void RestAll(const std::vector<quad::Object>& panels) {
  for (std::size_t k = 0; k < panels.size(); ++k) {
    panels[k].GetAnimator().SetTrigger("Idle");
    MemoryOf(panels[k], k).restAsked = true;
  }
}

}  // namespace ludo::TurnPanels
