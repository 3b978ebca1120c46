/*
 * Renders one scene to a PNG file without a window. The arguments are checked first, then an
 * engine is started on the scene, stepped through the asked number of frames, and its picture is
 * rendered and written. A bad argument returns kExitUsage before a folder or an engine is made; a
 * failed render or write returns kExitFailed. So that runs repeat, the clock step is a constant
 * and the seed falls back to a fixed number rather than the time of day.
 */
#include "app/Screenshot.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>

#include "app/Commands.h"
#include "app/Options.h"
#include "app/Scenes.h"
#include "engine/Engine.h"
#include "engine/ImageDecode.h"
#include "engine/sdl/Screenshot.h"

namespace ludo::app {

namespace {

constexpr double kFrameTime = 1.0 / 60.0;    // the fixed clock of screenshots
constexpr std::uint64_t kMaxFrames = 36000;  // ten minutes of game time
constexpr std::uint64_t kDefaultSeed = 1;

}  // namespace

OptionParser ScreenshotOptions() {
  return OptionParser("quadrillo screenshot",
                      {{"--out", "FILE.png", "where to write the picture (required)"},
                       {"--size", "WxH", "picture and screen size in pixels (default: 1080x1920)"},
                       {"--scene", "NAME", "the scene to render (default: " + DefaultSceneName() + ")"},
                       {"--frames", "N", "frames of 1/60 s to run before rendering (default: 1)"},
                       {"--seed", "S", "seed of the random source (default: 1)"}});
}

namespace {

// A folder of its own for files the scene may cache, removed afterwards, so a screenshot never
// reads or writes the player's data.
class ScratchFolder {
 public:
  // When no temporary folder can be found or made, path_ stays empty: the destructor then removes
  // nothing and the engine gets an empty persistentDataPath.
  ScratchFolder() {
    std::error_code ec;
    auto base = std::filesystem::temp_directory_path(ec);
    if (ec) return;
    std::string pattern = (base / "quadrillo-shot-XXXXXX").string();
    // mkdtemp overwrites the six X's in place with the name it made, so it needs a writable string
    // that ends in them.
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  // A copy would remove the same folder when it goes, while the other object still hands out its
  // path.
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace

int RunScreenshot(std::span<const std::string> args) {
  OptionParser parser = ScreenshotOptions();
  int exitCode = kExitOk;
  auto options =
      parser.ParseCommand(args, "quadrillo screenshot --out FILE.png [OPTIONS]",
                          "Renders a scene with the software renderer, no display needed. The same "
                          "arguments give the same bytes.",
                          &exitCode);
  if (!options) return exitCode;
  auto usage = [&](const std::string& what) {
    std::fprintf(stderr, "%s\n", parser.Error(what).c_str());
    return kExitUsage;
  };
  std::string out = options->Get("--out");
  // Get returns "" for a missing option, so this one test covers both a missing and an empty file
  // name.
  if (out.empty()) return usage("--out FILE.png is required");
  Size size{1080, 1920};
  if (options->Has("--size")) {
    auto parsed = ParseSize(options->Get("--size"));
    if (!parsed) return usage("--size needs WxH, e.g. 540x960, not " + QuotedValue(options->Get("--size")));
    size = *parsed;
  }
  std::uint64_t frames = 1;
  if (options->Has("--frames")) {
    auto parsed = ParseUnsigned(options->Get("--frames"), kMaxFrames);
    // ParseUnsigned enforces the upper limit only, so zero has to be turned away here.
    if (!parsed || *parsed == 0)
      return usage("--frames needs a count from 1 to " + std::to_string(kMaxFrames) + ", not " +
                   QuotedValue(options->Get("--frames")));
    frames = *parsed;
  }
  quad::engine::EngineConfig config;
  config.seed = kDefaultSeed;
  if (options->Has("--seed")) {
    auto seed = ParseUnsigned(options->Get("--seed"), std::numeric_limits<std::uint64_t>::max());
    if (!seed) return usage("--seed needs a whole number, not " + QuotedValue(options->Get("--seed")));
    config.seed = *seed;
  }
  std::string scene = options->Get("--scene", DefaultSceneName());
  if (std::string bad = CheckSceneName(scene); !bad.empty()) return usage(bad);

  // Declared before the engine and so destroyed after it: the folder still exists while the engine
  // shuts down.
  ScratchFolder scratch;
  config.persistentDataPath = scratch.Path();  // preferences stay in memory: prefsDirectory is empty
  config.settings = quad::engine::LoadSettings();
  config.screenWidth = size.width;  // the scene fits the picture from its first frame
  config.screenHeight = size.height;
  quad::engine::Engine engine(config);
  RegisterScenes();
  engine.Start(scene);
  // With --frames 60 the game clock moves on by 60 * 1/60 = 1 second before the picture is taken.
  for (std::uint64_t i = 0; i < frames; ++i) engine.Frame(kFrameTime);

  std::string why;
  auto image = quad::engine::RenderToImage(engine, size.width, size.height, &why);
  if (!image) {
    std::fprintf(stderr, "quadrillo screenshot: cannot render: %s\n", why.c_str());
    return kExitFailed;
  }
  if (!quad::engine::WritePng(out, *image, &why)) {
    std::fprintf(stderr, "quadrillo screenshot: %s\n", why.c_str());
    return kExitFailed;
  }
  std::printf("wrote %s (%dx%d, scene %s)\n", out.c_str(), size.width, size.height, scene.c_str());
  return kExitOk;
}

}  // namespace ludo::app
