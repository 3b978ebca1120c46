#include "content/SoundClips.h"

#include "platform/Engine.h"

namespace ludo::content {

const std::vector<std::pair<std::string, quad::ClipData>>& GameClips() {
  static const std::vector<std::pair<std::string, quad::ClipData>> clips = {
      {"DiceClick_v1", sounds::DiceRattle()},
      {"playbutton", sounds::PlayPop()},
      {"playerHomeReach", sounds::HomeChime()},
      {"sfx_player_walk", sounds::Step()},
      {"cut", sounds::Capture()},
      {"opening", sounds::LeaveYard()},
      {"click_v1", sounds::Click()},
      {"victorySound", sounds::Fanfare()},
      {kMusicClip, sounds::MusicLoop()},
  };
  return clips;
}

void RegisterGameSounds() {
  for (const auto& [name, clip] : GameClips())
    if (!quad::HasClip(name)) quad::RegisterClip(name, clip);
}

}  // namespace ludo::content
