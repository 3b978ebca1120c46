// The remote settings' source: a small "key = value" file at the address of the setting
// "remoteSettingsLink", fetched once at start without holding up a frame and kept in the data
// folder, so that a run without the network still knows the last values.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace quad::engine {

constexpr std::size_t kMaxRemoteSettingsBytes = 4 * 1024;
constexpr const char* kRemoteSettingsFile = "remote_settings.conf";

// The well-formed lines of a remote settings text; nothing at all when it is over the cap or has
// a NUL byte. Keys are free: the server may publish any.
std::map<std::string, std::string> ParseRemoteSettings(std::string_view text);

// Puts the cached file's values into the running engine's remote settings, then fetches the
// address once in the background: a good reply replaces the values and the cached file, a failed
// one changes nothing. Does nothing without an address.
void StartRemoteSettings(const std::string& address, const std::string& dataFolder);

}  // namespace quad::engine
