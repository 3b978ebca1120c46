// "No move" on a seat's panel ("NoMove_<Team>") when its throw moves no piece: shown at the
// throw, hidden when the turn is given again, so it stands through the half-second pause and
// changes nothing in its timing.
#pragma once

#include <string>

namespace ludo::NoMoveHint {

void Show(const std::string& team);
void HideAll();

}  // namespace ludo::NoMoveHint
