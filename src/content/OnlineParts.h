// The home screen's online parts: the thumbnail of another app from the feed and the update
// offer of a newer published version.
#pragma once

#include "platform/Engine.h"

namespace ludo::content {

// The "MoreAppThumbs" object with its thumbnail ("MoreAppImage", a click opens the app's page)
// and its name; hidden until the feed has a picture to show.
quad::Object BuildMoreAppThumb();

// The "VersionUpdate" object with its "updatePanel" (update button, and "no" unless forced).
quad::Object BuildVersionUpdate();

}  // namespace ludo::content
