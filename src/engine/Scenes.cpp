// The scene list and scene loads. A load replaces every object that is not kept across scenes,
// builds the new scene, removes second copies of kept components, tells the listeners, and then
// wakes the new components in creation order.
#include <typeindex>
#include <typeinfo>

#include "engine/EngineImpl.h"

namespace quad::engine {

bool Engine::Impl::IsKept(const ObjectRecord* r) const {
  for (; r; r = r->parent)
    for (const auto& c : r->components)
      if (c->KeptAcrossScenes()) return true;
  return false;
}

void Engine::Impl::LoadSceneNow(int index) {
  const std::string previous = activeScene >= 0 ? scenes[std::size_t(activeScene)].name : std::string();

  // A press made on the old scene never becomes a click on the new one, and the new scene takes
  // no presses before it has been drawn started.
  pressed = 0;
  pressedLook = 0;
  sceneStarted = false;
  guardUntil.reset();

  // 1. The old scene goes, except kept objects (with their children).
  std::vector<std::uint64_t> kept;
  for (ObjectRecord* r : order) {
    if (!r || r->pendingDestroy) continue;
    if (IsKept(r)) {
      kept.push_back(r->id);
      continue;
    }
    // A kept child of a doomed parent leaves the parent and stays.
    bool keptBelow = false;
    for (ObjectRecord* c : r->children) keptBelow = keptBelow || IsKept(c);
    if (keptBelow)
      for (ObjectRecord* c : std::vector<ObjectRecord*>(r->children))
        if (IsKept(c)) Object::FromId(c->id).SetParent(Object{});
    MarkDestroy(r);
  }
  RunDestruction();

  // 2. The new scene's objects; none wakes up before all exist.
  activeScene = index;
  const std::uint64_t firstNew = nextSequence;
  SceneBuilder build = scenes[std::size_t(index)].build;
  ++deferAwake;
  if (build) build();
  --deferAwake;

  // 3. A kept component that already lives on makes its new copy remove itself at once.
  for (ObjectRecord* r : order) {
    if (!r || r->sequence < firstNew || r->pendingDestroy) continue;
    for (const auto& c : r->components) {
      if (!c->KeptAcrossScenes()) continue;
      const Component& mine = *c;
      const std::type_index type(typeid(mine));
      bool duplicate = false;
      for (std::uint64_t keptId : kept) {
        ObjectRecord* old = Resolve(keptId);
        if (!old) continue;
        for (const auto& oc : old->components) {
          const Component& theirs = *oc;
          if (std::type_index(typeid(theirs)) == type) duplicate = true;
        }
      }
      if (duplicate) {
        MarkDestroy(r);
        break;
      }
    }
  }
  if (anyPendingDestroy) RunDestruction();

  // 4. Listeners, then 5. Awake in creation order, then the sounds that play on start.
  const std::string now = scenes[std::size_t(index)].name;
  Event(event_line::Scene(now));
  auto handlers = sceneHandlers;
  for (auto& [id, handler] : handlers)
    if (handler) handler(previous, now);
  if (deferAwake == 0) FlushAwake();
  for (ObjectRecord* r : order)
    if (r && r->sequence >= firstNew && Live(r)) StartAudio(r);
}

}  // namespace quad::engine

namespace quad {

using engine::Cur;
using engine::Impl;

void SetSceneList(std::vector<SceneEntry> scenes) {
  if (Impl* I = Cur()) {
    const std::string active =
        I->activeScene >= 0 ? I->scenes[std::size_t(I->activeScene)].name : std::string();
    I->scenes = std::move(scenes);
    I->activeScene = -1;
    for (std::size_t i = 0; i < I->scenes.size(); ++i)
      if (I->scenes[i].name == active) I->activeScene = int(i);
  }
}

void LoadScene(std::string_view name) {
  Impl* I = Cur();
  if (!I) return;
  for (std::size_t i = 0; i < I->scenes.size(); ++i)
    if (I->scenes[i].name == name) {
      I->pendingScene = int(i);
      return;
    }
  I->Report("LoadScene: no scene named '" + std::string(name) + "'");
}

void LoadScene(int buildIndex) {
  Impl* I = Cur();
  if (!I) return;
  if (buildIndex < 0 || std::size_t(buildIndex) >= I->scenes.size()) {
    I->Report("LoadScene: no scene at build index " + std::to_string(buildIndex));
    return;
  }
  I->pendingScene = buildIndex;
}

std::string ActiveSceneName() {
  Impl* I = Cur();
  return I && I->activeScene >= 0 ? I->scenes[std::size_t(I->activeScene)].name : std::string();
}

int ActiveSceneIndex() {
  Impl* I = Cur();
  return I ? I->activeScene : -1;
}

int OnActiveSceneChanged(SceneChangedHandler handler) {
  Impl* I = Cur();
  if (!I) return 0;
  const int id = I->nextHandlerId++;
  I->sceneHandlers.emplace_back(id, std::move(handler));
  return id;
}

void RemoveSceneChangedHandler(int id) {
  if (Impl* I = Cur()) std::erase_if(I->sceneHandlers, [id](const auto& h) { return h.first == id; });
}

}  // namespace quad
