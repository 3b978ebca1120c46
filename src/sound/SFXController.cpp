#include "sound/SFXController.h"

#include "sound/SoundSettings.h"

namespace ludo {

void SFXController::Start() {
  diceClip = LoadClip("DiceClick_v1");
  buttonClip = LoadClip("playbutton");
  victoryClip = LoadClip("playerHomeReach");
  playerWalk = LoadClip("sfx_player_walk");
  playerKilled = LoadClip("cut");
  playerComeFromHome = LoadClip("opening");
  audioSource = {GameObject(), 0};
  victorySource = {GameObject(), 1};
}

void SFXController::OnDestroy() {
  if (audioSource.object != GameObject()) return;  // a later match scene has taken over
  audioSource = {};
  victorySource = {};
}

void SFXController::Play(std::string_view source) {
  audioSource.Stop();  // whatever the name: even an unknown one silences the last effect
  if (source == "Walk")
    audioSource.PlayOneShot(playerWalk);
  else if (source == "kill")
    audioSource.PlayOneShot(playerKilled);
  else if (source == "dice")
    audioSource.PlayOneShot(diceClip);
  else if (source == "ComeFromHome")
    audioSource.PlayOneShot(playerComeFromHome);
  else if (source == "victory")
    victorySource.PlayOneShot(victoryClip);
}

}  // namespace ludo
