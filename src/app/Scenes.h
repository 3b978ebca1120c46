// The scenes the app offers, in build order, and the one it starts with.
#pragma once

#include <string>
#include <vector>

namespace ludo::app {

// Sets the engine's scene list. Call once the engine exists.
void RegisterScenes();
std::vector<std::string> SceneNames();
std::string DefaultSceneName();
// An empty string when the name is a scene; else a message listing the scenes.
std::string CheckSceneName(const std::string& name);

}  // namespace ludo::app
