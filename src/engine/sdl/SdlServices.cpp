#include "engine/sdl/SdlServices.h"

#include <SDL.h>

#include "platform/Engine.h"

#if defined(__unix__)
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#endif

namespace quad::engine {

void SdlServices::OpenUrl(const std::string& address) {
  if (address.empty()) {
    Log("open: no address given");
    return;
  }
  // SDL hands the address to the desktop's opener as a single argument; no shell sees it.
  if (SDL_OpenURL(address.c_str()) != 0) Log("open: could not open " + address + " (" + SDL_GetError() + ")");
}

bool SdlServices::InternetReachable() {
  return AnyNetworkInterfaceUp();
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

bool AnyNetworkInterfaceUp() {
#if defined(__unix__)
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool up = false;
  for (ifaddrs* it = list; it && !up; it = it->ifa_next) {
    if (!it->ifa_addr || (it->ifa_flags & IFF_LOOPBACK) || !(it->ifa_flags & IFF_UP) ||
        !(it->ifa_flags & IFF_RUNNING))
      continue;
    up = it->ifa_addr->sa_family == AF_INET || it->ifa_addr->sa_family == AF_INET6;
  }
  freeifaddrs(list);
  return up;
#else
  return true;  // no cheap check here; a failed request is handled as failed anyway
#endif
}

}  // namespace quad::engine
