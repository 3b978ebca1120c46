// Whole matches of every mode, played headless to the victory request with the board checked
// after every frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/Simulate.h"

namespace ludo::app {
namespace {

using Teams = std::vector<std::string>;

struct ModeCase {
  const char* name;  // for the test name
  const char* mode;
  bool computer;
  int matches;
  std::vector<Teams> seatings;  // every seating the mode may have; each must occur
};

void PrintTo(const ModeCase& c, std::ostream* os) {
  *os << c.name;
}

class WholeMatch : public testing::TestWithParam<ModeCase> {};

TEST_P(WholeMatch, ReachesTheVictoryWithAFinishingOrderThatFitsTheRules) {
  const ModeCase& c = GetParam();
  SimulateOptions options;
  options.mode = c.mode;
  options.computer = c.computer;
  options.matches = c.matches;
  options.seed = 20240611;
  options.frameTime = 0.1;  // events do not depend on it (see FrameTime test); keeps the test quick
  options.checkInvariants = true;
  const SimulateReport report = Simulate(options);
  ASSERT_EQ(report.error, "");
  EXPECT_EQ(report.engineErrors, 0);
  ASSERT_EQ(report.matches.size(), std::size_t(c.matches));

  std::set<Teams> seen;
  const bool quick = std::string(c.mode) != "2Player";
  for (const MatchSummary& m : report.matches) {
    seen.insert(m.teams);
    EXPECT_NE(std::find(c.seatings.begin(), c.seatings.end(), m.teams), c.seatings.end())
        << "unexpected seating";
    ASSERT_FALSE(m.winner.empty());
    EXPECT_EQ(m.winnerPiecesHome, 4) << m.winner << " won without all its pieces home";
    EXPECT_GT(m.throws, 0);
    if (quick) {
      // Teams finish one after another; the match ends when one seat is left.
      ASSERT_EQ(m.order.size(), m.teams.size() - 1);
      EXPECT_EQ(m.order, m.finished);
      EXPECT_EQ(m.winner, m.order.back());
      EXPECT_EQ(std::set<std::string>(m.order.begin(), m.order.end()).size(), m.order.size());
      for (const auto& t : m.order)
        EXPECT_NE(std::find(m.teams.begin(), m.teams.end(), t), m.teams.end()) << t;
    } else {
      EXPECT_TRUE(m.order.empty());
      EXPECT_EQ(m.finished, Teams{m.winner}) << "the first team home wins at once";
    }
  }
  EXPECT_EQ(seen.size(), c.seatings.size()) << "not every seating occurred";
}

const Teams kClassic = {"Blue", "Yellow", "Green", "Red"};
const Teams kRing = {"Blue", "Red", "Green", "Yellow"};

INSTANTIATE_TEST_SUITE_P(
    EveryMode, WholeMatch,
    testing::Values(ModeCase{"TwoPlayerPeople", "2Player", false, 3, {kClassic}},
                    ModeCase{"TwoPlayerComputer", "2Player", true, 3, {kClassic}},
                    ModeCase{"Quick2", "Quick2", false, 8, {{"Blue", "Green"}, {"Yellow", "Red"}}},
                    ModeCase{"Quick3", "Quick3", false, 3, {{"Blue", "Red", "Green"}}},
                    ModeCase{"Quick4", "Quick4", false, 3, {kRing}},
                    ModeCase{"QuickAI2p", "QuickAI2p", false, 3, {{"Blue", "Green"}}},
                    ModeCase{"QuickAI", "QuickAI", false, 3, {kRing}}),
    [](const testing::TestParamInfo<ModeCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace ludo::app
