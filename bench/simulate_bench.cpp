// Throughput of `quadrillo simulate`: four seated teams, every seat played by the automatic
// player ("Quick4"), no trace and no checks, as the command runs by default.
//
// Frame time: the events of a match do not depend on it. Traces of the same seed with the "t"
// field removed are byte-for-byte the same at 1/60 s and at every coarser step tried up to 10 s.
// A match takes about as many frames at 1 s as at 10 s (from 1 s on, nearly every frame holds an
// event), so the two cost the same and 1 s is measured as the coarsest. At 1/60 s most frames
// only move the clock and run together (Engine::Coast).
//
// Compare with older code by running its binary and this one in turns on the same command line:
//   quadrillo simulate --mode Quick4 --matches 2000 --frame-time 1 --seed 1 --jobs 1
#include <benchmark/benchmark.h>

#include <string>

#include "app/Simulate.h"
#include "app/SimulateJobs.h"
#include "content/DrawArt.h"

namespace {

constexpr int kMatchesPerRun = 50;

void RunMatches(benchmark::State& state, double frameTime, int jobs = 1, int matchesPerRun = kMatchesPerRun) {
  ludo::app::SimulateOptions options;
  options.mode = "Quick4";
  options.matches = matchesPerRun;
  options.frameTime = frameTime;
  options.jobs = jobs;
  std::uint64_t seed = 1;
  std::int64_t matches = 0;
  for (auto _ : state) {
    options.seed = seed++;
    const auto report = ludo::app::SimulateInJobs(options);
    if (!report.error.empty()) {
      state.SkipWithError(report.error.c_str());
      return;
    }
    matches += static_cast<std::int64_t>(report.matches.size());
  }
  state.counters["matches/s"] = benchmark::Counter(double(matches), benchmark::Counter::kIsRate);
}

void BM_SimulateQuick4_CoarsestFrame(benchmark::State& state) {
  RunMatches(state, 1.0);
}
BENCHMARK(BM_SimulateQuick4_CoarsestFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_SimulateQuick4_Frame60(benchmark::State& state) {
  RunMatches(state, 1.0 / 60);
}
BENCHMARK(BM_SimulateQuick4_Frame60)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Worker processes: 4, and one per core. Wall time, as the work is done outside this thread.
void BM_SimulateQuick4_CoarsestFrameJobs(benchmark::State& state) {
  const int jobs = state.range(0) ? int(state.range(0)) : ludo::app::AvailableCores();
  state.SetLabel(std::to_string(jobs) + " jobs");
  RunMatches(state, 1.0, jobs, 40 * jobs);
}
BENCHMARK(BM_SimulateQuick4_CoarsestFrameJobs)
    ->Arg(4)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

// Painting every sprite of the match, as the game does once at start-up.
void BM_DrawMatchArt(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ludo::content::DrawMatchArt());
}
BENCHMARK(BM_DrawMatchArt)->Unit(benchmark::kMillisecond);

}  // namespace
