#include "match/BlockIndex.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "match/GameVariables.h"
#include "match/Names.h"
#include "platform/Engine.h"

namespace ludo {
namespace {

constexpr const char* kCodes[4] = {"b", "y", "g", "r"};
constexpr std::string_view kCodeLetters = "bygr";
static_assert(kCodes[0][0] == 'b' && kCodes[1][0] == 'y' && kCodes[2][0] == 'g' && kCodes[3][0] == 'r',
              "CodeIndex answers in this order");
constexpr int kSteps = BlockIndex::kMaxStep + 1;
static_assert(kSteps <= 64, "a square's numbers are one bit each in a word");

// What the inline lookups need is in the class (Built, matches_); the rest is here.
struct Index {
  bool built = false;
  // The board the lists were worked out for: the squares' names and the safe names. A board
  // with the same names (every replay) gets the same lists, with its own squares put in.
  std::vector<std::string> names, safeNames;
  std::array<std::array<std::vector<std::size_t>, kSteps>, 4> positions;  // into allBlocks
  std::array<std::array<bool, kSteps>, 4> safeKey{};
};

// Asked for on every throw and every step: plain objects, no guarded locals.
Index theIndex;

std::uint32_t SlotOf(quad::Object o) {
  return std::uint32_t(o.Id());
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The number from 0 to kMaxStep that std::to_string writes as the digits from `at` up to a "_"
// (no leading zero); -1 when they are not that.
int NumberEndingAt(std::string_view name, std::size_t at) {
  std::size_t end = at;
  while (end < name.size() && IsDigit(name[end])) ++end;
  if (end == at || end == name.size() || name[end] != '_' || end - at > 2) return -1;
  if (end - at == 1) return name[at] - '0';
  if (name[at] == '0') return -1;
  const int number = (name[at] - '0') * 10 + (name[at + 1] - '0');
  return number <= BlockIndex::kMaxStep ? number : -1;
}

// Bit n, for n up to kMaxStep: the name contains std::to_string(n) + "_". Such a number is the
// last digit, or the last two, before a "_".
std::uint64_t NumbersIn(std::string_view name) {
  std::uint64_t numbers = 0;
  for (std::size_t end = 1; end < name.size(); ++end) {
    if (name[end] != '_' || !IsDigit(name[end - 1])) continue;
    numbers |= std::uint64_t{1} << (name[end - 1] - '0');
    if (end >= 2 && IsDigit(name[end - 2]) && name[end - 2] != '0') {
      const int two = (name[end - 2] - '0') * 10 + (name[end - 1] - '0');
      if (two <= BlockIndex::kMaxStep) numbers |= std::uint64_t{1} << two;
    }
  }
  return numbers;
}

// The keys code + step + "_" (step from 0 to kMaxStep, written as std::to_string writes it) that
// the name contains: bit `step` of the code's word. One pass over the name, in place of a search
// for each of the 256 keys.
std::array<std::uint64_t, 4> KeysIn(std::string_view name) {
  std::array<std::uint64_t, 4> keys{};
  for (std::size_t p = 0; p < name.size(); ++p) {
    const std::size_t c = kCodeLetters.find(name[p]);
    if (c == std::string_view::npos) continue;
    if (const int step = NumberEndingAt(name, p + 1); step >= 0) keys[c] |= std::uint64_t{1} << step;
  }
  return keys;
}

// Whether another of the names is this one's (a board has a hundred squares: built once a board).
bool SharesName(const std::vector<std::string>& names, std::size_t i) {
  for (std::size_t j = 0; j < names.size(); ++j)
    if (j != i && SameName(names[j], names[i])) return true;
  return false;
}

bool SameNames(const std::vector<std::string>& names, const std::vector<quad::Object>& blocks) {
  if (names.size() != blocks.size()) return false;
  for (std::size_t i = 0; i < names.size(); ++i)
    if (!SameName(names[i], blocks[i].Name())) return false;
  return true;
}

}  // namespace

const std::vector<quad::Object> BlockIndex::noRegistry_;
BlockIndex::Built BlockIndex::built_;
std::vector<std::uint32_t> BlockIndex::positionInSlot_;
std::vector<BlockIndex::Square> BlockIndex::squares_;
std::uint64_t BlockIndex::namesAt_ = 0;
std::uint64_t BlockIndex::builds_ = 0;
std::array<std::array<std::vector<BlockIndex::Entry>, kSteps>, 4> BlockIndex::matches_;

void BlockIndex::Clear() {
  Index& index = theIndex;
  ++builds_;
  index.built = false;
  built_ = {};
  for (auto& perCode : matches_)
    for (auto& list : perCode) list.clear();
  positionInSlot_.clear();
}

void BlockIndex::Build() {
  Clear();
  Index& index = theIndex;
  const auto& blocks = GameVariables::allBlocks;
  const auto& safe = GameVariables::safeBlocks;
  // A replay's board has the names of the last one: compared in place, worked out only when new.
  if (!SameNames(index.names, blocks) || safe != index.safeNames) {
    index.names.clear();
    for (const quad::Object& block : blocks) index.names.push_back(block.Name());
    index.safeNames = safe;
    squares_.clear();
    for (auto& perCode : index.positions)
      for (auto& found : perCode) found.clear();
    for (std::size_t i = 0; i < index.names.size(); ++i) {
      const std::string& name = index.names[i];
      Square square{&name, {}, GameVariables::IsSafeBlock(name), SharesName(index.names, i), NumbersIn(name)};
      for (int c = 0; c < 4; ++c) square.steps[c] = StepNumberIn(name, kCodes[c]);
      squares_.push_back(square);
      const auto keys = KeysIn(name);
      for (int c = 0; c < 4; ++c)
        for (int step = 0; step < kSteps; ++step)
          if ((keys[std::size_t(c)] >> step) & 1) index.positions[c][step].push_back(i);
    }
    std::array<std::uint64_t, 4> safeKeys{};
    for (const std::string& name : safe) {
      const auto keys = KeysIn(name);
      for (int c = 0; c < 4; ++c) safeKeys[std::size_t(c)] |= keys[std::size_t(c)];
    }
    for (int c = 0; c < 4; ++c)
      for (int step = 0; step < kSteps; ++step)
        index.safeKey[c][step] = (safeKeys[std::size_t(c)] >> step) & 1;
  }
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const std::uint32_t slot = SlotOf(blocks[i]);
    if (slot >= positionInSlot_.size()) positionInSlot_.resize(slot + 1, 0);
    // A square registered twice is found at its first place, as a scan finds it.
    if (positionInSlot_[slot] == 0) positionInSlot_[slot] = std::uint32_t(i + 1);
  }
  for (int c = 0; c < 4; ++c)
    for (int step = 0; step < kSteps; ++step)
      for (std::size_t i : index.positions[c][step]) {
        const int at = int(positionInSlot_[SlotOf(blocks[i])]) - 1;
        matches_[c][step].push_back({blocks[i], squares_[i].safe, at});
      }
  if (!blocks.empty())  // an index of no square answers nothing
    built_ = {.registry = &blocks,
              .count = blocks.size(),
              .firstId = blocks.front().Id(),
              .lastId = blocks.back().Id()};
  namesAt_ = quad::NameChanges();
  index.built = true;
}

bool BlockIndex::SafeKeyAt(int code, int step) {
  return theIndex.safeKey[code][step];
}

bool BlockIndex::SafeKey(const std::string& teamCode, int step, bool& known) {
  const int c = CodeIndex(teamCode);
  known = c >= 0 && step >= 0 && step <= kMaxStep && theIndex.built;
  return known && theIndex.safeKey[c][step];
}

bool BlockIndex::NamesAsIndexed() {
  return IsCurrent() && namesAt_ == quad::NameChanges();
}

const BlockIndex::Square* BlockIndex::Find(quad::Object block) {
  int at;
  return Locate(block, at);
}

const BlockIndex::Square* BlockIndex::Locate(quad::Object block, int& at) {
  if (!IsCurrent()) {
    at = -1;
    return nullptr;
  }
  return LocateCurrent(block, at, quad::NameChanges());
}

const BlockIndex::Square* BlockIndex::IfNamedAsIndexed(const Square& square, quad::Object block) {
  return SameName(*square.name, block.Name()) ? &square : nullptr;  // renamed since: not indexed
}

}  // namespace ludo
