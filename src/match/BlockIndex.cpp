#include "match/BlockIndex.h"

#include <algorithm>
#include <array>

#include "match/GameVariables.h"

namespace ludo {
namespace {

constexpr const char* kCodes[4] = {"b", "y", "g", "r"};
constexpr int kSteps = BlockIndex::kMaxStep + 1;

struct Index {
  bool built = false;
  std::size_t blockCount = 0;
  std::uint64_t firstId = 0, lastId = 0;
  std::array<std::array<std::vector<BlockIndex::Entry>, kSteps>, 4> matches;
  std::array<std::array<bool, kSteps>, 4> safeKey{};
};

Index& TheIndex() {
  static Index index;
  return index;
}

}  // namespace

int BlockIndex::CodeIndex(const std::string& teamCode) {
  for (int i = 0; i < 4; ++i)
    if (teamCode == kCodes[i]) return i;
  return -1;
}

void BlockIndex::Clear() {
  Index& index = TheIndex();
  index.built = false;
  for (auto& perCode : index.matches)
    for (auto& list : perCode) list.clear();
}

void BlockIndex::Build() {
  Clear();
  Index& index = TheIndex();
  const auto& blocks = GameVariables::allBlocks;
  const auto& safe = GameVariables::safeBlocks;
  for (int c = 0; c < 4; ++c)
    for (int step = 0; step < kSteps; ++step) {
      const std::string key = kCodes[c] + std::to_string(step) + "_";
      for (const quad::Object& block : blocks)
        if (block.Name().find(key) != std::string::npos)
          index.matches[c][step].push_back({block, GameVariables::IsSafeBlock(block.Name())});
      index.safeKey[c][step] = std::any_of(safe.begin(), safe.end(), [&](const std::string& name) {
        return name.find(key) != std::string::npos;
      });
    }
  index.blockCount = blocks.size();
  index.firstId = blocks.empty() ? 0 : blocks.front().Id();
  index.lastId = blocks.empty() ? 0 : blocks.back().Id();
  index.built = true;
}

bool BlockIndex::Current() {
  const Index& index = TheIndex();
  const auto& blocks = GameVariables::allBlocks;
  return index.built && index.blockCount == blocks.size() && !blocks.empty() &&
         index.firstId == blocks.front().Id() && index.lastId == blocks.back().Id();
}

const std::vector<BlockIndex::Entry>* BlockIndex::Matches(const std::string& teamCode, int step) {
  const int c = CodeIndex(teamCode);
  if (c < 0 || step < 0 || step > kMaxStep || !Current()) return nullptr;
  return &TheIndex().matches[c][step];
}

bool BlockIndex::SafeKey(const std::string& teamCode, int step, bool& known) {
  const int c = CodeIndex(teamCode);
  known = c >= 0 && step >= 0 && step <= kMaxStep && TheIndex().built;
  return known && TheIndex().safeKey[c][step];
}

}  // namespace ludo
