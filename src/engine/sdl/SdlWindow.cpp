#include "engine/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Engine.h"
#include "engine/Preferences.h"
#include "engine/sdl/SceneDrawer.h"
#include "platform/Engine.h"

#if defined(__unix__)
#include <unistd.h>
#endif

namespace quad::engine {

namespace {

constexpr double kLongestFrame = 1.0;          // seconds; a longer gap (a suspended machine) counts as this
constexpr int kLongestSleepMs = 1000;          // an idle window still wakes this often
constexpr double kIdleMotionFrame = 1.0 / 30;  // seconds; a pulse or a wiggle alone is drawn this often

// The video drivers that can show a window here, for SDL to try in turn: left to itself, SDL
// falls back to an invisible offscreen driver when there is no display. Empty: the user chose
// with SDL_VIDEODRIVER, or this platform has one driver anyway.
std::string DisplayDrivers(std::string* why) {
#if defined(__linux__) && !defined(__ANDROID__)
  if (std::getenv("SDL_VIDEODRIVER")) return {};
  auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
  };
  std::string list;
  if (set("DISPLAY")) list += "x11,";
  if (set("WAYLAND_DISPLAY")) list += "wayland,";
  if (access("/dev/dri", F_OK) == 0) list += "KMSDRM,";
  if (list.empty())
    *why = "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
  else
    list.pop_back();
  return list;
#else
  (void)why;
  return {};
#endif
}

// True when this machine offers no GPU to draw with, so that any OpenGL would be a software
// rasteriser: SDL's own software renderer is then faster, starts sooner and needs a fraction of
// the memory (no GL driver and its compiler loaded).
bool OnlySoftwareOpenGl() {
#if defined(__linux__) && !defined(__ANDROID__)
  std::error_code error;
  for (const auto& node : std::filesystem::directory_iterator("/dev/dri", error))
    if (node.path().filename().string().starts_with("renderD") &&
        access(node.path().c_str(), R_OK | W_OK) == 0)
      return false;
  return true;
#else
  return false;
#endif
}

bool IsBackKey(const SDL_Keysym& key) {
  return key.sym == SDLK_ESCAPE || key.sym == SDLK_AC_BACK || key.scancode == SDL_SCANCODE_AC_BACK;
}

}  // namespace

bool SdlWindow::HasDisplay(std::string* why) {
  std::string noDisplay;
  DisplayDrivers(&noDisplay);
  if (why) *why = noDisplay;
  return noDisplay.empty();
}

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowOptions& options, std::string* why) {
  std::unique_ptr<SdlWindow> w(new SdlWindow());
  w->options_ = options;
  auto fail = [&](const std::string& what) {
    if (why) *why = what + ": " + SDL_GetError();
    return nullptr;
  };
  // Touches also arrive as mouse events; the window reads only those, so a tap is one click.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  // The software renderer shows its frames through the display's own shared memory: left to
  // itself, SDL would present them through an OpenGL texture, loading a GL driver (with a
  // software rasteriser, its compiler: tens of megabytes) only to copy a picture.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (OnlySoftwareOpenGl()) SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");  // SDL_RENDER_DRIVER still wins
  std::string noDisplay;
  std::string drivers = DisplayDrivers(&noDisplay);
  if (!noDisplay.empty()) {
    if (why) *why = noDisplay;
    return nullptr;
  }
  if (!drivers.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail("cannot open a display");
  w->startedVideo_ = true;
  w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                std::max(options.width, 1), std::max(options.height, 1),
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w->window_) return fail("cannot open a window");
  w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!w->renderer_) return fail("cannot draw in the window");
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(w->renderer_, &info);
  w->EventLog(std::string("window open: video ") + SDL_GetCurrentVideoDriver() + ", renderer " +
              (info.name ? info.name : "?") +
              ((info.flags & SDL_RENDERER_PRESENTVSYNC) ? " with vsync" : ""));
  w->drawer_ = std::make_unique<SceneDrawer>(w->renderer_);
  w->services_ = std::make_unique<SdlServices>(w->renderer_);
  return w;
}

SdlWindow::~SdlWindow() {
  drawer_.reset();
  audio_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (startedVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  // With nothing of SDL left in use, SDL_Quit also lets go of what it holds beyond its
  // subsystems (its session-bus connection).
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

void SdlWindow::EventLog(std::string_view line) const {
  if (options_.logEvents) Log(std::string(kEventPrefix) + std::string(line));
}

void SdlWindow::Attach(Engine& engine, std::unique_ptr<SdlAudio> audio) {
  audio_ = std::move(audio);
  engine.SetAudio(audio_ && audio_->Open() ? audio_.get() : nullptr);
  engine.SetServices(services_.get());
  engine.SetAds(ads_.get());
  if (options_.logEvents) engine.SetEventLog([this](std::string_view line) { EventLog(line); });
}

Vec2 SdlWindow::ToPixels(int x, int y) const {
  // Mouse events come in window points; the screen is in the renderer's pixels.
  int points = 0, pointsHigh = 0, pixels = 0, pixelsHigh = 0;
  SDL_GetWindowSize(window_, &points, &pointsHigh);
  SDL_GetRendererOutputSize(renderer_, &pixels, &pixelsHigh);
  const float sx = points > 0 && pixels > 0 ? float(pixels) / float(points) : 1.0f;
  const float sy = pointsHigh > 0 && pixelsHigh > 0 ? float(pixelsHigh) / float(pointsHigh) : 1.0f;
  return {(float(x) + 0.5f) * sx, (float(y) + 0.5f) * sy};
}

void SdlWindow::ToggleFullScreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    Log(std::string("window: cannot change full screen (") + SDL_GetError() + ")");
}

bool SdlWindow::Handle(Engine& engine, const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:  // the window's close button, or SIGINT / SIGTERM
      EventLog("quit");
      return false;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_TERMINATING:
      engine.Prefs().Save();
      break;
    case SDL_KEYDOWN:
      if (event.key.repeat) break;
      if (event.key.keysym.sym == SDLK_q && (event.key.keysym.mod & KMOD_CTRL)) {
        EventLog("quit");
        return false;
      }
      if (IsBackKey(event.key.keysym)) {
        EventLog("back");
        engine.PressBack();
      }
      if (event.key.keysym.sym == SDLK_F11) ToggleFullScreen();
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      drawer_->DropLayer();  // its texture's pixels are gone
      break;
    case SDL_WINDOWEVENT:
      // The engine reads the new size at the next frame, which the loop runs at once; the
      // camera fit and the screen layer follow it there.
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.button != SDL_BUTTON_LEFT) break;
      const Vec2 at = ToPixels(event.button.x, event.button.y);
      bool down = event.type == SDL_MOUSEBUTTONDOWN;
      if (options_.logEvents) {
        Object hit = engine.HitTest(at);
        EventLog(std::string(down ? "press " : "release ") + (hit ? hit.Name() : std::string("(nothing)")));
      }
      down ? engine.PointerDown(at) : engine.PointerUp(at);
      break;
    }
    case SDL_MOUSEMOTION:
      // Only a held press follows the pointer (its button shows pressed while it is on it).
      if (event.motion.state & SDL_BUTTON_LMASK) engine.PointerMove(ToPixels(event.motion.x, event.motion.y));
      break;
    default:
      break;
  }
  return true;
}

void SdlWindow::WaitForWork(const Engine& engine) {
  int ms = kLongestSleepMs;
  if (auto wake = engine.NextWakeTime())
    ms = int(
        std::clamp(std::ceil((*wake - Time()) / options_.timeScale * 1000.0), 0.0, double(kLongestSleepMs)));
  if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);  // leaves the event in the queue
}

void SdlWindow::Run(Engine& engine) {
  const double frequency = double(SDL_GetPerformanceFrequency());
  const double shortestFrame = options_.maxFramesPerSecond > 0 ? 1.0 / options_.maxFramesPerSecond : 0.0;
  Uint64 last = SDL_GetPerformanceCounter();
  bool running = true;
  std::uint64_t framesDrawn = 0;
  const Uint64 opened = last;
  while (running) {
    SDL_Event event;
    while (SDL_PollEvent(&event))
      if (!Handle(engine, event)) running = false;
    if (!running) break;

    Uint64 start = SDL_GetPerformanceCounter();
    engine.Frame(std::min(double(start - last) / frequency, kLongestFrame) * options_.timeScale);
    last = start;
    if (services_->QuitRequested()) break;
    // A scene loaded in this frame is first drawn by the next, once its components have started.
    if (engine.ReadyToDraw()) {
      drawer_->Draw(engine);
      SDL_RenderPresent(renderer_);
      if (framesDrawn++ == 0) EventLog("first frame drawn");
    }

    double spent = double(SDL_GetPerformanceCounter() - start) / frequency;
    if (spent < shortestFrame) SDL_Delay(Uint32((shortestFrame - spent) * 1000.0));
    if (drawer_->OnlyIdleMotion()) {
      // The rest of a longer frame, cut short by any event so that a click is not held back.
      spent = double(SDL_GetPerformanceCounter() - start) / frequency;
      if (spent < kIdleMotionFrame) SDL_WaitEventTimeout(nullptr, int((kIdleMotionFrame - spent) * 1000.0));
    }
    if (!engine.Animating()) WaitForWork(engine);
  }
  engine.Prefs().Save();
  double seconds = double(SDL_GetPerformanceCounter() - opened) / frequency;
  EventLog("closed after " + std::to_string(framesDrawn) + " frames in " + std::to_string(int(seconds)) +
           " s");
}

}  // namespace quad::engine
