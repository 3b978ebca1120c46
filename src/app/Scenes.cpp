#include "app/Scenes.h"

#include "content/TestScene.h"
#include "platform/Engine.h"

namespace ludo::app {

namespace {
std::vector<quad::SceneEntry> SceneList() { return {content::TestSceneEntry()}; }
}  // namespace

void RegisterScenes() { quad::SetSceneList(SceneList()); }

std::vector<std::string> SceneNames() {
  std::vector<std::string> names;
  for (const auto& entry : SceneList()) names.push_back(entry.name);
  return names;
}

std::string DefaultSceneName() { return content::kTestSceneName; }

std::string CheckSceneName(const std::string& name) {
  std::string known;
  for (const auto& n : SceneNames()) {
    if (n == name) return {};
    known += (known.empty() ? "" : ", ") + n;
  }
  return "unknown scene '" + name + "' (scenes: " + known + ")";
}

}  // namespace ludo::app
