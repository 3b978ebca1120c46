#include "turn/NoMoveHint.h"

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

}  // namespace

void Show(const std::string& team) {
  SetShown(Hints().Find(team), true);
}

void HideAll() {
  const TeamObjects& hints = Hints();
  for (int team = 0; team < TeamObjects::kTeams; ++team) SetShown(hints.At(team), false);
}

}  // namespace ludo::NoMoveHint
