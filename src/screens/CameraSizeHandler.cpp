#include "screens/CameraSizeHandler.h"

#include "platform/Engine.h"

namespace ludo {

float CameraSizeHandler::FitSize(float w, float h, float bx, float by) {
  const float s = w / h;
  const float c = bx / by;
  if (s > c) return by * 0.5f;   // relatively wider screen: the height fills it
  return (c / s) * (by * 0.5f);  // otherwise the width fills it
}

void CameraSizeHandler::Start() {
  Fit();
}

void CameraSizeHandler::Update() {
  if (!UpdateIsIdle()) Fit();
}

bool CameraSizeHandler::UpdateIsIdle() const {
  const std::uint64_t now = quad::ScreenChanges();
  if (now == fittedAt_) return true;
  if (quad::ScreenWidth() != fittedWidth_ || quad::ScreenHeight() != fittedHeight_) return false;
  fittedAt_ = now;  // still the screen fitted: no need to look again until something may change
  return true;
}

void CameraSizeHandler::Fit() {
  fittedAt_ = quad::ScreenChanges();
  fittedWidth_ = quad::ScreenWidth();
  fittedHeight_ = quad::ScreenHeight();
  if (fittedWidth_ <= 0 || fittedHeight_ <= 0 || !Container.HasSprite()) return;
  const quad::Rect bounds = Container.SpriteBounds();
  if (bounds.size.x <= 0 || bounds.size.y <= 0) return;
  quad::SetCameraOrthographicSize(
      FitSize(float(fittedWidth_), float(fittedHeight_), bounds.size.x, bounds.size.y));
}

}  // namespace ludo
