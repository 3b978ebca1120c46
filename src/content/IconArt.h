// The game's application icon, painted by the same code as the match art: the four home
// triangles of the board's centre in the team colours, with a white die on top.
#pragma once

#include "platform/Types.h"

namespace ludo::content {

// A square icon of `size` pixels a side, its corners transparent.
quad::ImageData DrawAppIcon(int size);

}  // namespace ludo::content
