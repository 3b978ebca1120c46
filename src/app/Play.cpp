#include "app/Play.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>

#include "app/Commands.h"
#include "app/Options.h"
#include "app/Scenes.h"
#include "content/SoundClips.h"
#include "engine/Engine.h"
#include "engine/Preferences.h"
#include "engine/RemoteSettings.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SdlWindow.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace ludo::app {

namespace {
constexpr std::uint64_t kMostTimeScale = 100;

// The window's memory stays near what is in use. Pictures are painted in large buffers that live
// for a moment: left to itself, the C library raises its threshold for mapping such blocks after
// the first one is freed, puts the next ones on the heap and keeps the freed pages; and each
// thread (the sounds made ahead) would get an arena of its own.
void KeepTheHeapSmall() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, 64 * 1024);
  mallopt(M_TRIM_THRESHOLD, 128 * 1024);
  mallopt(M_ARENA_MAX, 1);
#endif
}
}  // namespace

OptionParser PlayOptions() {
  return OptionParser(
      "quadrillo play",
      {{"--seed", "S", "seed of the random source (default: from the clock), to replay a match"},
       {"--scene", "NAME", "the scene to start with (default: " + DefaultSceneName() + ")"},
       {"--size", "WxH", "first size of the window in pixels (default: 540x960)"},
       {"--log-events", "",
        "log scenes, panels, sounds, addresses, preferences, what can be clicked "
        "(names and window rectangles), presses, back keys and quit"},
       // For tests that play whole matches in a real window: the game's clock runs N times faster.
       {"--time-scale", "N", "the window's clock runs N (1..100) times faster", "", true}});
}

int RunPlay(std::span<const std::string> args) {
  OptionParser parser = PlayOptions();
  int exitCode = kExitOk;
  auto options =
      parser.ParseCommand(args, "quadrillo [play] [OPTIONS]",
                          "Plays in a resizable window. Escape (or the Android back key) is the back key; "
                          "Ctrl+Q quits.",
                          &exitCode);
  if (!options) return exitCode;

  quad::engine::EngineConfig config;
  config.seed = std::uint64_t(std::chrono::system_clock::now().time_since_epoch().count());
  if (options->Has("--seed")) {
    auto seed = ParseUnsigned(options->Get("--seed"), std::numeric_limits<std::uint64_t>::max());
    if (!seed) {
      std::fprintf(
          stderr, "%s\n",
          parser.Error("--seed needs a whole number, not " + QuotedValue(options->Get("--seed"))).c_str());
      return kExitUsage;
    }
    config.seed = *seed;
  }
  quad::engine::WindowOptions window;
  if (options->Has("--size")) {
    auto size = ParseSize(options->Get("--size"));
    if (!size) {
      std::fprintf(
          stderr, "%s\n",
          parser.Error("--size needs WxH, e.g. 540x960, not " + QuotedValue(options->Get("--size"))).c_str());
      return kExitUsage;
    }
    window.width = size->width;
    window.height = size->height;
  }
  std::string scene = options->Get("--scene", DefaultSceneName());
  if (std::string bad = CheckSceneName(scene); !bad.empty()) {
    std::fprintf(stderr, "%s\n", parser.Error(bad).c_str());
    return kExitUsage;
  }
  window.logEvents = options->Has("--log-events");
  if (options->Has("--time-scale")) {
    auto scale = ParseUnsigned(options->Get("--time-scale"), kMostTimeScale);
    if (!scale || *scale == 0) {
      std::fprintf(
          stderr, "%s\n",
          parser
              .Error("--time-scale needs a whole number from 1 to " + std::to_string(kMostTimeScale) +
                     ", not " + QuotedValue(options->Get("--time-scale")))
              .c_str());
      return kExitUsage;
    }
    window.timeScale = double(*scale);
  }

  KeepTheHeapSmall();
  std::string why;
  auto noWindow = [&] {
    std::fprintf(stderr,
                 "quadrillo: no window can be opened here (%s); without a display try "
                 "'quadrillo simulate --help' or 'quadrillo screenshot --out shot.png'\n",
                 why.c_str());
    return kExitFailed;
  };
  if (!quad::engine::SdlWindow::HasDisplay(&why)) return noWindow();
  // The sound before the window: the clips are made only when they can be heard, on a worker
  // while the window opens and the first screen is set up (joined on the way out).
  auto audio = std::make_unique<quad::engine::SdlAudio>();
  const std::jthread sounds = audio->Open() ? ludo::content::MakeGameSoundsAhead() : std::jthread();
  auto sdl = quad::engine::SdlWindow::Open(window, &why);
  if (!sdl) return noWindow();

  // The user's folder for preferences and cached files; empty when there is no safe one, and
  // then nothing is written.
  std::string dataDir = quad::engine::Preferences::UserDataDirectory();
  if (!dataDir.empty()) quad::engine::Preferences::MakePrivateDirectories(dataDir, nullptr);
  config.prefsDirectory = dataDir;
  config.clickGuardSeconds = 0.25;  // no click lands on a screen the player has not yet seen
  config.persistentDataPath = dataDir;
  config.settings = quad::engine::LoadSettings();

  quad::engine::Engine engine(config);  // declared after the window: it goes first
  sdl->Attach(engine, std::move(audio));
  RegisterScenes();
  engine.Start(scene);
  quad::engine::StartRemoteSettings(quad::Setting("remoteSettingsLink"), quad::PersistentDataPath());
  sdl->Run(engine);
  return kExitOk;
}

}  // namespace ludo::app
