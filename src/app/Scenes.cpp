#include "app/Scenes.h"

#include "app/Options.h"
#include "content/Scenes.h"
#include "content/TestScene.h"
#include "platform/Engine.h"

namespace ludo::app {

namespace {
// The game's scenes keep their build indexes 0..3; the test scene comes after them.
std::vector<quad::SceneEntry> SceneList() {
  std::vector<quad::SceneEntry> scenes = content::GameSceneEntries();
  scenes.push_back(content::TestSceneEntry());
  return scenes;
}
}  // namespace

void RegisterScenes() {
  content::RegisterGameResources();
  quad::SetSceneList(SceneList());
}

std::vector<std::string> SceneNames() {
  std::vector<std::string> names;
  for (const auto& entry : content::GameSceneEntries()) names.push_back(entry.name);
  return names;
}

std::string DefaultSceneName() {
  return "HomeScreen";
}

std::string CheckSceneName(const std::string& name) {
  // The test scene is accepted for the tests that drive it, but not offered to players.
  if (name == content::kTestSceneName) return {};
  std::string known;
  for (const auto& n : SceneNames()) {
    if (n == name) return {};
    known += (known.empty() ? "" : ", ") + n;
  }
  return "unknown scene " + QuotedValue(name) + " (scenes: " + known + ")";
}

}  // namespace ludo::app
