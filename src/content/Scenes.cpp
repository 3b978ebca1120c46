/*
 * Ties scene names to their build functions and registers art, templates and sounds before the
 * scene list is set.
 */
#include "content/Scenes.h"

#include "content/Art.h"
#include "content/GamePlayScene.h"
#include "content/SoundClips.h"

namespace ludo::content {

std::vector<quad::SceneEntry> GameSceneEntries() {
  // Holds the functions uncalled, so listing the scenes builds nothing.
  return {{"HomeScreen", BuildHomeScreenScene},
          {"GameSelection", BuildGameSelectionScene},
          {"GamePlay", BuildGamePlayScene},
          {"VictoryScreen", BuildVictoryScreenScene}};
}

void RegisterGameResources() {
  RegisterMatchArt();
  RegisterIndicatorTemplate();
  RegisterGameSounds();
}

void RegisterGameScenes() {
  RegisterGameResources();
  quad::SetSceneList(GameSceneEntries());
}

}  // namespace ludo::content
