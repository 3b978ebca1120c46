// The platform's services for the windowed game: opening addresses (by the opener's rules), the
// network's reachability, the screen, keeping it awake, quitting.
#pragma once

#include <string>

#include "engine/Engine.h"

struct SDL_Renderer;

namespace quad::engine {

class SdlServices : public Services {
 public:
  // The renderer gives the screen size; null reports the 1080x1920 reference screen.
  explicit SdlServices(SDL_Renderer* renderer = nullptr) : renderer_(renderer) {}

  void OpenUrl(const std::string& address) override;
  bool InternetReachable() override;
  int ScreenWidth() override;
  int ScreenHeight() override;
  void SetSleepTimeoutNever() override;
  void Quit() override { quitRequested_ = true; }

  bool QuitRequested() const { return quitRequested_; }

 private:
  SDL_Renderer* renderer_;
  bool quitRequested_ = false;
};

}  // namespace quad::engine
