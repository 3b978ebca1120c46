// The square index answers exactly as the scan of the squares by name does.
#include <algorithm>

#include "game/MatchFixture.h"
#include "match/BlockIndex.h"

namespace ludo::test {
namespace {

using BlockIndexTest = MatchFixture;

void ExpectEveryKeyAsTheScan() {
  for (const char* code : {"b", "y", "g", "r"})
    for (int step = 0; step <= BlockIndex::kMaxStep; ++step) {
      const std::string key = code + std::to_string(step) + "_";
      std::vector<quad::Object> scanned;
      for (const quad::Object& block : GameVariables::allBlocks)
        if (block.Name().find(key) != std::string::npos) scanned.push_back(block);
      const auto* indexed = BlockIndex::Matches(code, step);
      ASSERT_NE(indexed, nullptr) << key;
      std::vector<quad::Object> found;
      for (const BlockIndex::Entry& e : *indexed) {
        found.push_back(e.block);
        EXPECT_EQ(e.safe, GameVariables::IsSafeBlock(e.block.Name())) << e.block.Name();
      }
      EXPECT_EQ(found, scanned) << key;
      bool known = false;
      bool anySafe = false;
      for (const std::string& name : GameVariables::safeBlocks)
        anySafe |= name.find(key) != std::string::npos;
      EXPECT_EQ(BlockIndex::SafeKey(code, step, known), anySafe) << key;
      EXPECT_TRUE(known);
    }
  for (const quad::Object& block : GameVariables::allBlocks) {
    const BlockIndex::Square* square = BlockIndex::Find(block);
    ASSERT_NE(square, nullptr) << block.Name();
    int at = -2;
    EXPECT_EQ(BlockIndex::Locate(block, at), square);
    EXPECT_EQ(at, BlockIndex::PositionOf(block)) << block.Name();
    EXPECT_EQ(*square->name, block.Name());
    EXPECT_EQ(square->safe, GameVariables::IsSafeBlock(block.Name())) << block.Name();
    const auto sameName = std::count_if(GameVariables::allBlocks.begin(), GameVariables::allBlocks.end(),
                                        [&](const quad::Object& b) { return b.Name() == block.Name(); });
    EXPECT_EQ(square->shared, sameName > 1) << block.Name();
    for (const char* code : {"b", "y", "g", "r"})
      EXPECT_EQ(square->steps[BlockIndex::CodeIndex(code)], StepNumberIn(block.Name(), code)) << block.Name();
    for (int n = 0; n <= BlockIndex::kMaxStep; ++n)
      EXPECT_EQ((square->numbers >> n) & 1, block.Name().find(std::to_string(n) + "_") != std::string::npos)
          << block.Name() << " " << n;
  }
}

TEST_F(BlockIndexTest, EveryKeyGivesTheSquaresTheScanFinds) {
  StartMatch("Quick4PGame");
  ExpectEveryKeyAsTheScan();
}

TEST_F(BlockIndexTest, ARebuiltBoardGetsItsOwnSquaresAndARenamedOneItsNewAnswers) {
  StartMatch("Quick4PGame");
  // The same names on new objects (a replay): the lists hold the new squares.
  std::vector<quad::Object> copies;
  for (const quad::Object& block : GameVariables::allBlocks)
    copies.push_back(quad::CreateObject(block.Name()));
  GameVariables::allBlocks = copies;
  BlockIndex::Build();
  ExpectEveryKeyAsTheScan();
  // A square renamed: worked out anew.
  quad::Object moved = GameVariables::FindBlock("b", 14);
  moved.SetName("b60_");
  BlockIndex::Build();
  ExpectEveryKeyAsTheScan();
  EXPECT_EQ(GameVariables::FindBlock("b", 60), moved);
}

TEST_F(BlockIndexTest, NamesOfEveryShapeGetTheScansAnswers) {
  StartMatch("Quick4PGame");
  // Leading zeros, numbers past the index, doubled codes and separators, codes that are not a
  // team's, a key twice in one name, digits run on, two squares of one name.
  const char* names[] = {"b0_",      "b00_",   "b05_",     "b5",      "b_",       "_b7_",   "bb12_",
                         "b63_",     "b64_",   "b099_",    "b123_",   "y1_2_",    "g9__",   "x7_",
                         "7_",       "b1_b1_", "rb3_",     "b99999_", "_",        "b",      "B3_",
                         "g62_r",    "y_10_",  "r40_b40_", "b1_y1",   "r1_b14_y", "0_g00_", "g3a_",
                         "b12_b13_", "y6_06_", "r59_g7_",  "b60_b6_", "rb3_"};
  GameVariables::allBlocks.clear();
  for (const char* name : names) GameVariables::allBlocks.push_back(quad::CreateObject(name));
  GameVariables::safeBlocks = {"b05_", "y10_x", "r3_", "g_1_", "b6_b60_", "y063_", "g12_"};
  BlockIndex::Build();
  ExpectEveryKeyAsTheScan();
}

TEST_F(BlockIndexTest, APieceReadsItsStepFromItsSquaresNameAsItIsNow) {
  StartMatch("Quick4PGame");
  const PlayerRef piece = GameVariables::bluePlayers.front();
  quad::Object square = GameVariables::FindBlock("b", 14);
  piece->SetPlayerBlock(square);
  EXPECT_EQ(piece->GetPlayerBlockNumber(), 14);
  square.SetName("r1_b15_y27_g40_");  // renamed after the index was built
  EXPECT_EQ(piece->GetPlayerBlockNumber(), 15);
  // Renamed since it was indexed: no square, but its place; not a registered square: neither.
  int at = -2;
  EXPECT_EQ(BlockIndex::Locate(square, at), nullptr);
  EXPECT_EQ(at, BlockIndex::PositionOf(square));
  EXPECT_GE(at, 0);
  const quad::Object stranger = quad::CreateObject("r1_b14_y27_g40_");
  EXPECT_EQ(BlockIndex::Find(stranger), nullptr);
  EXPECT_EQ(BlockIndex::Locate(stranger, at), nullptr);
  EXPECT_EQ(at, -1);
}

TEST_F(BlockIndexTest, AChangedRegistryFallsBackToTheScan) {
  StartMatch("Quick4PGame");
  const quad::Object home = GameVariables::FindBlock("b", 57);
  const Player& yellow = *GameVariables::yellowPlayers.front();
  const quad::Object yellowHome = yellow.SquareAt(57);
  ASSERT_TRUE(yellowHome);
  GameVariables::allBlocks.pop_back();
  EXPECT_EQ(BlockIndex::Matches("b", 14), nullptr);
  EXPECT_EQ(BlockIndex::Matches("x", 1), nullptr);
  EXPECT_EQ(GameVariables::FindBlock("b", 14).Name(), "r1_b14_y27_g40_");
  EXPECT_EQ(GameVariables::FindBlock("b", 57), home);  // Yellow's home went, Blue's stays
  // A piece's own lookup scans too: the index still lists the square that went.
  EXPECT_EQ(yellow.SquareAt(57), GameVariables::FindBlock("y", 57));
  EXPECT_NE(yellow.SquareAt(57), yellowHome);
  EXPECT_EQ(GameVariables::bluePlayers.front()->SquareAt(57), home);
  EXPECT_EQ(BlockIndex::PositionOf(home), -1);
  // Cleared, or built for no square at all, the index answers nothing.
  BlockIndex::Build();
  ASSERT_NE(BlockIndex::Matches("b", 14), nullptr);
  BlockIndex::Clear();
  EXPECT_EQ(BlockIndex::Matches("b", 14), nullptr);
  EXPECT_EQ(BlockIndex::PositionOf(home), -1);
  const std::vector<quad::Object> board = GameVariables::allBlocks;
  GameVariables::allBlocks.clear();
  BlockIndex::Build();
  EXPECT_EQ(BlockIndex::Matches("b", 14), nullptr);
  EXPECT_EQ(BlockIndex::Find(home), nullptr);
  GameVariables::allBlocks = board;
  EXPECT_EQ(BlockIndex::Matches("b", 14), nullptr);  // another registry than the one built for
}

}  // namespace
}  // namespace ludo::test
