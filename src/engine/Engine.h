// The runtime behind platform/: what a backend (SDL window, headless) drives.
//
// Frame order: queued input (clicks, back key) -> Update in creation order -> animators advance
// and fire their events -> tweens advance (progress, then completion) -> routines resume ->
// pending scene load -> end-of-frame destruction. The backend then draws CollectDrawList(), once
// ReadyToDraw() says the scene has started.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/EventLog.h"
#include "engine/ScreenMapping.h"
#include "engine/Settings.h"
#include "platform/Ads.h"
#include "platform/Engine.h"

namespace quad::engine {

class Preferences;

// Sound output of a backend. Channels are backend-chosen handles.
class AudioOut {
 public:
  virtual ~AudioOut() = default;
  // The output may keep the clip for as long as it plays it. -1: not played.
  virtual int Play(const std::string& clipName, const std::shared_ptr<const ClipData>& clip, bool loop,
                   float volume) = 0;
  virtual void Stop(int channel) = 0;
  virtual bool IsPlaying(int channel) const = 0;
  virtual void SetVolume(int channel, float volume) = 0;  // 0 while muted
};

// What the platform offers besides drawing and sound.
class Services {
 public:
  virtual ~Services() = default;
  virtual void OpenUrl(const std::string& address) = 0;
  virtual bool InternetReachable() = 0;
  virtual int ScreenWidth() = 0;
  virtual int ScreenHeight() = 0;
  // True when the size changes only together with a call of Engine::ScreenChanged(): the engine
  // then reads it again after such a call alone, not once a frame.
  virtual bool ReportsScreenChanges() const { return false; }
  virtual void SetSleepTimeoutNever() {}
  virtual void Quit() = 0;
};

struct DrawItem {
  enum class Kind { Sprite, Text };
  Kind kind = Kind::Sprite;
  std::string image;  // sprites
  Rect rect;          // in its layer's units: the world's, or the screen layer's from its anchor
  bool screenLayer = false;
  PixelRect pixels;  // where it lands in the window
  Color tint;
  int order = 0;
  std::uint64_t sequence = 0;       // creation order, second sort key
  const TextLabel* text = nullptr;  // texts: valid until the next frame
};

struct EngineConfig {
  std::uint64_t seed = 0;          // random source seed
  std::string prefsDirectory;      // where the preferences file lives; empty: in memory only
  std::string persistentDataPath;  // PersistentDataPath()
  std::string appVersion = "1.0.0";
  Settings settings = Settings::BuiltIn();  // Setting(key), PackageId(): see LoadSettings
  float orthographicSize = 9.6f;            // half the visible height in world units
  // After a scene load, presses are ignored until the new scene has been shown in its started
  // state this long, so no click lands on a screen the player has not seen.
  double clickGuardSeconds = 0;
  int screenWidth = kReferenceWidth;  // the screen when no backend services tell it
  int screenHeight = kReferenceHeight;
};

class Engine {
 public:
  explicit Engine(EngineConfig config);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* Current();  // the engine of this process, or null

  void SetAudio(AudioOut* audio);        // null: silent
  void SetServices(Services* services);  // null: inert defaults
  void ScreenChanged();                  // the services' screen size changed within a frame
  void SetAds(AdSdk* ads);               // null: an SDK that does nothing

  // Loads the scene at once (before the first frame), as the app's start.
  void Start(std::string_view sceneName);

  // Advances the clock by dt seconds and runs one frame.
  void Frame(double dt);
  // Runs, without their passes, up to maxFrames frames of dt after this one in which only the
  // clock and the running clips and tweens would move: no input, event, completion, routine or
  // load falls in them, and every component with an Update says it is idle. The result is the
  // same as running those frames one by one. Returns how many it ran; 0 when the next frame needs
  // its passes. For the headless simulator, where nobody watches the frames in between.
  int Coast(double dt, int maxFrames);
  // Restarts the random source from this seed, as a new run would.
  void Reseed(std::uint64_t seed);

  // Input, queued for the next frame. Positions in window pixels, x right, y down. Moves matter
  // only while a press is held (the pressed look follows the pointer).
  void PointerDown(Vec2 pixel);
  void PointerUp(Vec2 pixel);
  void PointerMove(Vec2 pixel);
  void PressBack();

  // The top-most enabled click area at a window pixel, or none.
  Object HitTest(Vec2 pixel) const;
  // The window pixel a synthetic click on this object aims at (its click area's centre).
  std::optional<Vec2> ClickPoint(Object object) const;
  // The enabled click areas that take clicks now, in creation order; none while presses are
  // ignored after a scene load.
  std::vector<Clickable> Clickables() const;

  ScreenMapping Screen() const;                         // the screen as the game sees it now
  ScreenMapping ScreenOf(int width, int height) const;  // another screen with this camera

  std::vector<DrawItem> CollectDrawList() const;  // sorted back to front, on Screen()
  std::vector<DrawItem> CollectDrawList(const ScreenMapping& screen) const;
  // False from a scene load until the next frame has started the new scene's components: the
  // first picture of a scene is its started state.
  bool ReadyToDraw() const;
  // True while something moves on its own (a tween, a playing animation, a routine waiting for
  // time or the network) or a loaded scene has not yet been drawn started. When false, a window
  // can sleep until the next input or NextWakeTime().
  bool Animating() const;
  std::optional<double> NextWakeTime() const;
  // Paints a lazily painted image first; null for an unknown name.
  const ImageData* FindImage(std::string_view name) const;
  // A window that holds the image as a texture: painted pixels are dropped (painted again when
  // next asked for); decoded ones, which cannot be made again, are kept.
  void LetGoOfPixels(std::string_view name) const;
  std::uint64_t ImageVersion(std::string_view name) const;  // changes when re-registered

  Preferences& Prefs();
  // Problems with the bindings of the active scene: every control's and every animation
  // event's operation must exist on its target. Empty when all is well.
  std::vector<std::string> ValidateBindings() const;
  int ReportedErrors() const;                                   // unknown names, bad loads, ... since start
  void SetLogSink(std::function<void(std::string_view)> sink);  // default: stderr
  // The scriptable event log (see EventLog.h), without the "event: " prefix; none: off.
  void SetEventLog(std::function<void(std::string_view)> sink);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  friend struct EngineAccess;
};

}  // namespace quad::engine
