// The command line of `quadrillo simulate`.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/Simulate.h"
#include "app/SimulateJobs.h"

namespace ludo::app {
namespace {

// Drives the simulate command by argument list and holds it to its exit code, its two output
// streams and the trace file it leaves. Most tests go through RunCommand, which captures stderr
// and stdout around RunSimulate and hands the texts to whichever pointers are not null. Two tests
// call ParseSimulateOptions and SimulateInJobs directly, to compare values the printed text does
// not show. The tests expect 0 for success, 1 for a run that fails on its trace and 2 for bad
// arguments.
int RunCommand(std::vector<std::string> args, std::string* err = nullptr, std::string* out = nullptr) {
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  const int code = RunSimulate(args);
  const std::string e = testing::internal::GetCapturedStderr();
  const std::string o = testing::internal::GetCapturedStdout();
  if (err) *err = e;
  if (out) *out = o;
  return code;
}

TEST(SimulateCommand, BadArgumentsGiveOneLineAndExitCode2) {
  // Most rows start with a valid mode, so the fault under test is the only one. The frame times
  // press on the bounds: 0.0009 and 1/1001 (about 0.000999) fall just short of 0.001, and 11 is
  // over 10.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"--matches", "3"},
      {"--mode", "Quick5"},
      {"--mode", "quick4"},
      {"--mode", "Quick4", "--computer"},
      {"--mode", "Quick4", "--matches", "0"},
      {"--mode", "Quick4", "--matches", "many"},
      {"--mode", "Quick4", "--matches", "-2"},
      {"--mode", "Quick4", "--seed", "-1"},
      {"--mode", "Quick4", "--seed", "1.5"},
      {"--mode", "Quick4", "--frame-time", "0"},
      {"--mode", "Quick4", "--frame-time", "0.0009"},
      {"--mode", "Quick4", "--frame-time", "1/1001"},
      {"--mode", "Quick4", "--frame-time", "1e-300"},
      {"--mode", "Quick4", "--frame-time", "11"},
      {"--mode", "Quick4", "--frame-time", "1/0"},
      {"--mode", "Quick4", "--frame-time", "fast"},
      {"--mode", "Quick4", "--trace"},
      {"--mode", "Quick4", "--jobs", "0"},
      {"--mode", "Quick4", "--jobs", "two"},
      {"--mode", "Quick4", "--first-match", "-1"},
      {"--mode", "Quick4", "--speed", "9"},
      {"--mode", "Quick4", "extra"},
  };
  for (const auto& args : cases) {
    std::string err, out;
    std::string shown;
    for (const auto& a : args) shown += a + " ";
    EXPECT_EQ(RunCommand(args, &err, &out), 2) << shown;
    // Counting newlines catches both a missing message and one that runs on, such as a usage text
    // after the error.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << shown << ": " << err;
    EXPECT_EQ(out, "") << shown;
  }
}

TEST(SimulateCommand, AcceptsFractionsAndDecimalsForTheFrameTime) {
  for (const char* dt : {"1/60", "0.05", "1", "10", "0.001", "1/1000"}) {
    std::string error;
    auto o = ParseSimulateOptions(std::vector<std::string>{"--mode", "Quick2", "--frame-time", dt}, &error);
    // The fatal check also covers the dereference below: 1/60 is in this list, so if it did not
    // parse, the test would end here.
    ASSERT_TRUE(o) << dt << ": " << error;
  }
  std::string error;
  auto o = ParseSimulateOptions(std::vector<std::string>{"--mode", "Quick2", "--frame-time", "1/60"}, &error);
  EXPECT_DOUBLE_EQ(o->frameTime, 1.0 / 60);
}

TEST(SimulateCommand, PrintsTheSummaryAndWritesTheTrace) {
  // The process id keeps test processes running at the same time off each other's file.
  const auto path =
      std::filesystem::temp_directory_path() / ("quadrillo-sim-" + std::to_string(::getpid()) + ".jsonl");
  std::string err, out;
  ASSERT_EQ(RunCommand({"--mode", "QuickAI2p", "--matches", "2", "--seed", "4", "--frame-time", "0.1",
                        "--trace", path.string(), "--check-invariants"},
                       &err, &out),
            0)
      << err;
  // The padding is part of what is checked: "matches      2" finds the label, its column width and
  // the value at once.
  for (const char* row : {"matches      2", "1st home     ", "(the winners)", "winningTeam  ", "throws",
                          "captures", "matches/s"})
    EXPECT_NE(out.find(row), std::string::npos) << row << " missing from\n" << out;
  std::ifstream in(path);
  int matchLines = 0;
  // The comparison adds 0 or 1, so this counts the lines that open a match.
  for (std::string line; std::getline(in, line);) matchLines += line.starts_with("{\"event\":\"match\"");
  EXPECT_EQ(matchLines, 2);
  std::filesystem::remove(path);
}

// The table without its wall-time rows, which are all that may differ between runs.
std::string WithoutWallTime(const std::string& table) {
  std::string out;
  std::size_t at = 0;
  // Goes line by line, keeping each newline; text after the last newline would be dropped.
  for (std::size_t end; (end = table.find('\n', at)) != std::string::npos; at = end + 1) {
    const std::string line = table.substr(at, end + 1 - at);
    if (line.find("wall time") == std::string::npos && line.find("matches/s") == std::string::npos)
      out += line;
  }
  return out;
}

TEST(SimulateCommand, JobsShareTheMatchesAndGiveTheSameTableAndTrace) {
  SimulateOptions o;
  o.mode = "QuickAI";
  // Seven matches do not divide evenly among three jobs, and starting at 2 makes the indexes 2 to
  // 8, so a job that counted from 0 would show in the trace.
  o.matches = 7;
  o.firstMatch = 2;
  o.seed = 13;
  o.frameTime = 0.5;
  std::string single, shared;
  o.traceOut = &single;
  const SimulateReport one = SimulateInJobs(o);
  o.jobs = 3;
  // The second run needs its own string, or both traces would land in the first one.
  o.traceOut = &shared;
  const SimulateReport three = SimulateInJobs(o);
  ASSERT_EQ(one.error, "");
  ASSERT_EQ(three.error, "");
  EXPECT_EQ(three.matches.size(), 7u);
  // Equal strings mean the jobs' traces must be joined in match order, whichever job ends first.
  EXPECT_EQ(single, shared);
  // Two empty traces would be equal too.
  EXPECT_FALSE(single.empty());
  EXPECT_EQ(WithoutWallTime(SummaryTable(o, one)), WithoutWallTime(SummaryTable(o, three)));
}

TEST(SimulateCommand, AnUnwritableTraceFailsWithExitCode1) {
  std::string err;
  // The arguments are well formed, so this is a failed run (1), not a usage error (2).
  EXPECT_EQ(RunCommand({"--mode", "Quick2", "--trace", "/nonexistent-folder/trace.jsonl"}, &err), 1);
  EXPECT_NE(err.find("trace"), std::string::npos) << err;
}

// The stuck-match limit is game time: a fine clock step makes many frames, not a stuck match;
// and a coarse one, where every wait lasts a whole frame, many game seconds.
TEST(SimulateCommand, AMatchAtTheSmallestAndTheLargestFrameTimeEnds) {
  // These are the two ends of the accepted range, both inclusive.
  for (const char* dt : {"0.001", "10"}) {
    std::string err, out;
    EXPECT_EQ(RunCommand({"--mode", "Quick4", "--seed", "5", "--frame-time", dt}, &err, &out), 0)
        << dt << err;
    // No --matches is given, so this also pins the default of one match.
    EXPECT_NE(out.find("matches      1"), std::string::npos) << out;
  }
}

TEST(SimulateCommand, ALongBadValueIsCutInTheErrorLine) {
  const std::string longValue(5000, 'x');
  for (const char* option : {"--mode", "--matches", "--seed", "--frame-time"}) {
    std::string err;
    // The mode is given twice in the first round: a good value before must not hide the bad one
    // after it.
    EXPECT_EQ(RunCommand({"--mode", "Quick2", option, longValue + "\n" + longValue}, &err), 2) << option;
    EXPECT_LT(err.size(), 200u) << option << ": " << err;
    // At least sixty characters of the value survive, followed by the ellipsis and the closing
    // quote.
    EXPECT_NE(err.find(std::string(60, 'x') + "\u2026'"), std::string::npos) << err;
    // The value has a newline after its first 5000 characters; it must not reach the message and
    // split it.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  }
  std::string err;
  EXPECT_EQ(RunCommand({longValue}, &err), 2);
  EXPECT_LT(err.size(), 200u) << err;
}

// A trace that cannot be written fails the run with one line naming the file and the reason.
TEST(SimulateCommand, ATraceToAFullDeviceFails) {
  // Opening /dev/full succeeds but writes to it fail for lack of space, so the error arises while
  // writing, unlike the missing folder above.
  if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "this machine has no /dev/full";
  std::string err;
  EXPECT_EQ(
      RunCommand({"--mode", "Quick2", "--seed", "2", "--frame-time", "0.1", "--trace", "/dev/full"}, &err),
      1);
  EXPECT_NE(err.find("/dev/full"), std::string::npos) << err;
  EXPECT_NE(err.find("No space left on device"), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

// A full disk (a file-size limit plays it, as root too): the run fails, the old trace stays.
TEST(SimulateCommand, ATraceCutShortFailsAndKeepsTheOldFile) {
  const auto path =
      std::filesystem::temp_directory_path() / ("quadrillo-cut-" + std::to_string(::getpid()) + ".jsonl");
  // The temporary stream is closed at the end of this statement, so the text is on disk before the
  // fork.
  std::ofstream(path) << "the old trace\n";
  // The size limit is set in a child because it holds for a whole process and would otherwise hit
  // the tests that follow.
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, a write past 2000 bytes returns an error instead of killing the
    // process, which gives the command a reason to report.
    rlimit r{2000, 2000};
    ::setrlimit(RLIMIT_FSIZE, &r);
    std::string err;
    int code = RunCommand(
        {"--mode", "Quick2", "--seed", "2", "--frame-time", "0.1", "--trace", path.string()}, &err);
    // _Exit leaves at once, so the child neither returns into the test runner nor flushes buffers
    // copied from the parent. Both checks are folded into the status, 0 meaning they held.
    std::_Exit(code == 1 && err.find("File too large") != std::string::npos ? 0 : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // WIFEXITED comes first because a child killed by a signal has no exit status to read.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the run did not fail with the reason";
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "the old trace");
  std::filesystem::remove(path);
}

TEST(SimulateCommand, HelpListsTheOptions) {
  std::string out;
  EXPECT_EQ(RunCommand({"--help"}, nullptr, &out), 0);
  for (const char* option : {"--mode", "--computer", "--matches", "--first-match", "--jobs", "--seed",
                             "--trace", "--frame-time", "--check-invariants"})
    EXPECT_NE(out.find(option), std::string::npos) << option;
  // The same bounds that the parsing tests press on, so the help must change with them.
  EXPECT_NE(out.find("from 0.001 to 10"), std::string::npos) << "the frame time's bounds";
}

}  // namespace
}  // namespace ludo::app
