#include "match/Player.h"

#include <charconv>
#include <string_view>

#include "match/BlockIndex.h"
#include "match/Names.h"
#include "platform/Engine.h"

namespace ludo {

Player::Player(quad::Object object) : playerObject(object) {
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

int Player::GetPlayerBlockNumber() const {
  if (!playerBlock) return 0;
  const std::uint64_t names = quad::NameChanges();
  // The step follows from the square and its name: worked out again on another square or a rename.
  if (playerBlock.Id() == stepBlockId && names == stepNamesAt) return step;
  stepBlockId = playerBlock.Id();
  stepNamesAt = names;
  // A registered square still under the name it was indexed with has its steps worked out.
  const BlockIndex::Square* square = codeIndex >= 0 ? BlockIndex::Find(playerBlock) : nullptr;
  step = square ? square->steps[codeIndex] : StepNumberIn(playerBlock.Name(), teamCode);
  return step;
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
