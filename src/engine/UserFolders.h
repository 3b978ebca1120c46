// Where the game keeps the player's files, from the XDG variables or the home folder.
#pragma once

#include <string>

namespace quad::engine {

// An absolute path without "." or ".." parts or control characters, not the root itself, without
// trailing slashes; empty when the value is missing or not safe to read or write under.
std::string SafeAbsolutePath(const char* value);

// The game's folder of one XDG kind: $<xdgVariable>/quadrillo when that variable is a safe
// absolute path, else $HOME/<homeFallback>/quadrillo; empty when neither is.
std::string UserFolder(const char* xdgVariable, const char* homeFallback);

// $XDG_CONFIG_HOME/quadrillo, or ~/.config/quadrillo.
inline std::string UserConfigDirectory() {
  return UserFolder("XDG_CONFIG_HOME", ".config");
}

}  // namespace quad::engine
