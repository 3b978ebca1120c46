// Marks the music object as kept across scenes: the tune plays on from screen to screen, and a
// scene that builds the music object again loses its second copy at once.
#pragma once

#include "platform/Component.h"

namespace ludo {

class BackgroundMusic : public quad::Component {
 public:
  bool KeptAcrossScenes() const override { return true; }
};

}  // namespace ludo
