// `quadrillo play`: the game in a window.
#pragma once

#include <span>
#include <string>

namespace ludo::app {

class OptionParser;
OptionParser PlayOptions();  // the command's options (also fuzzed)
int RunPlay(std::span<const std::string> args);

}  // namespace ludo::app
