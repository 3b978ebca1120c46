// The scenes the app offers, in build order, and the one it starts with.
#pragma once

#include <string>
#include <vector>

namespace ludo::app {

// Sets the engine's scene list. Call once the engine exists.
void RegisterScenes();
// The scenes offered to players (the test scene is registered too, but not listed).
std::vector<std::string> SceneNames();
std::string DefaultSceneName();
// An empty string when the name is a scene (the test scene included); else a message listing
// the players' scenes.
std::string CheckSceneName(const std::string& name);

}  // namespace ludo::app
