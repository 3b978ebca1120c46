// `quadrillo simulate`: whole matches in the headless backend, people's seats played by the
// automatic player, with an optional JSON-lines trace and a summary table.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ludo::app {

struct SimulateOptions {
  std::string mode;       // "2Player", "Quick2", "Quick3", "Quick4", "QuickAI2p", "QuickAI"
  bool computer = false;  // "2Player" with its computer seats
  int matches = 1;
  int firstMatch = 0;  // the index of the first match played: a run's later matches replay alone
  std::uint64_t seed = 1;
  double frameTime = 1.0 / 60.0;
  bool checkInvariants = false;
  std::string tracePath;             // where the trace goes; empty: nowhere (unless traceOut)
  std::string* traceOut = nullptr;   // or into this string
  std::FILE* traceStream = nullptr;  // or onto this open file (a worker's share of a run)
  int jobs = 1;                      // processes sharing the matches (see SimulateInJobs)
};

struct MatchSummary {
  std::vector<std::string> teams;     // seated, in turn order
  std::vector<std::string> finished;  // teams in the order they finished
  std::string winner;
  std::vector<std::string> order;  // the quick rule set's finishing order
  int winnerPiecesHome = 0;        // the winner's pieces on its home square at the victory
  int throws = 0;
  int captures = 0;
  double seconds = 0;  // match time from the start to the victory request
  long frames = 0;     // frames run from the start to the victory request
};

struct SimulateReport {
  std::string error;  // why the run stopped early; empty when every match ended
  std::vector<MatchSummary> matches;
  double wallSeconds = 0;  // time spent playing the matches
  int engineErrors = 0;    // problems the engine reported (unknown names, bad loads)
};

// The seed of the random source for match `index` of the run seeded `runSeed`: every match
// starts from its own, so that any one of them plays the same alone as within its run.
std::uint64_t MatchSeed(std::uint64_t runSeed, int index);

// Parses the arguments after "simulate". Nothing, with a one-line message, for bad ones;
// `help` is set (and nothing returned) when --help was asked for.
std::optional<SimulateOptions> ParseSimulateOptions(std::span<const std::string> args, std::string* error,
                                                    bool* help = nullptr);

// Runs the matches in a headless engine of its own.
SimulateReport Simulate(const SimulateOptions& options);

std::string SummaryTable(const SimulateOptions& options, const SimulateReport& report);

// The sub-command: 0 done, 1 a match failed (or the trace could not be written), 2 bad arguments.
int RunSimulate(std::span<const std::string> args);

}  // namespace ludo::app
