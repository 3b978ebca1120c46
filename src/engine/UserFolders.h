// Where the game keeps the player's files, from the XDG variables or the home folder.
#pragma once

#include <string>

namespace quad::engine {

// An absolute path without "." or ".." parts or control characters, not the root itself, without
// trailing slashes; empty when the value is missing or not safe to read or write under.
std::string SafeAbsolutePath(const char* value);

// $XDG_CONFIG_HOME/quadrillo when XDG_CONFIG_HOME is a safe absolute path, else
// $HOME/.config/quadrillo; empty when neither is.
std::string UserConfigDirectory();

}  // namespace quad::engine
