#include "turn/NoMoveHint.h"

#include "match/SceneObjects.h"
#include "platform/Engine.h"

namespace ludo::NoMoveHint {
namespace {

void SetShownOn(const std::string& name, bool shown) {
  const quad::Object hint = FindActive(name);
  if (!hint) return;
  if (hint.GetText().enabled == shown) return;
  hint.GetText().enabled = shown;
  hint.GetSprite().enabled = shown;
  if (shown && hint.HasAnimator()) hint.GetAnimator().Play("show");
}

}  // namespace

void Show(const std::string& team) {
  SetShownOn("NoMove_" + team, true);
}

void HideAll() {
  // Asked at every turn: the four names are made once.
  static const std::string hints[] = {"NoMove_Blue", "NoMove_Yellow", "NoMove_Green", "NoMove_Red"};
  for (const std::string& hint : hints) SetShownOn(hint, false);
}

}  // namespace ludo::NoMoveHint
