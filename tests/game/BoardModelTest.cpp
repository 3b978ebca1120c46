// The board model the throw's rules read answers as the records and the scene do, through moves,
// renames, new records, a square destroyed under a piece and a new engine.
#include "game/MatchFixture.h"
#include "match/BlockIndex.h"
#include "match/BoardModel.h"
#include "match/SceneObjects.h"
#include "platform/Engine.h"

namespace ludo::test {
namespace {

using BoardModelTest = MatchFixture;

// Every entry and every square's count, against a reading of the records.
void ExpectModelAsTheRecords() {
  const BoardModel* board = BoardModel::Now();
  ASSERT_NE(board, nullptr);
  const PlayerList& all = GameVariables::allPlayerObjects;
  ASSERT_EQ(board->Pieces().size(), all.size());
  for (std::size_t i = 0; i < all.size(); ++i) {
    const BoardModel::Piece& piece = board->Pieces()[i];
    const Player& record = *all[i];
    ASSERT_EQ(piece.player, &record);
    EXPECT_EQ(board->Of(record), &piece);
    EXPECT_EQ(piece.team, TeamObjects::IndexOf(record.GetTeamName()));
    EXPECT_EQ(piece.square, BlockIndex::Find(record.GetPlayerBlock())) << record.GetPlayerObject().Name();
    if (!record.InYard()) {
      EXPECT_EQ(piece.step, record.GetPlayerBlockNumber()) << record.GetPlayerObject().Name();
    }
  }
  const auto& blocks = GameVariables::allBlocks;
  int uncounted = 0;
  for (const PlayerRef& p : all)
    uncounted += p->GetPlayerBlock().Id() != 0 && BlockIndex::PositionOf(p->GetPlayerBlock()) < 0;
  EXPECT_EQ(board->Uncounted(), uncounted);
  for (const PlayerRef& p : all)
    EXPECT_EQ(board->PlaceOf(p->GetPlayerBlock()), BlockIndex::PositionOf(p->GetPlayerBlock()));
  for (std::size_t at = 0; at < blocks.size(); ++at)
    for (int team = -1; team < TeamObjects::kTeams; ++team) {
      int others = 0;
      for (const PlayerRef& p : all)
        others += p->GetPlayerBlock() == blocks[at] && TeamObjects::IndexOf(p->GetTeamName()) != team;
      ASSERT_EQ(board->OthersOn(int(at), team), others) << blocks[at].Name() << " team " << team;
    }
  // Who stands on each square, for the layout of its row.
  ASSERT_TRUE(board->KnowsWhoStands());
  for (std::size_t at = 0; at < blocks.size(); ++at) {
    std::uint32_t standing = 0;
    for (std::size_t i = 0; i < all.size(); ++i)
      if (all[i]->GetPlayerBlock() == blocks[at]) standing |= std::uint32_t{1} << i;
    ASSERT_EQ(board->StandingOn(int(at)), standing) << blocks[at].Name();
  }
}

TEST_F(BoardModelTest, FollowsMovesRenamesAndNewRecords) {
  StartMatch("Quick4PGame");
  ExpectModelAsTheRecords();
  // One piece walking, then several pieces changed between two looks (a capture).
  PlaceAtStep("Blue_Piece_1", 5);
  ExpectModelAsTheRecords();
  PlaceAtStep("Blue_Piece_1", 6);
  PlaceAtStep("Blue_Piece_1", 7);
  ExpectModelAsTheRecords();
  PlaceOn("Red_Piece_1", GameVariables::FindBlock("b", 7).Name());
  PlaceOn("Green_Piece_2", GameVariables::FindBlock("b", 7).Name());
  PlaceAtStep("Blue_Piece_1", 0);
  ExpectModelAsTheRecords();

  // A square renamed under a piece: its step is read from the new name.
  quad::Object square = GameVariables::FindBlock("b", 20);
  PlaceOn("Blue_Piece_2", square.Name());
  ExpectModelAsTheRecords();
  square.SetName("r7_b21_y33_g46_");
  ExpectModelAsTheRecords();
  EXPECT_EQ(BoardModel::Now()->Of(*Piece("Blue_Piece_2"))->step, 21);

  // On an object that is no square of the board, and back on a square.
  Piece("Green_Piece_1")->SetPlayerBlock(quad::CreateObject("Stray"));
  ExpectModelAsTheRecords();
  PlaceAtStep("Green_Piece_1", 4);
  ExpectModelAsTheRecords();

  // New records for the same pieces, in another order and on other squares.
  PlayerList fresh;
  for (auto it = GameVariables::allPlayerObjects.rbegin(); it != GameVariables::allPlayerObjects.rend(); ++it)
    fresh.push_back(std::make_shared<Player>((*it)->GetPlayerObject()));
  fresh.front()->SetPlayerBlock(GameVariables::FindBlock("y", 3));
  GameVariables::allPlayerObjects = fresh;
  ExpectModelAsTheRecords();
  GameVariables::allPlayerObjects.pop_back();
  ExpectModelAsTheRecords();
}

TEST_F(BoardModelTest, ARecordListedTwiceIsFollowedInBothPlaces) {
  StartMatch("Quick4PGame");
  const PlayerRef twice = Piece("Blue_Piece_1");
  GameVariables::allPlayerObjects.insert(GameVariables::allPlayerObjects.begin(), twice);
  PlaceAtStep("Blue_Piece_1", 5);
  ASSERT_NE(BoardModel::Now(), nullptr);
  // A walk, looked at after every step: the piece has moved alone, in two places of the list.
  for (const int step : {6, 7, 8}) {
    PlaceAtStep("Blue_Piece_1", step);
    const BoardModel* board = BoardModel::Now();
    ASSERT_NE(board, nullptr);
    const int at = BlockIndex::PositionOf(twice->GetPlayerBlock());
    ASSERT_GE(at, 0);
    EXPECT_EQ(board->Pieces().front().at, at) << "step " << step;
    EXPECT_EQ(board->Pieces().front().step, step);
    EXPECT_EQ(board->OthersOn(at, -1), 2) << "step " << step;
    std::uint32_t entries = 0;
    for (std::size_t i = 0; i < board->Pieces().size(); ++i)
      if (board->Pieces()[i].player == twice.get()) entries |= std::uint32_t{1} << i;
    EXPECT_EQ(board->StandingOn(at), entries) << "step " << step;
    EXPECT_EQ(board->OthersOn(BlockIndex::PositionOf(GameVariables::FindBlock("b", step - 1)), -1), 0);
  }
}

TEST_F(BoardModelTest, ASquareDestroyedUnderPiecesCountsThemOnlyWhereTheRulesDo) {
  StartMatch("Quick4PGame");
  const quad::Object square = GameVariables::FindBlock("b", 10);
  PlaceOn("Red_Piece_1", square.Name());
  PlaceOn("Green_Piece_1", square.Name());
  const BoardModel* board = BoardModel::Now();
  ASSERT_NE(board, nullptr);
  const auto* entries = BlockIndex::Matches("b", 10);
  ASSERT_NE(entries, nullptr);
  EXPECT_EQ(board->OthersOnAny(*entries, TeamObjects::IndexOf("Blue")), 2);
  quad::Destroy(square);
  Advance(kFrame);
  // The pieces are in their yards for the blocking test, and still on the square for the die.
  ASSERT_TRUE(Piece("Red_Piece_1")->InYard());
  board = BoardModel::Now();
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->OthersOnAny(*entries, TeamObjects::IndexOf("Blue")), 0);
  EXPECT_EQ(board->OthersOn(entries->front().at, TeamObjects::IndexOf("Blue")), 2);
  ExpectModelAsTheRecords();
}

TEST_F(BoardModelTest, ANewEngineAndMatchAreReadAfresh) {
  StartMatch("Quick4PGame");
  PlaceAtStep("Blue_Piece_1", 12);
  ExpectModelAsTheRecords();
  Restart(7);
  SetObserver(&log);
  StartMatch("Quick4PGame");
  ExpectModelAsTheRecords();
  EXPECT_EQ(BoardModel::Now()->Of(*Piece("Blue_Piece_1"))->at, -1);  // in its yard again
}

}  // namespace
}  // namespace ludo::test
