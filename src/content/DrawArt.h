// The match's pictures as drawn, before registration (for RegisterMatchArt, tests and benches).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/Types.h"

namespace ludo::content {

using NamedImage = std::pair<std::string, quad::ImageData>;
std::vector<NamedImage> DrawMatchArt();

}  // namespace ludo::content
