// One audio source of a scene object, by its place on the object. Sources live in their object's
// list, so the game keeps the object and the place, never a reference; a gone object yields none.
#pragma once

#include <cstddef>

#include "platform/Object.h"

namespace ludo {

struct AudioSourceRef {
  quad::Object object;
  std::size_t index = 0;

  quad::AudioSource* Get() const {
    if (!object) return nullptr;
    std::vector<quad::AudioSource>& sources = object.AudioSources();
    return index < sources.size() ? &sources[index] : nullptr;
  }
  explicit operator bool() const { return Get() != nullptr; }

  void PlayOneShot(const std::string& clip) const {
    if (quad::AudioSource* s = Get()) s->PlayOneShot(clip);
  }
  void Stop() const {
    if (quad::AudioSource* s = Get()) s->Stop();
  }
};

}  // namespace ludo
