// Recycled template instances: indicators and the like come and go many times a match, so an
// instance is kept inactive and handed out again, put back as it was built, instead of being
// destroyed and built anew.
#include <algorithm>

#include "engine/EngineImpl.h"

namespace quad::engine {

namespace {

void Snapshot(const ObjectRecord* r, std::vector<BuiltObject>& out) {
  BuiltObject b;
  b.id = r->id;
  b.parent = out.empty() || !r->parent ? 0 : r->parent->id;
  b.children = r->children.size();
  b.name = r->name;
  b.tag = r->tag;
  b.activeSelf = r->activeSelf;
  b.local = r->local;
  b.scale = r->scale;
  b.sprite = r->sprite;
  b.animator = r->animator;
  b.animRt = r->animRt;
  b.click = r->click;
  b.button = r->button;
  b.text = r->text;
  b.screenAnchor = r->screenAnchor;
  b.panel = r->panel;
  out.push_back(std::move(b));
  for (const ObjectRecord* c : r->children) Snapshot(c, out);
}

// Only plain trees are kept: a component's own state could not be put back.
bool Poolable(const ObjectRecord* r) {
  if (!r->components.empty() || !r->audio.empty()) return false;
  return std::all_of(r->children.begin(), r->children.end(), Poolable);
}

}  // namespace

void Engine::Impl::RememberAsBuilt(ObjectRecord* root, std::string_view templateName) {
  if (root->parent || !Poolable(root)) return;
  auto built = std::make_unique<AsBuilt>();
  built->templateName = std::string(templateName);
  Snapshot(root, built->objects);
  root->asBuilt = std::move(built);
}

void Engine::Impl::Recycle(ObjectRecord* root) {
  if (!root->asBuilt || root->pendingDestroy || !Poolable(root)) {
    MarkDestroy(root);
    return;
  }
  root->activeSelf = false;
  DropRoutinesOf(root);
  if (root->asBuilt->pooled) return;
  root->asBuilt->pooled = true;
  templatePools[root->asBuilt->templateName].push_back(root->id);
}

ObjectRecord* Engine::Impl::TakeFromPool(std::string_view templateName) {
  auto it = templatePools.find(templateName);
  if (it == templatePools.end()) return nullptr;
  std::vector<std::uint64_t>& pool = it->second;
  while (!pool.empty()) {
    // The oldest first, so the instances handed out keep their creation order among themselves.
    auto oldest = std::min_element(pool.begin(), pool.end(), [this](std::uint64_t a, std::uint64_t b) {
      const ObjectRecord* ra = Resolve(a);
      const ObjectRecord* rb = Resolve(b);
      return (ra ? ra->sequence : 0) < (rb ? rb->sequence : 0);
    });
    ObjectRecord* root = Resolve(*oldest);
    pool.erase(oldest);
    if (!root || root->pendingDestroy || !root->asBuilt) continue;  // went with its scene
    root->asBuilt->pooled = false;
    // Every object of the tree must still be there, in its place, with nothing added.
    const AsBuilt& built = *root->asBuilt;
    bool intact = Poolable(root);
    for (const BuiltObject& b : built.objects) {
      const ObjectRecord* r = Resolve(b.id);
      intact = intact && r && !r->pendingDestroy && r->children.size() == b.children &&
               (b.parent == 0 ? r == root && !r->parent : r->parent && r->parent->id == b.parent);
    }
    if (!intact) {
      MarkDestroy(root);
      continue;
    }
    for (const BuiltObject& b : built.objects) {
      ObjectRecord* r = Resolve(b.id);
      Rename(r, b.name);
      Retag(r, b.tag);
      r->activeSelf = b.activeSelf;
      r->local = b.local;
      r->scale = b.scale;
      r->sprite = b.sprite;
      r->animator = b.animator;
      r->animRt = b.animRt;
      r->click = b.click;
      r->button = b.button;
      r->text = b.text;
      r->screenAnchor = b.screenAnchor;
      r->panel = b.panel;
      if (r->animator || r->click) Join(r);
    }
    return root;
  }
  return nullptr;
}

}  // namespace quad::engine

namespace quad {

void Recycle(Object instance) {
  auto* I = engine::Cur();
  if (!I) return;
  if (engine::ObjectRecord* r = I->Resolve(instance.Id())) I->Recycle(r);
}

}  // namespace quad
