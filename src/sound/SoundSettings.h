// The effects setting "SfxPref" is read two ways. Effects and clicks play unless the player turned
// them off, so a fresh install is not silent; the victory fanfare plays only once the setting has
// been stored as on.
#pragma once

#include <cstdint>
#include <string>

#include "match/Names.h"
#include "platform/Engine.h"

namespace ludo {

// The stored effects setting, empty when there is none; every sound asks, so it is read again
// only once a preference changed.
inline const std::string& StoredEffects() {
  static std::uint64_t readAt = ~std::uint64_t{0};
  static std::string stored;
  if (const std::uint64_t now = quad::PrefChanges(); now != readAt) {
    stored = quad::GetPrefString("SfxPref");
    readAt = now;
  }
  return stored;
}

// The values compared are never empty: a missing key reads as empty, so one read tells both
// whether it is there and what it says.
inline bool EffectsTurnedOff() {
  return SameName(StoredEffects(), "Off");
}

inline bool EffectsTurnedOn() {
  return SameName(StoredEffects(), "On");
}

// A clip from the game's resources by name; empty (and a log line) when there is none.
inline std::string LoadClip(const std::string& name) {
  if (quad::HasClip(name)) return name;
  quad::Log("sound: no clip named '" + name + "' in the resources");
  return {};
}

}  // namespace ludo
