#include "match/Player.h"

#include <charconv>
#include <string_view>
#include <vector>

#include "match/BlockIndex.h"
#include "match/GameVariables.h"
#include "match/Names.h"
#include "platform/Engine.h"

namespace ludo {

Player::Player(quad::Object object) : playerObject(object) {
  ++made;
  const quad::Vec3 p = object.Position();
  playerInitialPositions = {p.x, p.y};
  defaultSortingOrder = object.GetSprite().order;
  // Tested in this order, so a name holding two team words takes the first of them; a name
  // with none makes a Yellow piece.
  const std::string& name = object.Name();
  if (name.find("Blue") != std::string::npos) {
    teamName = "Blue";
    teamCode = "b";
  } else if (name.find("Green") != std::string::npos) {
    teamName = "Green";
    teamCode = "g";
  } else if (name.find("Red") != std::string::npos) {
    teamName = "Red";
    teamCode = "r";
  } else {
    teamName = "Yellow";
    teamCode = "y";
  }
  codeIndex = BlockIndex::CodeIndex(teamCode);
  for (const char c : teamName)
    if (c >= 'A' && c <= 'Z') teamCapitals |= 1u << (c - 'A');
}

namespace {

// The steps a square's name gives each team code ("b", "y", "g", "r"), kept by the square's
// object slot while nothing is renamed: a captured piece hops back over squares other pieces
// walked, and every throw asks for the steps of the pieces.
struct KnownSquare {
  std::uint64_t square = 0;
  std::uint64_t namesAt = 0;  // quad::NameChanges() when the steps were read
  int steps[4] = {};
};
std::vector<KnownSquare> knownSquares;

constexpr const char* kCodes[4] = {"b", "y", "g", "r"};  // in BlockIndex::CodeIndex order

const KnownSquare& Known(quad::Object block, std::uint64_t names) {
  const std::uint32_t slot = std::uint32_t(block.Id());
  if (slot >= knownSquares.size()) knownSquares.resize(slot + 1);
  KnownSquare& known = knownSquares[slot];
  if (known.square == block.Id() && known.namesAt == names) return known;
  known.square = block.Id();
  known.namesAt = names;
  // A registered square still under the name it was indexed with has its steps worked out.
  const BlockIndex::Square* indexed = BlockIndex::Find(block);
  for (int c = 0; c < 4; ++c)
    known.steps[c] = indexed ? indexed->steps[c] : StepNumberIn(block.Name(), kCodes[c]);
  return known;
}

}  // namespace

int Player::GetPlayerBlockNumber() const {
  if (!playerBlock) return 0;
  const std::uint64_t names = quad::NameChanges();
  const std::uint64_t id = playerBlock.Id();
  // The step follows from the square and its name: worked out again on another square or a rename.
  if (id == stepBlockId && names == stepNamesAt) return step;
  // Mostly a square some piece stood on before (a captured piece hops back over them): known
  // already, and read without the stack frame the reading needs.
  const std::uint32_t slot = std::uint32_t(id);
  if (codeIndex >= 0 && slot < knownSquares.size() && knownSquares[slot].square == id &&
      knownSquares[slot].namesAt == names) {
    stepBlockId = id;
    stepNamesAt = names;
    step = knownSquares[slot].steps[codeIndex];
    return step;
  }
  return ReadStep(names);
}

int Player::ReadStep(std::uint64_t names) const {
  stepBlockId = playerBlock.Id();
  stepNamesAt = names;
  step = codeIndex >= 0 ? Known(playerBlock, names).steps[codeIndex]
                        : StepNumberIn(playerBlock.Name(), teamCode);
  return step;
}

quad::Object Player::FindSquareAt(int number) const {
  return GameVariables::FindBlock(teamCode, number);
}

int StepNumberIn(const std::string& blockName, const std::string& teamCode) {
  // Every "_"-separated token that contains the code gives its digits after the first letter;
  // a later token replaces an earlier one.
  int number = 0;
  std::string_view rest = blockName;
  while (true) {
    const std::size_t cut = rest.find('_');
    const std::string_view token = rest.substr(0, cut);
    if (!teamCode.empty() && token.find(teamCode) != std::string_view::npos && token.size() > 1) {
      int value = 0;
      const auto [end, ec] = std::from_chars(token.data() + 1, token.data() + token.size(), value);
      if (ec == std::errc() && end == token.data() + token.size()) number = value;
    }
    if (cut == std::string_view::npos) break;
    rest.remove_prefix(cut + 1);
  }
  return number;
}

}  // namespace ludo
