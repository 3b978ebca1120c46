// The checks the simulator runs: each one must notice the fault it is there for.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/MatchInvariants.h"
#include "content/Board.h"
#include "engine/Engine.h"
#include "match/GameVariables.h"
#include "platform/Engine.h"
#include "turn/GameController.h"

namespace ludo::app {
namespace {

// Feeds the match checks with legal and illegal situations and expects a violation just for the
// illegal ones. SetUp builds the board squares, one Blue piece and two seated teams in the static
// game state, which CheckBoard reads; the last test instead reports events directly to checkers of
// its own.
class Invariants : public testing::Test {
 protected:
  void SetUp() override {
    GameVariables::allBlocks.clear();
    for (const auto& s : content::BoardSquares())
      GameVariables::allBlocks.push_back(quad::CreateObject(s.name));
    blue_ = std::make_shared<Player>(quad::CreateObject("Blue_Piece_1"));
    GameVariables::allPlayerObjects = {blue_};
    GameVariables::teams = {"Blue", "Red"};
    GameController::currentTeam = "Blue";
    checks_.OnMatchStart();
    // The starting position must be legal, or a violation found later would prove nothing.
    ASSERT_TRUE(checks_.Holds()) << checks_.Violation();
  }
  void TearDown() override {
    // Runs while engine_ still exists, so the static lists let go of their objects before the
    // engine is destroyed.
    GameVariables::allBlocks.clear();
    GameVariables::allPlayerObjects.clear();
    GameController::currentTeam.clear();
  }
  quad::Object Square(const std::string& name) {
    for (const auto& o : GameVariables::allBlocks)
      if (o.Name() == name) return o;
    // An unknown name gives an empty object, not a failure.
    return {};
  }

  // Declared first, so it is built before and destroyed after the piece, and exists when SetUp
  // creates objects.
  quad::engine::Engine engine_{quad::engine::EngineConfig{}};
  PlayerRef blue_;
  MatchInvariants checks_;
};

TEST_F(Invariants, APieceMustStandInItsYardOrOnItsOwnPath) {
  checks_.CheckBoard();  // in the yard
  // A shared square names a step for each team; b1 makes it Blue's step 1. "r52_" below has no b
  // part, so it is off Blue's path.
  blue_->SetPlayerBlock(Square("r40_b1_y14_g27_"));
  checks_.CheckBoard();
  blue_->SetPlayerBlock(Square("b57_"));
  checks_.CheckBoard();
  EXPECT_TRUE(checks_.Holds()) << checks_.Violation();
  blue_->SetPlayerBlock(Square("r52_"));  // Red's home column
  checks_.CheckBoard();
  EXPECT_NE(checks_.Violation().find("Blue_Piece_1"), std::string::npos) << checks_.Violation();
}

TEST_F(Invariants, TheTeamOnTurnMustBeSeated) {
  GameController::currentTeam = "Yellow";
  checks_.CheckBoard();
  EXPECT_NE(checks_.Violation().find("Yellow"), std::string::npos) << checks_.Violation();
}

TEST_F(Invariants, ReportsThatBreakTheRulesAreCaught) {
  const auto throwOf = [](const char* team, int dice) {
    ThrowReport r;
    r.team = team;
    // All three numbers agree, so a report differs from a legal one only in the fault under test.
    r.dice = r.drawn = r.quick = dice;
    return r;
  };
  const std::vector<std::pair<const char*, std::function<void(MatchInvariants&)>>> faults = {
      {"throw after finishing",
       [&](MatchInvariants& m) {
         m.OnFinish("Blue");
         m.OnThrow(throwOf("Blue", 3));
       }},
      {"turn after finishing",
       [](MatchInvariants& m) {
         m.OnFinish("Red");
         m.OnTurn("Red", "next");
       }},
      {"turn of an unseated team", [](MatchInvariants& m) { m.OnTurn("Green", "next"); }},
      {"throw of an unseated team", [&](MatchInvariants& m) { m.OnThrow(throwOf("Yellow", 2)); }},
      {"impossible number", [&](MatchInvariants& m) { m.OnThrow(throwOf("Blue", 7)); }},
      {"move beyond home", [](MatchInvariants& m) { m.OnMove("Blue_Piece_1", 54, 58); }},
      {"move backwards", [](MatchInvariants& m) { m.OnMove("Blue_Piece_1", 20, 18); }},
      {"arrival beyond home", [](MatchInvariants& m) { m.OnArrive("Blue_Piece_1", 58, "b57_"); }},
  };
  for (const auto& [what, fault] : faults) {
    // A new checker for each fault, so an earlier violation cannot make a later row pass.
    MatchInvariants m;
    m.OnMatchStart();
    m.OnTurn("Blue", "start");
    m.OnThrow(throwOf("Blue", 6));
    m.OnMove("Blue_Piece_1", 0, 1);
    m.OnArrive("Blue_Piece_1", 1, "r40_b1_y14_g27_");
    // The legal opening, a six and the move from 0 to 1, must be accepted, so the violation below
    // can only come from the fault.
    ASSERT_TRUE(m.Holds()) << what << ": " << m.Violation();
    fault(m);
    EXPECT_FALSE(m.Holds()) << what;
  }
}

}  // namespace
}  // namespace ludo::app
