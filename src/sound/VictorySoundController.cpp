/*
 * Plays the fanfare and brings the music back, keeping the music's source in music_ for OnDestroy.
 */
#include "sound/VictorySoundController.h"

#include "platform/Engine.h"
#include "sound/AudioFadeController.h"
#include "sound/SoundSettings.h"

namespace ludo {

void VictorySoundController::StopAudio() {
  audioSource.Stop();
}

void VictorySoundController::Start() {
  music_ = {quad::Find("MusicGameObject"), 0};
  music_.Stop();
  victoryClip = LoadClip("victorySound");
  audioSource = {GameObject(), 0};
  if (EffectsTurnedOn()) audioSource.PlayOneShot(victoryClip);
  StartRoutine(AudioFadeController::FadeIn(music_, 1));
}

void VictorySoundController::OnDestroy() {
  // A finished fade has reached exactly 1 and is left alone; a music object already gone yields
  // null.
  if (quad::AudioSource* music = music_.Get(); music && music->volume < 1) music->SetVolume(1);
}

}  // namespace ludo
