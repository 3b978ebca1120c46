// `quadrillo gallery`: every screen and panel state, reached by real clicks in the headless
// backend, rendered to PNG files with an index.html that shows them all.
#pragma once

#include <span>
#include <string>

namespace ludo::app {

int RunGallery(std::span<const std::string> args);

}  // namespace ludo::app
