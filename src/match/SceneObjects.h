// Scene objects the match asks for by name on every turn ("Dice", "Dice_<Team>").
#pragma once

#include <string>

#include "platform/Object.h"

namespace ludo {

// quad::Find with a memory: the object found last time for this name while it is alive, active
// and still so named; otherwise a new search. Names in the match scene are unique, so the answer
// is the one quad::Find gives.
quad::Object FindActive(const std::string& name);

}  // namespace ludo
