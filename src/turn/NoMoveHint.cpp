#include "turn/NoMoveHint.h"

#include "match/SceneObjects.h"
#include "platform/Engine.h"

namespace ludo::NoMoveHint {
namespace {

void SetShown(const std::string& team, bool shown) {
  const quad::Object hint = FindActive("NoMove_" + team);
  if (!hint) return;
  if (hint.GetText().enabled == shown) return;
  hint.GetText().enabled = shown;
  hint.GetSprite().enabled = shown;
  if (shown && hint.HasAnimator()) hint.GetAnimator().Play("show");
}

}  // namespace

void Show(const std::string& team) {
  SetShown(team, true);
}

void HideAll() {
  for (const char* team : {"Blue", "Yellow", "Green", "Red"}) SetShown(team, false);
}

}  // namespace ludo::NoMoveHint
