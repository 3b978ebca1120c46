#include "content/Music.h"

namespace ludo::content {

quad::Object BuildMusicObject() {
  quad::Object music = quad::CreateObject("MusicGameObject");
  quad::AudioSource source;
  source.loop = true;
  music.AddAudioSource(source);
  return music;
}

}  // namespace ludo::content
