// The platform's services for the windowed game: opening addresses, the screen, quitting.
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

// True when a network interface other than loopback is up with an address. Asks the system's
// interface list only: it never waits for the network.
bool AnyNetworkInterfaceUp();

}  // namespace quad::engine
