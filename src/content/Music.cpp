#include "content/Music.h"

#include "content/SoundClips.h"
#include "sound/BackgroundMusic.h"
#include "sound/SFXController.h"
#include "sound/UISoundController.h"

namespace ludo::content {

quad::Object BuildMusicObject() {
  quad::Object music = quad::CreateObject("MusicGameObject");
  quad::AudioSource source;
  source.clip = kMusicClip;
  source.loop = true;
  source.playOnStart = true;
  // Full volume: the tune's clip is mixed quieter than the effects, and the victory screen's
  // fade-in ends at full volume.
  music.AddAudioSource(source);
  music.AddComponent<BackgroundMusic>();
  BuildUISoundObject();
  return music;
}

quad::Object BuildUISoundObject() {
  quad::Object ui = quad::CreateObject("UISoundController");
  ui.AddAudioSource({});
  ui.AddAudioSource({});
  ui.AddComponent<UISoundController>();
  return ui;
}

quad::Object BuildSFXObject() {
  quad::Object sfx = quad::CreateObject("SFXController");
  sfx.AddAudioSource({});
  sfx.AddAudioSource({});
  sfx.AddComponent<SFXController>();
  return sfx;
}

}  // namespace ludo::content
