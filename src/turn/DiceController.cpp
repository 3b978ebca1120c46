#include "turn/DiceController.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include "match/BlockIndex.h"
#include "match/BoardModel.h"
#include "match/GameSelection.h"
#include "match/GameVariables.h"
#include "match/Names.h"
#include "match/SceneObjects.h"
#include "platform/Animation.h"
#include "platform/Engine.h"
#include "sound/SFXController.h"
#include "turn/GameController.h"
#include "turn/KeptPlace.h"

namespace ludo {
namespace {

std::vector<int> Table(const int (&counts)[6]) {
  std::vector<int> table;
  for (int face = 1; face <= 6; ++face)
    table.insert(table.end(), static_cast<std::size_t>(counts[face - 1]), face);
  return table;
}

// Asked for several times a turn: plain objects, no guarded locals. Their names are made at
// start-up and they find nothing until asked.
const ActiveName die("Dice");
const TeamObjects spots("Dice_");  // the die's places at the seats, "Dice_<Team>"

const ActiveName& Die() {
  return die;
}

const TeamObjects& Spots() {
  return spots;
}

// The seat spot the die stands on, hidden under it. Nothing but the turn hides a seated team's
// spot (the match start hides the first one, before any swap of that match), so while this one is
// the die's and the names are as then, every other seated spot is showing.
struct HiddenSpot {
  quad::Object spot;
  std::uint64_t namesAt = 0;
  bool Known() const { return spot.Alive() && spot.ActiveInHierarchy() && namesAt == quad::NameChanges(); }
};
HiddenSpot hidden;

// What the last look at the board for a number found clear, for the choice of pieces that follows
// the throw: it counted the same pieces on the same squares.
struct ClearLook {
  std::uint64_t version = ~std::uint64_t{0};  // the model's Version() then
  int number = 0;
  std::uint64_t pieces = 0;  // bit k: the model's piece k, counted against its own team
};
ClearLook clearLook;

// The die's clips and its shown value, by their places in its controller.
KeptPlace tossClip("dice", &StatePlace);
KeptPlace restClip("dice_idle", &StatePlace);
KeptPlace shownValue("DiceValue", &IntegerPlace);

void Play(quad::Animator& animator, KeptPlace& clip) {
  if (const int at = clip.In(animator); at >= 0) animator.PlayAt(at);
}

void ShowValue(quad::Animator& animator, int value) {
  if (const int at = shownValue.In(animator); at >= 0) animator.SetIntegerAt(at, value);
}

}  // namespace

const std::vector<int>& DiceController::SixArrayTable() {
  static const std::vector<int> table = Table({3, 5, 5, 5, 5, 3});
  return table;
}

const std::vector<int>& DiceController::NormalArrayTable() {
  static const std::vector<int> table = Table({10, 15, 15, 15, 14, 3});
  return table;
}

void DiceController::InitAllVariables() {
  diceNo = 0;
  sixArray = SixArrayTable();
  normalArray = NormalArrayTable();
  maximumSixCounter = 0;
  lastThrow = {};
  hidden = {};  // a new match: its first swap shows every seat's spot
  clearLook = {};
}

int DiceController::DrawFromTable(const std::vector<int>& table) {
  if (table.size() < 2) return table.empty() ? 1 : table.front();
  return table[static_cast<std::size_t>(quad::RandomRange(0, static_cast<int>(table.size()) - 1))];
}

void DiceController::RollDice() {
  SFXController::PlaySound("dice");
  const std::string& team = GameController::currentTeam;
  const int t = TeamObjects::IndexOf(team);  // -1 for a name that is no team's (an empty record)

  const BoardModel* board = BoardModel::Now();
  bool pieceInYard = false;
  if (board) {
    const auto& pieces = board->Pieces();
    pieceInYard = t >= 0 && std::any_of(pieces.begin(), pieces.end(), [t](const BoardModel::Piece& p) {
                    return p.team == t && p.player->InYard();
                  });
  } else {
    const auto& all = GameVariables::allPlayerObjects;
    pieceInYard = std::any_of(all.begin(), all.end(), [&](const PlayerRef& p) {
      return p && SameName(p->GetTeamName(), team) && p->InYard();
    });
  }

  diceNo = DrawFromTable(pieceInYard ? sixArray : normalArray);
  ThrowReport report;
  // Kept past the throw in lastThrow: a team's name is one of the four lasting names, so the view
  // outlives the turn; any other name is viewed where it stands.
  report.team = t >= 0 ? TeamObjects::NameOf(t) : std::string_view(team);
  report.drawn = diceNo;

  // Quick rule: a team with a piece in its yard never throws three counted non-sixes in a row.
  if (pieceInYard && GameSelection::IsQuickGame()) {
    const int index = GameVariables::SeatOf(team);
    const int count = index >= 0 && index < static_cast<int>(GameVariables::sixCounter.size())
                          ? GameVariables::sixCounter[static_cast<std::size_t>(index)]
                          : 0;
    if (diceNo == 6) {
      GameVariables::SetSixCounter(index, 0);
    } else if (count == 2) {
      diceNo = 6;
      GameVariables::SetSixCounter(index, 0);
    } else {
      GameVariables::SetSixCounter(index, count + 1);
    }
  }
  report.quick = diceNo;

  // Draw again while the number would put a piece on a blocked square, within a bound.
  while (report.redraws < kMaxRedraws && ChangeDiceNumberForSnl(board, diceNo)) {
    diceNo = quad::RandomRange(1, 7);
    ++report.redraws;
  }

  // No third six in a row, counted over all throws of the match.
  if (diceNo == 6) {
    ++maximumSixCounter;
  } else {
    maximumSixCounter = 0;
  }
  if (maximumSixCounter > 2) {
    maximumSixCounter = 0;
    diceNo = quad::RandomRange(1, 6);
    report.capped = true;
  }
  lastThrow = report;

  Play(diceAnimator.GetAnimator(), tossClip);
  SetEnabled(false);
}

bool DiceController::ChangeDiceNumberForSnl(int number) {
  return ChangeDiceNumberForSnl(BoardModel::Now(), number);
}

bool DiceController::ChangeDiceNumberForSnl(const BoardModel* board, int number) {
  // The board model answers for the pieces it knows; the scene is read for any other.
  const auto& all = GameVariables::allPlayerObjects;
  auto enemiesOn = [&](const quad::Object& block, const PlayerRef& piece) {
    int count = 0;
    for (const PlayerRef& other : all)  // the square first: it is one number to compare
      if (other && other->GetPlayerBlock() == block && !SameName(other->GetTeamName(), piece->GetTeamName()))
        ++count;
    return count;
  };
  std::uint64_t clear = 0;  // the model's pieces found clear
  for (const PlayerRef& piece : GameVariables::TeamPlayers(GameController::currentTeam)) {
    if (!piece) continue;
    const BoardModel::Piece* m = board ? board->Of(*piece) : nullptr;
    if (piece->InYard()) continue;
    // The count runs over every ordinary square the target names, until it reaches two.
    const int step = (m ? m->step : piece->GetPlayerBlockNumber()) + number;
    int enemies = 0;
    if (m && m->code >= 0 && step >= 0 && step <= BlockIndex::kMaxStep) {
      for (const BlockIndex::Entry& entry : BlockIndex::MatchesAt(m->code, step)) {
        if (entry.safe) continue;
        enemies += board->OthersOn(entry.at, m->team);
        if (enemies >= 2) return true;
      }
      const auto k = static_cast<std::size_t>(m - board->Pieces().data());
      if (k < 64) clear |= std::uint64_t{1} << k;
      continue;
    }
    if (const auto* indexed = BlockIndex::Matches(piece->GetTeamCode(), step)) {
      for (const BlockIndex::Entry& entry : *indexed) {
        if (entry.safe) continue;
        enemies += enemiesOn(entry.block, piece);
        if (enemies >= 2) return true;
      }
      continue;
    }
    const std::string target = piece->GetTeamCode() + std::to_string(step) + "_";
    for (const quad::Object& block : GameVariables::allBlocks) {
      const std::string& name = block.Name();
      if (name.find(target) == std::string::npos || GameVariables::IsSafeBlock(name)) continue;
      enemies += enemiesOn(block, piece);
      if (enemies >= 2) return true;
    }
  }
  if (board) clearLook = {board->Version(), number, clear};
  return false;
}

std::uint64_t DiceController::ClearPieces(const BoardModel& board, int number) {
  const ClearLook& look = clearLook;
  return look.version == board.Version() && look.number == number ? look.pieces : 0;
}

void DiceController::ShowNumber(bool reward) {
  ShowValue(diceAnimator.GetAnimator(), diceNo);
  ThrowReport report = reward ? ThrowReport{.drawn = 6, .quick = 6, .reward = true} : lastThrow;
  report.dice = diceNo;
  report.team = GameController::currentTeam;
  Observer().OnThrow(report);
  GameController::SelectPlayers();
}

void DiceController::SetDice() {
  ShowNumber(false);
}

void DiceController::setDiceValue() {
  ShowNumber(true);
}

void DiceController::ResetDice() {
  quad::Animator& animator = Die().Find().GetAnimator();
  ShowValue(animator, 0);
  Play(animator, restClip);
}

void DiceController::SetEnabled(bool state) {
  Die().Find().GetClickArea().enabled = state;
}

namespace {

// Shows every seated team's spot, and returns the spot of `team`.
quad::Object ShowAllSpots(const std::string& team) {
  const int onTurn = TeamObjects::IndexOf(team);
  quad::Object spot;
  bool seated = false;  // the team's spot was found among the seats': no second search
  for (const std::string& t : GameVariables::teams) {
    const int i = TeamObjects::IndexOf(t);
    const quad::Object seat = i >= 0 ? Spots().At(i) : Spots().Find(t);
    seat.GetSprite().enabled = true;
    if (!seated && (i >= 0 ? i == onTurn : SameName(t, team))) {
      spot = seat;
      seated = true;
    }
  }
  return seated ? spot : DiceController::SpotOf(team);
}

}  // namespace

void DiceController::SwapDice(const std::string& team) {
  // Every mode, the classic game too, gives the die to the seat of the team on turn. The classic
  // game used to swap the die with "Dice_idle" at each change of team, which left the second
  // team throwing from the first team's panel: players could not tell whose throw it was.
  quad::Object dice = Die().Find();
  quad::Object spot;
  if (hidden.Known()) {
    // Only the spot the die leaves and the one it goes to change.
    spot = SpotOf(team);
    if (spot != hidden.spot) hidden.spot.GetSprite().enabled = true;
  } else {
    spot = ShowAllSpots(team);
  }
  dice.SetPosition(spot.Position());
  spot.GetSprite().enabled = false;
  hidden = {spot, quad::NameChanges()};
}

quad::Object DiceController::SpotOf(const std::string& team) {
  return Spots().Find(team);
}

void DiceController::Start() {
  diceAnimator = GameObject();
}

void DiceController::OnPointerClick() {
  quad::Object reward = GameVariables::RewardAdBtn;
  if (reward && reward.ActiveInHierarchy()) {
    reward.GetClickArea().enabled = false;
    reward.GetSprite().tint.a = 0.5f;
  }
  RollDice();
}

const quad::OperationTable* DiceController::Operations() const {
  static const auto table = quad::MakeOperations<DiceController>({{"SetDice", &DiceController::SetDice}});
  return &table;
}

}  // namespace ludo
