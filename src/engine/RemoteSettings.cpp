/*
 * Brings remote settings into the engine in two stages: the cached text at once, then a fetched
 * one when it arrives. StartRemoteSettings does the first and starts a routine on an object of its
 * own for the second; both go through ParseRemoteSettings and Apply, so cached and fetched text
 * obey the same rules.
 */
#include "engine/RemoteSettings.h"

#include "engine/EngineExtras.h"
#include "engine/Settings.h"
#include "platform/Engine.h"
#include "platform/Files.h"

namespace quad::engine {
namespace {

std::string CachePath(const std::string& folder) {
  return folder.empty() ? std::string() : folder + "/" + kRemoteSettingsFile;
}

// Clearing first makes the new set replace the old one: a key the new text no longer has
// disappears instead of keeping its earlier value.
void Apply(const std::map<std::string, std::string>& values) {
  ClearRemoteSettings();
  for (const auto& [key, value] : values) SetRemoteSetting(key, value);
}

// Kept across scenes so that a scene change does not end the fetch.
class RemoteSettingsFetch : public Component {
 public:
  bool KeptAcrossScenes() const override { return true; }

  // The strings are taken by value because the routine outlives the call that starts it.
  Routine Fetch(std::string address, std::string cache) {
    WebRequest request{.url = address,
                       .connectTimeoutSeconds = 10,
                       .totalTimeoutSeconds = 20,
                       .maxBytes = kMaxRemoteSettingsBytes};
    WebResponse response = co_await quad::Fetch(request);
    std::map<std::string, std::string> values;
    // Any other status leaves the map empty, so it ends like a reply without settings: values and
    // cache stay untouched.
    if (response.ok && response.status == 200) values = ParseRemoteSettings(response.body);
    if (values.empty()) {
      Log("remote settings: none fetched (" +
          (response.ok ? std::string("no setting in the reply") : response.error) +
          "); the last known values stand");
    } else {
      Apply(values);
      if (!cache.empty()) WriteFileAtomically(cache, response.body);
    }
    Destroy(GameObject());
  }
};

}  // namespace

std::map<std::string, std::string> ParseRemoteSettings(std::string_view text) {
  std::map<std::string, std::string> values;
  if (text.size() > kMaxRemoteSettingsBytes || text.find('\0') != std::string_view::npos) return values;
  // A malformed line is skipped alone, and when a key is repeated its last well-formed line wins.
  for (const SettingsLine& line : ParseSettingsText(text))
    if (line.problem.empty()) values[line.key] = line.value;
  return values;
}

void StartRemoteSettings(const std::string& address, const std::string& dataFolder) {
  const std::string cache = CachePath(dataFolder);
  // This comes before the address check, so cached values apply even when there is no address to
  // fetch.
  if (!cache.empty())
    if (std::optional<std::string> text = ReadFileBytes(cache, kMaxRemoteSettingsBytes))
      Apply(ParseRemoteSettings(*text));
  if (address.empty()) return;
  Object holder = CreateObject("RemoteSettingsFetch");
  auto& fetch = holder.AddComponent<RemoteSettingsFetch>();
  fetch.StartRoutine(fetch.Fetch(address, cache));
}

}  // namespace quad::engine
