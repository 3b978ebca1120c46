// The transition overlay: a full-screen cover on top of every control, kept for the whole run.
// Every scene builds it; the copy built when a scene is entered again removes itself.
#pragma once

#include "platform/Engine.h"

namespace ludo::content {

quad::Object BuildTransitionOverlay();

}  // namespace ludo::content
