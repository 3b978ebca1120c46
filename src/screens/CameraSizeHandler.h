// Fits the main camera to the screen so that one reference object (in the match, the board) is
// shown whole and as large as possible. The fit runs when the component starts; in a window that
// can be resized it runs again whenever the screen's size changes.
#pragma once

#include <cstdint>

#include "platform/Component.h"

namespace ludo {

class CameraSizeHandler final : public quad::Component {
 public:
  quad::Object Container;  // carries a sprite whose world bounds are fitted

  // The orthographic size that fits a bx x by box on a w x h screen.
  static float FitSize(float w, float h, float bx, float by);

  CameraSizeHandler() { SetUpdatesOn(UpdatesOn::ScreenChanges); }
  void Start() override;
  void Update() override;
  bool UpdateIsIdle() const override;  // fitted to this screen

 private:
  void Fit();
  int fittedWidth_ = 0;
  int fittedHeight_ = 0;
  mutable std::uint64_t fittedAt_ = ~std::uint64_t{0};  // quad::ScreenChanges() of that screen
};

}  // namespace ludo
