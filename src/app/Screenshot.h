// `quadrillo screenshot`: one scene rendered to a PNG file with no display, the same bytes for
// the same arguments (fixed clock, fixed seed, preferences in memory).
#pragma once

#include <span>
#include <string>

namespace ludo::app {

class OptionParser;
OptionParser ScreenshotOptions();  // the command's options (also fuzzed)
int RunScreenshot(std::span<const std::string> args);

}  // namespace ludo::app
