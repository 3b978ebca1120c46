// One headless frame of a scene the size of a match: 200 sprites (a quarter clickable), 16 tweens
// kept running by restarting them on completion, and 4 animators playing looping clips.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/headless/Headless.h"
#include "platform/Component.h"
#include "platform/Engine.h"

namespace {

using namespace quad;

class Pulse : public Component {
 public:
  void Tick() { ++ticks; }
  const OperationTable* Operations() const override {
    static const auto table = MakeOperations<Pulse>({{"Tick", &Pulse::Tick}});
    return &table;
  }
  int ticks = 0;
};

std::shared_ptr<AnimatorController> Looping() {
  auto c = std::make_shared<AnimatorController>();
  AnimationClip spin{.name = "Spin", .length = 0.5, .loop = true, .frames = {"a", "b", "c", "d"}};
  spin.tracks.push_back({AnimationTrack::Property::Alpha, {{0.0, 1.0f}, {0.25, 0.5f}, {0.5, 1.0f}}});
  spin.events.push_back({0.25, "Tick"});
  c->states = {spin};
  c->initialState = "Spin";
  return c;
}

void Shuttle(Object o, Vec2 from, Vec2 to) {
  TweenSpec tween;
  tween.name = "shuttle";
  tween.from = from;
  tween.to = to;
  tween.duration = 0.4;
  tween.ease = Ease::SineInOut;
  tween.drivesPosition = true;
  tween.onComplete = [o, from, to](Vec2) { Shuttle(o, to, from); };
  StartTween(o, std::move(tween));
}

void BuildScene() {
  const auto controller = Looping();
  for (int i = 0; i < 200; ++i) {
    Object o = CreateObject("Square_" + std::to_string(i));
    o.SetTag("Blocks");
    o.SetPosition(Vec2{float(i % 15) * 0.7f, float(i / 15) * 0.7f});
    o.AddSprite({.image = "square", .size = {0.7f, 0.7f}, .order = i % 7});
    if (i % 4 == 0) o.AddClickArea();
    if (i < 16) Shuttle(o, o.Position().XY(), {0, 0});
    if (i >= 16 && i < 20) {
      o.AddComponent<Pulse>();
      o.AddAnimator(controller);
    }
  }
}

void BM_HeadlessFrame(benchmark::State& state) {
  engine::HeadlessBackend backend(engine::EngineConfig{.seed = 1});
  backend.GetEngine().SetLogSink([](std::string_view) {});
  SetSceneList({{"Bench", BuildScene}});
  backend.Start("Bench");
  for (int i = 0; i < 120; ++i) backend.Step(1.0 / 60);  // past every first-frame cost
  for (auto _ : state) backend.Step(1.0 / 60);
  state.counters["tweens"] = 16;
}
BENCHMARK(BM_HeadlessFrame);

// The same frame with a click in it (press and release through the hit test).
void BM_HeadlessFrameWithClick(benchmark::State& state) {
  engine::HeadlessBackend backend(engine::EngineConfig{.seed = 1});
  backend.GetEngine().SetLogSink([](std::string_view) {});
  SetSceneList({{"Bench", BuildScene}});
  backend.Start("Bench");
  for (int i = 0; i < 120; ++i) backend.Step(1.0 / 60);
  const Vec2 at =
      backend.GetEngine().Screen().ToPixels(Vec2{2.8f, 2.8f}, std::nullopt);  // a clickable square
  for (auto _ : state) {
    backend.GetEngine().PointerDown(at);
    backend.GetEngine().PointerUp(at);
    backend.Step(1.0 / 60);
  }
}
BENCHMARK(BM_HeadlessFrameWithClick);

// The same frame with the window's event log on: panels and the clickables checked after it, and
// the moving squares' list written whenever they come to rest.
void BM_HeadlessFrameWithEventLog(benchmark::State& state) {
  engine::HeadlessBackend backend(engine::EngineConfig{.seed = 1});
  backend.GetEngine().SetLogSink([](std::string_view) {});
  std::size_t lines = 0;
  backend.GetEngine().SetEventLog([&lines](std::string_view) { ++lines; });
  SetSceneList({{"Bench", BuildScene}});
  backend.Start("Bench");
  for (int i = 0; i < 120; ++i) backend.Step(1.0 / 60);
  for (auto _ : state) backend.Step(1.0 / 60);
  state.counters["lines"] = benchmark::Counter(double(lines), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HeadlessFrameWithEventLog);

// What a window draws: the sorted draw list laid out in pixels.
void BM_CollectDrawList(benchmark::State& state) {
  engine::HeadlessBackend backend(engine::EngineConfig{.seed = 1});
  backend.GetEngine().SetLogSink([](std::string_view) {});
  SetSceneList({{"Bench", BuildScene}});
  backend.Start("Bench");
  backend.Step(1.0 / 60);
  for (auto _ : state) benchmark::DoNotOptimize(backend.GetEngine().CollectDrawList());
}
BENCHMARK(BM_CollectDrawList);

}  // namespace
