// Leaving a running match for the mode-selection screen. For now only its flag exists: every
// match start clears it.
#pragma once

#include "platform/Component.h"

namespace ludo {

class BackController : public quad::Component {
 public:
  static inline bool backPressed = false;

  static bool GetBackPressed() { return backPressed; }
  static void SetBackPressed(bool pressed) { backPressed = pressed; }
};

}  // namespace ludo
