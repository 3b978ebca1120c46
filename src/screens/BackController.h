// Leaving a running match for the mode-selection screen by the match's back route. Its only
// lasting state is the class-wide flag, which every match start clears.
#pragma once

#include "platform/Component.h"

namespace ludo {

class BackController : public quad::Component {
 public:
  static inline bool backPressed = false;

  static bool GetBackPressed() { return backPressed; }
  static void SetBackPressed(bool pressed) { backPressed = pressed; }

  // Resets the chosen mode (leaving "Green" as the one computer colour) and loads the selection.
  void BackFromGamePlay();

  const quad::OperationTable* Operations() const override;
};

}  // namespace ludo
