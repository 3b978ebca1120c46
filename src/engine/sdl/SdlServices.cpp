#include "engine/sdl/SdlServices.h"

#include <SDL.h>

#include "engine/Reachability.h"
#include "engine/UrlRules.h"
#include "platform/Engine.h"

namespace quad::engine {

void SdlServices::OpenUrl(const std::string& address) {
  std::optional<std::string> target = CheckedOpenerAddress(address);
  if (!target) return;
  // SDL hands the address to the desktop's opener as a single argument; no shell sees it.
  if (SDL_OpenURL(target->c_str()) != 0) Log("open: could not open " + *target + " (" + SDL_GetError() + ")");
}

bool SdlServices::InternetReachable() {
  return MachineHasRouteOut();
}

// The window's drawable area in pixels (more than its size in points on a high-density display).
int SdlServices::ScreenWidth() {
  int w = kReferenceWidth, h = kReferenceHeight;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int SdlServices::ScreenHeight() {
  int w = kReferenceWidth, h = kReferenceHeight;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

void SdlServices::SetSleepTimeoutNever() {
  SDL_DisableScreenSaver();
}

}  // namespace quad::engine
