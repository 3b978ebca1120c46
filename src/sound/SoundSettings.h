// The effects setting "SfxPref" is read two ways. Effects and clicks play unless the player turned
// them off, so a fresh install is not silent; the victory fanfare plays only once the setting has
// been stored as on.
#pragma once

#include <string>

#include "match/Names.h"
#include "platform/Engine.h"

namespace ludo {

// The stored value exists and equals `value`, which is never empty: a missing key reads as the
// empty fallback, so one read tells both.
inline bool StoredAs(const char* key, const char* value) {
  return SameName(quad::GetPrefString(key), value);
}

inline bool EffectsTurnedOff() {
  return StoredAs("SfxPref", "Off");
}

inline bool EffectsTurnedOn() {
  return StoredAs("SfxPref", "On");
}

// A clip from the game's resources by name; empty (and a log line) when there is none.
inline std::string LoadClip(const std::string& name) {
  if (quad::HasClip(name)) return name;
  quad::Log("sound: no clip named '" + name + "' in the resources");
  return {};
}

}  // namespace ludo
