#include "content/SoundClips.h"

#include <array>
#include <memory>
#include <mutex>

#include "content/SoundSynth.h"
#include "platform/Engine.h"

namespace ludo::content {
namespace {

struct Maker {
  const char* name;
  quad::ClipData (*make)();
};
constexpr std::array<Maker, 9> kMakers = {{
    {"DiceClick_v1", sounds::DiceRattle},
    {"playbutton", sounds::PlayPop},
    {"playerHomeReach", sounds::HomeChime},
    {"sfx_player_walk", sounds::Step},
    {"cut", sounds::Capture},
    {"opening", sounds::LeaveYard},
    {"click_v1", sounds::Click},
    {"victorySound", sounds::Fanfare},
    {kMusicClip, sounds::MusicLoop},
}};

// Each clip is made once per process, by whoever needs it first: the worker or a player, who
// then waits for the worker to finish it.
struct Slot {
  std::once_flag once;
  std::shared_ptr<const quad::ClipData> clip;
};

std::array<Slot, kMakers.size()>& Slots() {
  static std::array<Slot, kMakers.size()> slots;
  return slots;
}

const std::shared_ptr<const quad::ClipData>& Made(std::size_t i) {
  Slot& slot = Slots()[i];
  std::call_once(slot.once, [&] { slot.clip = std::make_shared<const quad::ClipData>(kMakers[i].make()); });
  return slot.clip;
}

}  // namespace

const std::vector<std::pair<std::string, quad::ClipData>>& GameClips() {
  static const std::vector<std::pair<std::string, quad::ClipData>> clips = [] {
    std::vector<std::pair<std::string, quad::ClipData>> all;
    for (std::size_t i = 0; i < kMakers.size(); ++i) all.emplace_back(kMakers[i].name, *Made(i));
    return all;
  }();
  return clips;
}

std::jthread MakeGameSoundsAhead() {
  Slots();  // made here, before the worker shares them
  return std::jthread([] {
    Made(kMakers.size() - 1);  // the tune first: the first screen starts it
    for (std::size_t i = 0; i + 1 < kMakers.size(); ++i) Made(i);
  });
}

void RegisterGameSoundsUnheard() {
  if (!quad::HasClip(kMusicClip)) {
    static const auto silence = std::make_shared<const quad::ClipData>(
        quad::ClipData{synth::kRate, std::vector<std::int16_t>(std::size_t(sounds::MusicSamples()), 0)});
    quad::RegisterClipMaker(kMusicClip, [] { return silence; });
  }
  RegisterGameSounds();
}

void MakeGameEffects() {
  for (std::size_t i = 0; i + 1 < kMakers.size(); ++i) Made(i);  // all but the tune, the last
}

void RegisterGameSounds() {
  for (std::size_t i = 0; i < kMakers.size(); ++i)
    if (!quad::HasClip(kMakers[i].name)) quad::RegisterClipMaker(kMakers[i].name, [i] { return Made(i); });
}

}  // namespace ludo::content
