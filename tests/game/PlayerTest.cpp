// The piece record: its team from its name, and its step from its square's name.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "engine/headless/Headless.h"
#include "match/Names.h"
#include "match/Player.h"
#include "platform/Engine.h"

namespace ludo::test {
namespace {

// Checks how a piece's record reads names, running tables of expected answers through loops. Step
// lookup and name comparison are tested as plain functions on strings, so they start no engine.
// The team test starts a headless engine with an empty scene, gives an object a position and a
// sprite, and then builds a record on it.
struct StepCase {
  const char* square;
  const char* code;
  int step;
};

TEST(PlayerTest, StepNumberComesFromTheTeamsToken) {
  // The step is the number behind the team's own letter, wherever that token stands: 27 for b in
  // r14_b27_y40_g1_. A name without the letter, or an empty name, gives 0.
  const StepCase cases[] = {
      {"r14_b27_y40_g1_", "b", 27},
      {"r14_b27_y40_g1_", "y", 40},
      {"r14_b27_y40_g1_", "g", 1},
      {"r14_b27_y40_g1_", "r", 14},
      {"r40_b1_y14_g27_", "b", 1},
      {"r40_b1_y14_g27_", "g", 27},
      {"b52_", "b", 52},
      {"b57_", "b", 57},
      {"r13_y26_g39_", "b", 0},
      {"b52_", "r", 0},
      {"", "b", 0},
  };
  for (const StepCase& c : cases)
    EXPECT_EQ(StepNumberIn(c.square, c.code), c.step) << c.square << " " << c.code;
}

TEST(PlayerTest, NamesAreSameOnlyLetterForLetter) {
  // Every length the word-wise compare treats apart, with the difference at its first letter, in
  // its middle and at its last, where the words overlap.
  const std::string names[] = {"",
                               "b",
                               "Red",
                               "Blue",
                               "Green",
                               "Dice_Red",
                               "r9_b22_y35",
                               "r14_b27_y40_g1_",
                               "r14_b27_y40_g1_x",
                               "r14_b27_y40_g1_xyz",
                               "NoMove_Yellow_and_more_"};
  for (const std::string& name : names) {
    EXPECT_TRUE(SameName(name, std::string(name))) << name;
    EXPECT_FALSE(SameName(name, name + "_")) << name;
    for (const std::size_t at : {std::size_t{0}, name.size() / 2, name.size() - 1}) {
      // For an empty name size() - 1 wraps to the largest size_t, so this skip must come before
      // the indexing.
      if (name.empty()) continue;
      std::string other = name;
      // Flips one bit, which turns B into b, so a compare that ignored case would fail here.
      other[at] = static_cast<char>(other[at] ^ 0x20);
      EXPECT_FALSE(SameName(name, other)) << name << " at " << at;
    }
  }
}

TEST(PlayerTest, TeamComesFromTheFirstTeamWordInItsName) {
  quad::engine::HeadlessBackend backend;
  quad::SetSceneList({{"Pieces", [] {}}});
  backend.Start("Pieces");
  // With two team words the expected team is not the one written first: RedGreen gives Green. With
  // none it is Yellow.
  const std::pair<const char*, const char*> cases[] = {
      {"Blue_Piece_1", "Blue"},     {"Red_Piece_2", "Red"}, {"Green_Piece_3", "Green"},
      {"Yellow_Piece_4", "Yellow"}, {"Piece", "Yellow"},    {"RedGreen", "Green"},
      {"GreenBlue", "Blue"},
  };
  for (const auto& [name, team] : cases) {
    quad::Object o = quad::CreateObject(name);
    o.SetPosition(quad::Vec2{1.5f, -2.f});
    quad::Sprite sprite;
    sprite.order = 7;
    o.AddSprite(sprite);
    const Player p(o);
    EXPECT_EQ(p.GetTeamName(), team) << name;
    EXPECT_EQ(p.GetTeamCode(), std::string(1, char(std::tolower(team[0])))) << name;
    EXPECT_EQ(p.GetPlayerInitialPosition(), (quad::Vec2{1.5f, -2.f}));
    EXPECT_EQ(p.GetDefaultSortingOrder(), 7);
    EXPECT_TRUE(p.InYard());
    EXPECT_EQ(p.GetPlayerBlockNumber(), 0);
  }
}

}  // namespace
}  // namespace ludo::test
