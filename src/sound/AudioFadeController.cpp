/*
 * Steps a source's volume frame by frame, fetching the pointer anew after each wait because the
 * object may be gone by then.
 */
#include "sound/AudioFadeController.h"

#include "platform/Engine.h"

namespace ludo {

namespace {
float FrameSeconds() {
  return float(quad::DeltaTime());
}
}  // namespace

quad::Routine AudioFadeController::FadeIn(AudioSourceRef source, float FadeTime) {
  quad::AudioSource* s = source.Get();
  if (!s) co_return;
  s->SetVolume(0);
  s->Play();
  while ((s = source.Get()) && s->volume < 1) {
    s->SetVolume(s->volume + 0.2f * FrameSeconds() / FadeTime);
    co_await quad::NextFrame();
  }
  if (s) s->SetVolume(1);
}

quad::Routine AudioFadeController::FadeOut(AudioSourceRef source, float FadeTime) {
  quad::AudioSource* s = source.Get();
  if (!s) co_return;
  const float startVolume = s->volume;
  while ((s = source.Get()) && s->volume > 0) {
    // The step is a share of the starting volume: from 0.5 with FadeTime 2, a 0.02 second frame
    // takes off 0.005.
    s->SetVolume(s->volume - startVolume * FrameSeconds() / FadeTime);
    co_await quad::NextFrame();
  }
  if (!s) co_return;
  s->Stop();
  s->SetVolume(startVolume);
}

}  // namespace ludo
