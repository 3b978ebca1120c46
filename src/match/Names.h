// Name tests the rules make many times a throw: the engine's in-place compare of short names.
#pragma once

#include "platform/SameName.h"

namespace ludo {

using quad::SameName;

}  // namespace ludo
