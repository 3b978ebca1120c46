/*
 * Renders a list of scripted shots to PNG files in two orientations and writes a page that shows
 * them. RunGallery checks the options and the folder, then runs each shot through a ShotRunner,
 * which builds a new headless engine, plays the steps and renders the last state. For shots that
 * need a moment in the middle of a match, PlayUntil lets the AutoPlayer click while Watch, set as
 * the match observer, passes the reports on to it and notes captures. A failed shot is reported
 * and counted, and the rest still run.
 */
#include "app/Gallery.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/AutoPlayer.h"
#include "app/Commands.h"
#include "app/GalleryShots.h"
#include "app/Options.h"
#include "app/Scenes.h"
#include "content/DrawArt.h"
#include "engine/Engine.h"
#include "engine/ImageDecode.h"
#include "engine/SafeFile.h"
#include "engine/headless/Headless.h"
#include "engine/sdl/Screenshot.h"
#include "match/GameSelection.h"
#include "match/GameVariables.h"
#include "match/MatchObserver.h"
#include "platform/Engine.h"

namespace ludo::app {

namespace {

// Each shot's engine starts from this seed, so a shot does not depend on which ones ran before it.
constexpr std::uint64_t kSeed = 7;
constexpr double kFrameTime = 1.0 / 60.0;
constexpr double kMaxPlaySeconds = 3600;  // game time an automatic match may take to reach a moment

OptionParser GalleryOptions() {
  return OptionParser(
      "quadrillo gallery",
      {{"--out", "DIR", "the folder for the pictures and index.html (required; made if missing)"},
       {"--size", "WxH", "the portrait size; each picture is also made turned, HxW (default 540x960)"}});
}

// Tells the automatic player's moments apart while it plays.
class Watch : public MatchObserver {
 public:
  // Watch is registered in the player's place, so it must pass on each report that AutoPlayer
  // overrides. A forward left out would leave the player unaware that a throw or a choice is due.
  explicit Watch(AutoPlayer& player) : player_(player) {}
  void OnMatchStart() override {
    player_.OnMatchStart();
    // A capture counts only for the match it happened in.
    captured_ = false;
  }
  void OnTurn(const std::string& team, const std::string& why) override { player_.OnTurn(team, why); }
  void OnEligible(const std::string& team, PieceNames pieces) override { player_.OnEligible(team, pieces); }
  void OnMove(const std::string& piece, int from, int to) override { player_.OnMove(piece, from, to); }
  // The flag stays set until the next match starts, so PlayUntil can read it after the frame in
  // which the report came.
  void OnCapture(const std::string&, const std::string&, const std::string&) override { captured_ = true; }
  bool Captured() const { return captured_; }

 private:
  AutoPlayer& player_;
  bool captured_ = false;
};

// Two pieces on one square while the game waits for a throw.
bool SharedSquareAtRest() {
  const quad::Object die = quad::Find("Dice");
  // An enabled click area on the die is the sign that the game waits for a throw, so no piece
  // should be caught in mid-walk.
  if (!die || !die.GetClickArea().enabled) return false;
  const auto& players = GameVariables::allPlayerObjects;
  for (std::size_t i = 0; i < players.size(); ++i)
    for (std::size_t j = i + 1; j < players.size(); ++j) {
      // A piece in its yard has no square and gives an empty object. The test of a below is needed
      // because two pieces in their yards would otherwise compare as sharing one.
      const quad::Object a = players[i] ? players[i]->GetPlayerBlock() : quad::Object{};
      if (a && players[j] && players[j]->GetPlayerBlock() == a) return true;
    }
  return false;
}

class ShotRunner {
 public:
  ShotRunner(int width, int height) : width_(width), height_(height) {}

  // Plays the shot's script in a fresh engine and renders it; an empty string when done.
  std::string Run(const GalleryShot& shot, const std::filesystem::path& file) {
    // Comes before the engine is built, so that each shot sets the selection's variables anew
    // instead of taking over what the last shot chose.
    GameSelection::InitAllVariables();
    quad::engine::EngineConfig config;
    config.seed = kSeed;
    quad::engine::HeadlessBackend backend(config);
    backend.SetFrameTime(kFrameTime);
    backend.SetScreenSize(width_, height_);
    backend.SetInternetReachable(true);       // a device on line, unless a shot takes it off
    quad::SetPrefInt("GDPRConsentShown", 1);  // a returning player, who answered the ad question
    std::string log;
    backend.GetEngine().SetLogSink([&log](std::string_view line) { (log += line) += '\n'; });
    RegisterScenes();
    AutoPlayer player([&backend](quad::Object object) { return backend.Click(object); });
    Watch watch(player);
    SetObserver(&watch);
    std::string error = Play(shot, backend, player, watch);
    // The observer lives on this stack frame, so it is taken off before the error check, and both
    // ways out leave no dangling pointer behind.
    SetObserver(nullptr);
    if (!error.empty()) return error;
    backend.AdCalls().CloseShown();  // each picture shows the game's own screen, not a full-screen ad
    std::string why;
    auto image = quad::engine::RenderToImage(backend.GetEngine(), width_, height_, &why);
    if (!image) return "cannot render: " + why;
    if (!quad::engine::WritePng(file.string(), *image, &why))
      return "cannot write '" + file.string() + "': " + why;
    return {};
  }

 private:
  // Runs the steps in order and stops at the first that cannot be done; the text returned names
  // the object or moment that was missing. A shot therefore never gets a picture of a half-played
  // script.
  std::string Play(const GalleryShot& shot, quad::engine::HeadlessBackend& backend, AutoPlayer& player,
                   Watch& watch) {
    using Kind = GalleryStep::Kind;
    for (const GalleryStep& step : shot.steps) {
      switch (step.kind) {
        case Kind::Start:
          backend.Start(step.a);
          // One frame lets the new scene run before the next step looks for its objects.
          backend.Step();
          break;
        case Kind::Click:
          backend.AdCalls().CloseShown();  // a player closes the splash or an ad before going on
          if (!backend.Click(step.a)) return "no '" + step.a + "' to click on " + quad::ActiveSceneName();
          break;
        case Kind::Call:
          // Finds the operation by name and skips the hit test, so it also works on a control that
          // is hidden. The frame after it lets the effect take hold.
          if (!quad::CallOperation(quad::Find(step.a), step.b)) return "'" + step.a + "' has no " + step.b;
          backend.Step();
          break;
        case Kind::Back:
          backend.PressBack();
          break;
        case Kind::Wait:
          backend.Advance(step.seconds);
          break;
        case Kind::Offline:
          // Holds for the rest of this shot only, since Run puts the next one on line again.
          backend.SetInternetReachable(false);
          break;
        case Kind::PlayUntil:
          if (!PlayUntil(step.a, backend, player, watch)) return "the match never came to '" + step.a + "'";
          break;
      }
    }
    return {};
  }

  // Tests for the moment before each frame, so one that already holds needs no further play, and a
  // capture made earlier in this match is accepted at once.
  static bool PlayUntil(const std::string& moment, quad::engine::HeadlessBackend& backend, AutoPlayer& player,
                        Watch& watch) {
    auto reached = [&] {
      // Two or more indicators mean a real choice; a single one would leave nothing to choose.
      if (moment == "choice") return quad::FindAllWithTag("Indicators").size() >= 2;
      if (moment == "shared") return SharedSquareAtRest();
      if (moment == "capture") return watch.Captured();
      // Any other moment name ends here too, so a misspelt one plays the match to its end instead
      // of failing.
      return quad::ActiveSceneName() == "VictoryScreen";
    };
    // The limit is in game time, counted from this call. At 60 frames a second, 3600 seconds allow
    // about 216,000 frames, however fast the machine runs them.
    const double until = quad::Time() + kMaxPlaySeconds;
    while (!reached()) {
      if (quad::Time() > until) return false;
      backend.AdCalls().CloseShown();  // the player closes the match's interstitial
      // Act runs a frame only when it clicked. Stepping otherwise makes each pass move the clock,
      // without which neither the match nor the time limit would get anywhere.
      if (!player.Act()) backend.Step();
    }
    // A moment after: the walk back under way, the victory screen opened.
    if (moment == "capture") backend.Advance(0.12);
    if (moment == "victory") backend.Advance(1.0);
    return true;
  }

  int width_;
  int height_;
};

// Works character by character in one pass, so an ampersand it has just written is not escaped
// again: "<" becomes "&lt;" and not "&amp;lt;". The double quote is covered because captions also
// go into alt attributes.
std::string HtmlEscape(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else if (c == '"')
      out += "&quot;";
    else
      out += c;
  }
  return out;
}

// Refers to the pictures by bare file name, so the page must stay in their folder. File names go
// in unescaped, so a shot's name must keep to characters that are plain in HTML and in links.
std::string IndexPage(const std::vector<GalleryShot>& shots, const std::vector<std::string>& sizes) {
  std::string html =
      "<!doctype html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Quadrillo: every "
      "screen</title>\n"
      "<style>body{font-family:sans-serif;background:#161b22;color:#e6edf3;margin:2em}"
      "figure{display:inline-block;vertical-align:top;margin:0 1.5em 1.5em 0}"
      "img{max-height:420px;border:1px solid #30363d}figcaption{margin-top:.4em;font-size:90%}</style>\n"
      "</head><body>\n<h1>Quadrillo: every screen</h1>\n";
  for (const GalleryShot& shot : shots) {
    html += "<section><h2>" + HtmlEscape(shot.caption) + "</h2>\n";
    for (const std::string& size : sizes) {
      // Must be put together just as RunGallery names the files, for example "home-540x960.png",
      // or the page points at nothing.
      const std::string file = shot.file + "-" + size + ".png";
      html += "<figure><img src=\"" + file + "\" alt=\"" + HtmlEscape(shot.caption) + ", " + size +
              "\"><figcaption>" + file + "</figcaption></figure>\n";
    }
    html += "</section>\n";
  }
  return html + "</body></html>\n";
}

}  // namespace

int RunGallery(std::span<const std::string> args) {
  OptionParser parser = GalleryOptions();
  int exitCode = kExitOk;
  auto options =
      parser.ParseCommand(args, "quadrillo gallery --out DIR [--size WxH]",
                          "Renders every screen and panel state, reached by clicks in the headless game, to "
                          "PNG files with an index.html; no display needed.",
                          &exitCode);
  // No options means either that help was printed or that the line was wrong; exitCode already
  // tells which.
  if (!options) return exitCode;
  const std::string out = options->Get("--out");
  if (out.empty()) {
    std::fprintf(stderr, "%s\n", parser.Error("--out DIR is required").c_str());
    return kExitUsage;
  }
  Size portrait{540, 960};
  if (options->Has("--size")) {
    // Each side may be 1 to 4096 pixels; anything else is refused as a usage error before the
    // folder is touched.
    auto parsed = ParseSize(options->Get("--size"), 4096);
    if (!parsed) {
      std::fprintf(stderr, "%s\n", parser.Error("--size needs WxH, e.g. 540x960").c_str());
      return kExitUsage;
    }
    portrait = *parsed;
  }
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  // A folder that already exists is no error, so an earlier gallery can be written over. The
  // second test covers a path that is there but is not a folder.
  if (ec || !std::filesystem::is_directory(out)) {
    std::fprintf(stderr, "quadrillo gallery: cannot make the folder '%s' (%s)\n", out.c_str(),
                 ec ? ec.message().c_str() : "not a folder");
    return kExitFailed;
  }
  const std::vector<GalleryShot> shots = GalleryShots();
  // The default gives 540x960 and 960x540. Names and sizes share an index, so sizeNames must be
  // filled in this order.
  const Size sizes[] = {portrait, {portrait.height, portrait.width}};
  std::vector<std::string> sizeNames;
  for (const Size& size : sizes)
    sizeNames.push_back(std::to_string(size.width) + "x" + std::to_string(size.height));
  int failed = 0;
  ludo::content::KeepPaintedArt();  // every shot is a new engine: each picture is painted once
  for (std::size_t s = 0; s < 2; ++s) {
    ShotRunner runner(sizes[s].width, sizes[s].height);
    for (const GalleryShot& shot : shots) {
      const auto file = std::filesystem::path(out) / (shot.file + "-" + sizeNames[s] + ".png");
      if (std::string why = runner.Run(shot, file); !why.empty()) {
        std::fprintf(stderr, "quadrillo gallery: %s: %s\n", shot.file.c_str(), why.c_str());
        ++failed;
      }
    }
  }
  const std::string index = (std::filesystem::path(out) / "index.html").string();
  std::string why;
  if (!quad::engine::WriteFileSafely(index, IndexPage(shots, sizeNames), &why)) {
    std::fprintf(stderr, "quadrillo gallery: cannot write '%s': %s\n", index.c_str(), why.c_str());
    return kExitFailed;
  }
  // The factor 2 stands for the two sizes. With 25 shots and one failure this prints 49, and the
  // exit code is 1 although the page was written.
  std::printf("wrote %zu pictures and index.html to %s\n", shots.size() * 2 - std::size_t(failed),
              out.c_str());
  return failed ? kExitFailed : kExitOk;
}

}  // namespace ludo::app
