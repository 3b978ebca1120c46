// The game in a window: a resizable portrait window whose whole drawable area is the screen
// (F11: desktop full screen), mouse and touch input in window pixels, the back key, sound, the
// event log, and a frame loop that sleeps while nothing moves.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/ads/HouseAds.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SdlServices.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace quad::engine {

class Engine;
class SceneDrawer;

struct WindowOptions {
  int width = 540;  // the window's first size in screen points
  int height = 960;
  std::string title = "Quadrillo";
  bool logEvents = false;          // the engine's event log, and each press, release, back key and quit
  double maxFramesPerSecond = 60;  // also without vsync, e.g. on a virtual display
  double timeScale = 1;            // game seconds per real second (tests play whole matches faster)
};

class SdlWindow {
 public:
  // False, with the reason in *why, when there is plainly no display to open a window on.
  static bool HasDisplay(std::string* why);
  // Nothing, with the reason in *why, when SDL cannot open a display or a window.
  static std::unique_ptr<SdlWindow> Open(const WindowOptions& options, std::string* why);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Gives the engine this window's services and its sound (none, when the audio is silent: the
  // engine then makes no clip). Call before Engine::Start.
  void Attach(Engine& engine, std::unique_ptr<SdlAudio> audio);
  // Runs frames until the window closes, Ctrl+Q, a quit signal or the game quits. The
  // preferences are saved on the way out and whenever the app goes to the background.
  void Run(Engine& engine);

  SDL_Renderer* Renderer() const { return renderer_; }

 private:
  SdlWindow() = default;
  bool Handle(Engine& engine, const SDL_Event& event);  // false: quit
  void WaitForWork(const Engine& engine);
  void EventLog(std::string_view line) const;
  Vec2 ToPixels(int x, int y) const;  // a mouse position in the renderer's pixels
  void ToggleFullScreen();

  WindowOptions options_;
  bool startedVideo_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SceneDrawer> drawer_;
  std::unique_ptr<SdlAudio> audio_;
  std::unique_ptr<SdlServices> services_;
  std::unique_ptr<HouseAds> ads_ = std::make_unique<HouseAds>();
};

}  // namespace quad::engine
