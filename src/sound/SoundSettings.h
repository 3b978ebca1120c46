// The effects setting "SfxPref" is read two ways. Effects and clicks play unless the player turned
// them off, so a fresh install is not silent; the victory fanfare plays only once the setting has
// been stored as on.
#pragma once

#include <cstdint>
#include <string>

#include "match/Names.h"
#include "platform/Engine.h"

namespace ludo {

// The stored effects setting as the sounds see it. Every sound asks (the match's effects many
// times a turn), so it is read again only once a preference changed. The values compared are
// never empty: a missing key reads as empty, so one read tells both whether it is there and what
// it says.
struct EffectsSetting {
  std::uint64_t readAt = ~std::uint64_t{0};
  bool off = false;  // stored as "Off"
  bool on = false;   // stored as "On"
};
inline EffectsSetting effectsSetting;  // a plain object, no guarded local

[[gnu::noinline]] inline void ReadEffects(std::uint64_t now) {
  const std::string stored = quad::GetPrefString("SfxPref");
  effectsSetting = {.readAt = now, .off = SameName(stored, "Off"), .on = SameName(stored, "On")};
}

inline const EffectsSetting& StoredEffects() {
  if (const std::uint64_t now = quad::PrefChanges(); now != effectsSetting.readAt) [[unlikely]]
    ReadEffects(now);
  return effectsSetting;
}

inline bool EffectsTurnedOff() {
  return StoredEffects().off;
}

inline bool EffectsTurnedOn() {
  return StoredEffects().on;
}

// A clip from the game's resources by name; empty (and a log line) when there is none.
inline std::string LoadClip(const std::string& name) {
  if (quad::HasClip(name)) return name;
  quad::Log("sound: no clip named '" + name + "' in the resources");
  return {};
}

}  // namespace ludo
