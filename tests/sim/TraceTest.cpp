// The trace: its format, the order of its events, and that a seed replays a run exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/Simulate.h"
#include "app/TraceWriter.h"

namespace ludo::app {
namespace {

// Plays matches with Simulate and examines the trace text, which holds one JSON object per line.
// Trace collects the text of a whole run; small helpers then split it into lines, read single
// fields by string search, drop the times or cut out one match. Some tests compare whole traces as
// strings, to show what a seed, a match index and a frame time do or do not change. Others walk
// the lines and hold each event against the ones before it. A run that reports an error fails the
// test but still returns its text.
std::string Trace(const char* mode, int matches, std::uint64_t seed, double frameTime, bool computer = false,
                  int firstMatch = 0) {
  std::string trace;
  SimulateOptions o;
  o.mode = mode;
  o.computer = computer;
  o.matches = matches;
  o.firstMatch = firstMatch;
  o.seed = seed;
  o.frameTime = frameTime;
  o.traceOut = &trace;
  const SimulateReport report = Simulate(o);
  EXPECT_EQ(report.error, "");
  return trace;
}

// A closing newline adds no empty last entry: "a\nb\n" gives two lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Field values of one trace line (the writer's own layout: no spaces, strings without quotes).
std::string Text(const std::string& line, const std::string& key) {
  // The quote that closes the key keeps "team" from matching "teams", and the one after the colon
  // limits the search to string values.
  const std::string start = "\"" + key + "\":\"";
  const auto at = line.find(start);
  // No event or team is called "?", so a missing field fails the comparisons instead of passing as
  // empty.
  if (at == std::string::npos) return "?";
  const auto from = at + start.size();
  return line.substr(from, line.find('"', from) - from);
}

int Number(const std::string& line, const std::string& key) {
  const std::string start = "\"" + key + "\":";
  const auto at = line.find(start);
  if (at == std::string::npos) return -1;
  // atoi stops at the comma or brace after the number, so "dice":6, gives 6.
  return std::atoi(line.c_str() + at + start.size());
}

// The trace with every "t" field taken out.
std::string WithoutTimes(const std::string& trace) {
  std::string out;
  for (std::size_t at = 0;;) {
    const auto t = trace.find(",\"t\":", at);
    if (t == std::string::npos) return out + trace.substr(at);
    out += trace.substr(at, t - at);
    // Resumes behind the number, 5 being the length of the searched text:
    // {"event":"turn","t":1.250,"why" becomes {"event":"turn","why".
    at = trace.find_first_not_of("0123456789.", t + 5);
  }
}

// {"event":NAME,"t":SECONDS with three decimals, then fields}
bool WellFormed(const std::string& line) {
  static const std::set<std::string> events = {"match", "throw", "eligible", "move", "arrive", "capture",
                                               "yard",  "home",  "finish",   "turn", "victory"};
  if (!line.starts_with("{\"event\":\"") || !line.ends_with("}")) return false;
  if (!events.contains(Text(line, "event"))) return false;
  const auto t = line.find("\",\"t\":");
  // The opening {"event":" is 10 characters long, so for "throw" the closing quote must stand at
  // 15. This pins the time as the second field.
  if (t == std::string::npos || t != 10 + Text(line, "event").size()) return false;
  // Skips the 6 characters from that closing quote to the colon, to land on the first digit.
  std::size_t i = t + 6, digits = 0;
  while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i]))) ++i, ++digits;
  if (!digits || line[i] != '.') return false;
  // The line is known to end in a brace, which fails the digit test, so the scan stops before it
  // can run off the end.
  for (int k = 1; k <= 3; ++k)
    if (!std::isdigit(static_cast<unsigned char>(line[i + k]))) return false;
  // A fourth decimal is refused here: 1.250 passes, 1.2500 does not.
  return line[i + 4] == ',' || line[i + 4] == '}';
}

TEST(Trace, TheSameSeedGivesTheSameTraceByteForByte) {
  const std::string first = Trace("QuickAI", 2, 99, 0.1);
  EXPECT_EQ(first, Trace("QuickAI", 2, 99, 0.1));
  // Times are removed first, so that another seed has to change the events and not just the clock.
  EXPECT_NE(WithoutTimes(first), WithoutTimes(Trace("QuickAI", 2, 100, 0.1)));
}

// The lines of match `index` (from its "match" line to the next one).
std::string MatchOf(const std::string& trace, int index) {
  std::size_t from = 0;
  // Each round after the first starts one character further on, or it would find the same line
  // again.
  for (int i = 0; i <= index; ++i) from = trace.find("{\"event\":\"match\"", i ? from + 1 : 0);
  if (from == std::string::npos) return "";
  // The last match has no successor and runs to the end of the text.
  const auto to = trace.find("{\"event\":\"match\"", from + 1);
  return trace.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

TEST(Trace, AnyMatchOfARunReplaysAloneFromTheSeedAndItsIndex) {
  for (const char* mode : {"Quick2", "QuickAI"}) {
    const std::string run = Trace(mode, 4, 21, 0.5);
    for (int k : {0, 2, 3}) {
      const std::string alone = Trace(mode, 1, 21, 0.5, false, k);
      ASSERT_FALSE(alone.empty());
      // The times are compared as well, so a match's clock may not carry on from the match before
      // it.
      EXPECT_EQ(MatchOf(run, k), alone) << mode << " match " << k;
    }
    auto events = [&](int k) {  // after the "match" line, which names the index
      const std::string m = MatchOf(run, k);
      // Without this cut the index alone would make any two matches differ.
      return WithoutTimes(m.substr(m.find('\n') + 1));
    };
    EXPECT_NE(events(1), events(2)) << mode << ": each match draws from its own source";
  }
}

TEST(Trace, EventsDoNotDependOnTheFrameTime) {
  const std::string fine = Trace("QuickAI2p", 1, 5, 1.0 / 60);
  // 0.37 s is no whole number of 1/60 s frames (22.2 of them), so the steps do not line up with
  // the fine run.
  for (double step : {0.37, 1.0, 10.0}) {
    const std::string coarse = Trace("QuickAI2p", 1, 5, step);
    // Guards the next check: if the frame time were ignored, the events would agree trivially.
    EXPECT_NE(fine, coarse) << "times should differ at " << step;
    EXPECT_EQ(WithoutTimes(fine), WithoutTimes(coarse)) << step;
  }
}

// Every line: {"event":NAME,"t":SECONDS,...}; the events of a match follow the game's order.
TEST(Trace, LinesFollowTheFormatAndTheOrderOfPlay) {
  const auto lines = Lines(Trace("Quick4", 2, 3, 0.1));
  ASSERT_FALSE(lines.empty());
  int matches = 0, victories = 0;
  // What the latest throw, move and capture still wait for; empty when nothing is open.
  std::string pendingThrow, pendingMove, pendingVictim;
  int moveTo = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    ASSERT_TRUE(WellFormed(line)) << line;
    const std::string event = Text(line, "event");
    if (event == "match") {
      // The running count doubles as the expected index, 0 and then 1.
      EXPECT_EQ(Number(line, "index"), matches++);
      // The second match also names the run's seed, not one derived for itself.
      EXPECT_EQ(Number(line, "seed"), 3);
      EXPECT_NE(line.find("\"teams\":[\"Blue\",\"Red\",\"Green\",\"Yellow\"]"), std::string::npos) << line;
      // Must be fatal, as the next line is read right after.
      ASSERT_LT(i + 1, lines.size());
      EXPECT_EQ(Text(lines[i + 1], "event"), "turn");
      EXPECT_EQ(Text(lines[i + 1], "why"), "start");
    } else if (event == "throw") {
      pendingThrow = Text(line, "team");
      const int dice = Number(line, "dice");
      EXPECT_TRUE(dice >= 1 && dice <= 6) << line;
    } else if (event == "eligible") {
      EXPECT_EQ(Text(line, "team"), pendingThrow) << "eligible pieces come right after their throw";
      // Cleared once answered, so a second "eligible" without a new throw fails against the empty
      // name.
      pendingThrow.clear();
    } else if (event == "move") {
      pendingMove = Text(line, "piece");
      moveTo = Number(line, "to");
      // Strictly less: a move goes forward by at least one step.
      EXPECT_LT(Number(line, "from"), moveTo) << line;
    } else if (event == "arrive") {
      EXPECT_EQ(Text(line, "piece"), pendingMove);
      // A piece has to land exactly where its "move" line said it would.
      EXPECT_EQ(Number(line, "step"), moveTo);
      pendingMove.clear();
    } else if (event == "capture") {
      pendingVictim = Text(line, "victim");
    } else if (event == "yard") {
      // The piece sent to the yard must be the victim named by the latest capture.
      EXPECT_EQ(Text(line, "piece"), pendingVictim);
      pendingVictim.clear();
    } else if (event == "victory") {
      ++victories;
    }
  }
  EXPECT_EQ(matches, 2);
  EXPECT_EQ(victories, 2);
}

TEST(Trace, MatchLineNamesTheSeatsAndTheComputer) {
  const auto lines = Lines(Trace("2Player", 1, 8, 0.1, /*computer=*/true));
  ASSERT_FALSE(lines.empty());
  const std::string& match = lines.front();
  EXPECT_EQ(Text(match, "mode"), "2Player");
  EXPECT_NE(match.find("\"computer\":true"), std::string::npos);
  EXPECT_NE(match.find("\"aiColor\":[\"Green\",\"Yellow\",\"Red\"]"), std::string::npos) << match;
  EXPECT_NE(match.find("\"teams\":[\"Blue\",\"Yellow\",\"Green\",\"Red\"]"), std::string::npos) << match;
  const auto from = match.find("\"pieces\":[");
  ASSERT_NE(from, std::string::npos);
  const std::string pieces = match.substr(from, match.find(']', from) - from);
  // Sixteen entries are separated by fifteen commas; the slice stops before the closing bracket,
  // so later fields are not counted.
  EXPECT_EQ(std::count(pieces.begin(), pieces.end(), ','), 15) << "sixteen pieces: " << pieces;
}

TEST(Trace, JsonStringsAreEscaped) {
  std::string out;
  AppendJsonString(out, "a\"b\\c\nd\x01");
  // The raw string shows the output as written: surrounding quotes are added, the newline gets its
  // short form, and the control byte 1 becomes a four-digit escape.
  EXPECT_EQ(out, R"("a\"b\\c\nd\u0001")");
}

}  // namespace
}  // namespace ludo::app
