// The seats' turn panels: the panel of the team on turn pulses ("Turn") with its highlight shown,
// the others rest ("Idle"). A panel belongs to every team its name holds. The panels' animators
// are asked for states only here: a panel resting still since the turn last asked it to rest is
// left alone (see TurnPanels.cpp).
#pragma once

#include <string>
#include <vector>

#include "platform/Object.h"

namespace ludo::TurnPanels {

// Lights the panels of this team (none for an empty name) and rests all others; highlights[k]
// is shown with panels[k] (no panel beyond the end of `panels`).
void Light(const std::string& team, const std::vector<quad::Object>& highlights,
           const std::vector<quad::Object>& panels);
// Asks every panel to rest and leaves the highlights alone (the match start's first step).
void RestAll(const std::vector<quad::Object>& panels);

}  // namespace ludo::TurnPanels
