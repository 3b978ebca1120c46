// The advertising gateway's object with its two panels: the consent question of the first run
// and the notice that no ad can be shown now.
#pragma once

#include "platform/Engine.h"

namespace ludo::content {

// The "AdHandler" object, kept across scenes; a second copy in a later scene removes itself.
quad::Object BuildAdHandler();

}  // namespace ludo::content
