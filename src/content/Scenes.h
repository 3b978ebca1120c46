// The game's scene list: "HomeScreen" 0, "GameSelection" 1, "GamePlay" 2, "VictoryScreen" 3.
#pragma once

#include <vector>

#include "platform/Engine.h"

namespace ludo::content {

// The four scenes in build-index order, for an app that adds scenes of its own after them.
std::vector<quad::SceneEntry> GameSceneEntries();
// Art and templates the scenes use; idempotent.
void RegisterGameResources();
// Both of the above: registers the resources and sets the scene list to the four scenes.
void RegisterGameScenes();

void BuildHomeScreenScene();
void BuildGameSelectionScene();
void BuildVictoryScreenScene();

}  // namespace ludo::content
