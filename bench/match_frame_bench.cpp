// One frame of the match scene while a piece moves: four seats played by the automatic player
// ("Quick4"), the real content, a 1080x1920 screen.
//
// Between timed frames the match is driven on, untimed, until a piece is moving again (and a new
// match replays once one is won), so every timed frame is one of a move in progress, and the
// frames measured walk through many different moves rather than one repeated picture.
//
//  - BM_MatchFrameGameOnly: what the game itself spends on a frame: Engine::Frame(1/60) (input,
//    updates, animators, tweens, routines) and the draw list laid out for the screen.
//  - BM_MatchFrameSoftware/WxH: a whole frame, the game's part above and its drawing by SDL's
//    software renderer into a surface, as a screenshot draws it; the renderer, the sprite and the text
//    textures live across frames, so this is a steady-state frame and not the first one's texture uploads.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "app/AutoPlayer.h"
#include "content/Scenes.h"
#include "engine/Engine.h"
#include "engine/Settings.h"
#include "engine/headless/Headless.h"
#include "engine/sdl/SceneDrawer.h"
#include "match/GameSelection.h"
#include "match/GameVariables.h"
#include "match/MatchObserver.h"
#include "platform/Engine.h"
#include "screens/TransitionManager.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60;
constexpr double kMaxLoadSeconds = 30;
constexpr long kMaxUntimedFrames = 100'000;  // a match that stalls this long fails the benchmark

// A Quick4 match on the headless engine, played on by the automatic player.
class MatchDriver : public ludo::MatchObserver {
 public:
  explicit MatchDriver(int width, int height)
      : backend_(Config()), player_([this](quad::Object o) { return backend_.Click(o); }) {
    backend_.SetScreenSize(width, height);
    backend_.GetEngine().SetLogSink([](std::string_view) {});
    ludo::SetObserver(this);
    ludo::content::RegisterGameScenes();
    backend_.Start("GameSelection");
    if (!backend_.Click("Quick4PGame"))
      error_ = "the selection screen has no Quick4PGame button";
    else if (!backend_.RunUntil([this] { return started_; }, kMaxLoadSeconds))
      error_ = "no match started";
  }
  ~MatchDriver() override { ludo::SetObserver(nullptr); }

  quad::engine::Engine& GetEngine() { return backend_.GetEngine(); }
  const std::string& Error() const { return error_; }
  int Matches() const { return matches_; }
  int Moves() const { return moves_; }

  // Plays on, untimed, until a piece is in the middle of a move. False (and Error()) if it cannot.
  bool UntilAPieceMoves() {
    for (long frames = 0; error_.empty(); ++frames) {
      if (over_ && !Replay()) break;
      if (!over_ && APieceMoves()) return true;
      if (frames > kMaxUntimedFrames)
        error_ = "no piece moved for " + std::to_string(frames) + " frames";
      else if (!player_.Act())
        backend_.Step(kFrame);
    }
    return false;
  }

  void OnMatchStart() override {
    player_.OnMatchStart();
    started_ = true;
    over_ = false;
    ++matches_;
  }
  void OnTurn(const std::string& team, const std::string& why) override { player_.OnTurn(team, why); }
  void OnEligible(const std::string& team, ludo::PieceNames pieces) override {
    player_.OnEligible(team, pieces);
  }
  void OnMove(const std::string& piece, int from, int to) override {
    player_.OnMove(piece, from, to);
    ++moves_;
  }
  void OnVictory(const std::string&, const std::vector<std::string>&) override { over_ = true; }

 private:
  static quad::engine::EngineConfig Config() {
    ludo::GameSelection::InitAllVariables();  // the mode state as the program starts
    quad::engine::EngineConfig config;
    config.seed = 1;
    config.settings = quad::engine::LoadSettings();
    return config;
  }

  static bool APieceMoves() {
    for (const quad::Object& piece : ludo::GameVariables::allPlayers)
      if (piece && quad::IsTweening(piece)) return true;
    return false;
  }

  // The victory screen's replay button, then the next match's start.
  bool Replay() {
    started_ = false;
    if (!backend_.RunUntil([] { return quad::ActiveSceneName() == "VictoryScreen"; }, kMaxLoadSeconds) ||
        !backend_.RunUntil(ludo::TransitionManager::SceneClickable, kMaxLoadSeconds) ||
        !backend_.Click("ReplayGame") || !backend_.RunUntil([this] { return started_; }, kMaxLoadSeconds)) {
      error_ = "the next match did not start after a victory";
      return false;
    }
    return true;
  }

  quad::engine::HeadlessBackend backend_;
  ludo::app::AutoPlayer player_;
  bool started_ = false;
  bool over_ = false;
  int matches_ = 0;
  int moves_ = 0;
  std::string error_;
};

double Seconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

void BM_MatchFrameGameOnly(benchmark::State& state) {
  MatchDriver match(1080, 1920);
  auto& engine = match.GetEngine();
  for (auto _ : state) {
    if (!match.UntilAPieceMoves()) {
      state.SkipWithError(match.Error().c_str());
      return;
    }
    const auto start = Clock::now();
    engine.Frame(kFrame);
    auto list = engine.CollectDrawList(engine.ScreenOf(1080, 1920));
    benchmark::DoNotOptimize(list.data());
    const auto end = Clock::now();
    state.SetIterationTime(Seconds(start, end));
    state.counters["items"] = double(list.size());
  }
  state.counters["moves"] = match.Moves();
  state.counters["matches"] = match.Matches();
}
BENCHMARK(BM_MatchFrameGameOnly)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_MatchFrameSoftware(benchmark::State& state) {
  const int width = int(state.range(0)), height = int(state.range(1));
  MatchDriver match(width, height);
  auto& engine = match.GetEngine();
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
  std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer(
      surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr, SDL_DestroyRenderer);
  if (!renderer) {
    state.SkipWithError("no software renderer");
    return;
  }
  {
    quad::engine::SceneDrawer drawer(renderer.get());   // its textures go before the renderer
    if (match.UntilAPieceMoves()) drawer.Draw(engine);  // the first frame's texture uploads, untimed
    for (auto _ : state) {
      if (!match.UntilAPieceMoves()) {
        state.SkipWithError(match.Error().c_str());
        break;
      }
      const auto start = Clock::now();
      engine.Frame(kFrame);
      drawer.Draw(engine);
      SDL_RenderFlush(renderer.get());
      benchmark::DoNotOptimize(surface->pixels);
      const auto end = Clock::now();
      state.SetIterationTime(Seconds(start, end));
    }
  }
}
BENCHMARK(BM_MatchFrameSoftware)
    ->Args({1080, 1920})
    ->Args({540, 960})
    ->ArgNames({"w", "h"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace
