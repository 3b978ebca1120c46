// Throughput of `quadrillo simulate`: four seated teams, every seat played by the automatic
// player ("Quick4"), no trace and no checks, as the command runs by default.
//
// Frame time: the events of a match do not depend on it. Traces of the same seed with the "t"
// field removed are byte-for-byte the same at 1/60 s and at every coarser step tried up to 10 s,
// the largest --frame-time takes; 10 s is the step measured here, beside 1 s and 1/60 s.
#include <benchmark/benchmark.h>

#include "app/Simulate.h"
#include "content/DrawArt.h"

namespace {

constexpr int kMatchesPerRun = 50;

void RunMatches(benchmark::State& state, double frameTime) {
  ludo::app::SimulateOptions options;
  options.mode = "Quick4";
  options.matches = kMatchesPerRun;
  options.frameTime = frameTime;
  std::uint64_t seed = 1;
  std::int64_t matches = 0;
  for (auto _ : state) {
    options.seed = seed++;
    const auto report = ludo::app::Simulate(options);
    if (!report.error.empty()) {
      state.SkipWithError(report.error.c_str());
      return;
    }
    matches += static_cast<std::int64_t>(report.matches.size());
  }
  state.counters["matches/s"] = benchmark::Counter(double(matches), benchmark::Counter::kIsRate);
}

void BM_SimulateQuick4_CoarsestFrame(benchmark::State& state) {
  RunMatches(state, 10.0);
}
BENCHMARK(BM_SimulateQuick4_CoarsestFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_SimulateQuick4_Frame1s(benchmark::State& state) {
  RunMatches(state, 1.0);
}
BENCHMARK(BM_SimulateQuick4_Frame1s)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_SimulateQuick4_Frame60(benchmark::State& state) {
  RunMatches(state, 1.0 / 60);
}
BENCHMARK(BM_SimulateQuick4_Frame60)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Painting every sprite of the match, as the game does once at start-up.
void BM_DrawMatchArt(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ludo::content::DrawMatchArt());
}
BENCHMARK(BM_DrawMatchArt)->Unit(benchmark::kMillisecond);

}  // namespace
