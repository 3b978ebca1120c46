#include "turn/NoMoveHint.h"

#include <cstdint>
#include <vector>

#include "match/SceneObjects.h"
#include "platform/Engine.h"

namespace ludo::NoMoveHint {
namespace {

void SetShown(const quad::Object& hint, bool shown) {
  if (!hint) return;
  if (hint.GetText().enabled == shown) return;
  hint.GetText().enabled = shown;
  hint.GetSprite().enabled = shown;
  if (shown && hint.HasAnimator()) hint.GetAnimator().Play("show");
}

// Asked for on every turn: a plain object, no guarded local (it finds nothing until asked).
const TeamObjects hints("NoMove_");

const TeamObjects& Hints() {
  return hints;
}

// Only Show shows a hint, and the match scene builds them hidden. After a pass that hid every
// team's hint, only the hints shown since can be showing: while every hint that pass found lives
// on (in the same engine, with no object renamed), hiding those is hiding them all.
struct Memory {
  quad::Object passed[TeamObjects::kTeams];  // the hints the pass found; none: the next one searches
  std::uint64_t passAt = ~std::uint64_t{0};  // quad::NameChanges() then: a new engine counts one
  std::vector<quad::Object> shown;           // shown since the pass
};
Memory memory;  // asked on every turn: a plain object, no guarded local

bool PassStands() {
  if (memory.passAt != quad::NameChanges()) return false;
  for (const quad::Object& hint : memory.passed)
    if (!hint.Alive()) return false;
  return true;
}

}  // namespace

void Show(const std::string& team) {
  const quad::Object hint = Hints().Find(team);
  SetShown(hint, true);
  if (hint) memory.shown.push_back(hint);
}

void HideAll() {
  if (PassStands()) {
    if (memory.shown.empty()) return;  // most turns: no hint was shown since
    // An inactive hint is not the one a search by its name finds: it keeps showing, and is hidden
    // by a later call that finds it active again.
    std::erase_if(memory.shown, [](const quad::Object& hint) {
      if (!hint.ActiveInHierarchy()) return !hint.Alive();
      SetShown(hint, false);
      return true;
    });
    return;
  }
  const TeamObjects& hints = Hints();
  for (int team = 0; team < TeamObjects::kTeams; ++team) {
    memory.passed[team] = hints.At(team);
    SetShown(memory.passed[team], false);
  }
  memory.passAt = quad::NameChanges();
  memory.shown.clear();
}

}  // namespace ludo::NoMoveHint
