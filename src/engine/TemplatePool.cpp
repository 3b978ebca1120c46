// Recycled template instances: indicators and the like come and go many times a match, so an
// instance is kept inactive and handed out again, put back as it was built, instead of being
// destroyed and built anew.
#include <algorithm>
#include <type_traits>

#include "engine/EngineImpl.h"

namespace quad::engine {

namespace {

// The number of members an aggregate is built from, so that a member added to one whose restore
// below names its members one by one stops the build instead of going unrestored.
struct AnyMember {
  template <class T>
  operator T() const;
};
template <class T, class... Members>
constexpr std::size_t MemberCount() {
  if constexpr (requires { T{Members{}..., AnyMember{}}; })
    return MemberCount<T, Members..., AnyMember>();
  else
    return sizeof...(Members);
}

// An animator's members as they stand today (it has no padding to hide a new one in).
struct AnimatorMembers {
  std::shared_ptr<const AnimatorController> controller;
  AnimatorAccess::StateRef current, pending;
  double time;
  std::vector<int> integers;
};
static_assert(sizeof(Animator) == sizeof(AnimatorMembers), "put a new animator member back in Restore");
static_assert(MemberCount<Sprite>() == 5, "put a new sprite member back in Restore");

// Putting back what is usually unchanged: what is compared stays inline, copying (rare) does not,
// so that no call is set up for an instance left as it was.
template <class T>
[[gnu::noinline]] void Assign(T& to, const T& from) {
  to = from;
}

inline void Restore(std::string& to, const std::string& from) {
  if (!SameName(to, from)) Assign(to, from);
}

inline void Restore(Sprite& to, const Sprite& from) {
  Restore(to.image, from.image);
  to.size = from.size;
  to.tint = from.tint;
  to.order = from.order;
  to.enabled = from.enabled;
}

// With the same controller, member by member: no reference count or map node is touched.
inline void Restore(Animator& to, const Animator& from) {
  if (to.Controller() != from.Controller()) return Assign(to, from);
  AnimatorAccess::Current(to) = AnimatorAccess::Current(from);  // states point into the controller
  AnimatorAccess::Requested(to) = AnimatorAccess::Requested(from);
  AnimatorAccess::Time(to) = AnimatorAccess::Time(from);
  auto& integers = AnimatorAccess::Integers(to);
  if (integers != AnimatorAccess::Integers(from)) Assign(integers, AnimatorAccess::Integers(from));
}

template <class T>
inline void Restore(std::optional<T>& to, const std::optional<T>& from) {
  if constexpr (std::is_same_v<T, Sprite> || std::is_same_v<T, Animator>) {
    if (to && from) return Restore(*to, *from);
  }
  if (to || from) Assign(to, from);
}

// Everything about an object that play may change and a fresh instance has as built; one list
// for taking the snapshot and for putting it back.
template <class From, class To>
void CopyState(const From& from, To& to) {
  to.activeSelf = from.activeSelf;
  to.local = from.local;
  to.scale = from.scale;
  Restore(to.sprite, from.sprite);
  Restore(to.animator, from.animator);
  to.animRt = from.animRt;
  Restore(to.click, from.click);
  Restore(to.button, from.button);
  Restore(to.text, from.text);
  to.screenAnchor = from.screenAnchor;
  to.panel = from.panel;
}

void Snapshot(ObjectRecord* r, std::vector<BuiltObject>& out) {
  BuiltObject b;
  b.id = r->id;
  b.record = r;
  b.parent = out.empty() || !r->parent ? 0 : r->parent->id;
  b.children = r->children.size();
  b.name = r->name;
  b.tag = r->tag;
  CopyState(*r, b);
  out.push_back(std::move(b));
  for (ObjectRecord* c : r->children) Snapshot(c, out);
}

// Only plain objects are kept: a component's own state could not be put back.
bool Plain(const ObjectRecord* r) {
  return r->components.empty() && r->audio.empty();
}
bool Poolable(const ObjectRecord* r) {
  if (!Plain(r)) return false;
  for (const ObjectRecord* c : r->children)
    if (!Poolable(c)) return false;
  return true;
}

// An object its builder destroyed was marked before the instance had anything to note it on:
// its record would be written as one of the instance's once another object takes it.
bool NoneDoomed(const ObjectRecord* r) {
  if (r->pendingDestroy) return false;
  for (const ObjectRecord* c : r->children)
    if (!NoneDoomed(c)) return false;
  return true;
}

}  // namespace

// Every object of the tree still there, in its place, plain, with nothing added: then the tree is
// exactly the objects built.
bool Engine::Impl::Intact(const AsBuilt& built, const ObjectRecord* root) const {
  for (const BuiltObject& b : built.objects) {
    const ObjectRecord* r = Resolve(b.id);
    if (!r || r->pendingDestroy || !Plain(r) || r->children.size() != b.children) return false;
    if (b.parent == 0 ? r != root || r->parent : !r->parent || r->parent->id != b.parent) return false;
  }
  return true;
}

void Engine::Impl::RememberAsBuilt(ObjectRecord* root, std::vector<std::uint64_t>& pool) {
  if (root->parent || !Poolable(root) || !NoneDoomed(root)) return;
  auto built = std::make_unique<AsBuilt>();
  built->pool = &pool;
  Snapshot(root, built->objects);
  built->namesAt = renames;
  built->tagsAt = retags;
  root->asBuilt = std::move(built);
}

void Engine::Impl::Recycle(ObjectRecord* root) {
  // Not reshaped since it was last as built, it is as plain as it was built.
  if (!root->asBuilt || root->pendingDestroy || (root->asBuilt->reshaped && !Poolable(root))) {
    MarkDestroy(root);
    return;
  }
  root->activeSelf = false;
  steppingStale = true;  // its animators are no longer live
  // No routine to drop: a poolable tree has no components to own one.
  if (root->asBuilt->pooled) return;
  root->asBuilt->pooled = true;
  // In front of the first live one older than it, so the oldest waits at the back. (One that went
  // with its scene may stand anywhere: it is dropped when it comes to be taken.)
  std::vector<std::uint64_t>& pool = *root->asBuilt->pool;
  const auto older = std::find_if(pool.begin(), pool.end(), [&](std::uint64_t id) {
    const ObjectRecord* r = Resolve(id);
    return r && r->sequence < root->sequence;
  });
  pool.insert(older, root->id);
}

ObjectRecord* Engine::Impl::TakeFromPool(std::vector<std::uint64_t>& pool) {
  while (!pool.empty()) {
    // The oldest first, so the instances handed out keep their creation order among themselves.
    ObjectRecord* root = Resolve(pool.back());
    pool.pop_back();
    if (!root || root->pendingDestroy || !root->asBuilt) continue;  // went with its scene
    AsBuilt& built = *root->asBuilt;
    built.pooled = false;
    // Only what was reshaped since it was last as built is checked whole: the engine notes every
    // object that goes, moves or gains a child, a component or a sound.
    if (built.reshaped && !Intact(built, root)) {
      MarkDestroy(root);
      continue;
    }
    built.reshaped = false;
    // Names and tags are compared only when some object was renamed or retagged since they were
    // last as built.
    const bool renamed = built.namesAt != renames;
    const bool retagged = built.tagsAt != retags;
    // Every object of an intact instance is live, so each is still the record it was built as.
    for (const BuiltObject& b : built.objects) {
      ObjectRecord* r = b.record;
      if (renamed && !SameName(r->name, b.name)) Rename(r, b.name);
      if (retagged && !SameName(r->tag, b.tag)) Retag(r, b.tag);
      // Its areas may come within reach again, or one added after it was built may go.
      if (r->inClickList) clickReachableStale = true;
      CopyState(b, *r);
      // Already in the per-frame lists it needs: nothing to join (objects leave them only when
      // destroyed, and a plain one needs no other list).
      if ((r->animator && !r->inAnimatorList) || (r->click && !r->inClickList)) Join(r);
    }
    built.namesAt = renames;
    built.tagsAt = retags;
    steppingStale = true;  // its animators are live and as built again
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
