// `quadrillo play`: the game in a window.
#pragma once

#include <span>
#include <string>

namespace ludo::app {

int RunPlay(std::span<const std::string> args);

}  // namespace ludo::app
