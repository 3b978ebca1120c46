// What the platform's opener may be given. Only web pages (https, http), mail (mailto) and store
// pages (market) are opened; everything else is refused, so an address from a setting or the
// network can never start a program, open a local file or slip an option to the opener.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quad::engine {

// The address to hand to the desktop's opener, or none with the reason in `why`:
// - "https://HOST..." and "http://HOST..." and "mailto:..." as they are, the scheme in lower
//   case, spaces and other bytes that may not stand in an address percent-encoded;
// - "market://details?id=ID" as the desktop store's "appstream://ID" (ID: letters, digits, '.',
//   '_', '-');
// - anything else refused: other schemes, a path, an empty address, control characters.
std::optional<std::string> OpenerAddress(std::string_view address, std::string* why = nullptr);

// The same, saying a refusal in one log line ("open: refused ...").
std::optional<std::string> CheckedOpenerAddress(std::string_view address);

}  // namespace quad::engine
