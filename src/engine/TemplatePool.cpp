// Recycled template instances: indicators and the like come and go many times a match, so an
// instance is kept inactive and handed out again, put back as it was built, instead of being
// destroyed and built anew.
#include <algorithm>

#include "engine/EngineImpl.h"

namespace quad::engine {

namespace {

// Everything about an object that play may change and a fresh instance has as built; one list
// for taking the snapshot and for putting it back.
template <class From, class To>
void CopyState(const From& from, To& to) {
  to.activeSelf = from.activeSelf;
  to.local = from.local;
  to.scale = from.scale;
  to.sprite = from.sprite;
  to.animator = from.animator;
  to.animRt = from.animRt;
  to.click = from.click;
  to.button = from.button;
  to.text = from.text;
  to.screenAnchor = from.screenAnchor;
  to.panel = from.panel;
}

void Snapshot(const ObjectRecord* r, std::vector<BuiltObject>& out) {
  BuiltObject b;
  b.id = r->id;
  b.parent = out.empty() || !r->parent ? 0 : r->parent->id;
  b.children = r->children.size();
  b.name = r->name;
  b.tag = r->tag;
  CopyState(*r, b);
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
  ++activityChanges;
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
    // Each waiting instance is looked up once (a gone one counts as the oldest, and is dropped).
    auto oldest = pool.begin();
    ObjectRecord* root = Resolve(*oldest);
    for (auto at = pool.begin() + 1; root && at != pool.end(); ++at) {
      ObjectRecord* r = Resolve(*at);
      if (!r || r->sequence < root->sequence) {
        oldest = at;
        root = r;
      }
    }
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
      if (r->name != b.name) Rename(r, b.name);
      if (r->tag != b.tag) Retag(r, b.tag);
      CopyState(b, *r);
      if (r->animator || r->click) Join(r);
    }
    ++activityChanges;
    steppingStale = true;  // its animators are as built again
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
