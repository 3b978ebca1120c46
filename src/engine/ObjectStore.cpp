// The slot table of scene objects: creation, deferred destruction and release.
//
// An id packs the slot (low 32 bits) and the slot's generation (high 32 bits). Releasing an
// object bumps its slot's generation, so every handle to it tests as none from then on; a slot
// whose generation would wrap is retired, so an id is never handed out twice.
#include <algorithm>
#include <limits>
#include <memory>

#include "engine/EngineImpl.h"
#include "platform/ObjectPlans.h"

namespace quad::engine {

namespace {
// A record in a free slot, the newest in creation order, under its parent: named by the caller.
ObjectRecord* NewRecord(Impl& I, ObjectRecord* parent) {
  std::uint32_t slot;
  if (!I.freeSlots.empty()) {
    slot = I.freeSlots.back();
    I.freeSlots.pop_back();
  } else {
    slot = std::uint32_t(I.slots.size());
    I.slots.emplace_back();
  }
  Slot& s = I.slots[slot];
  ++I.activityChanges;
  if (I.spareRecords.empty()) {
    s.record = std::make_unique<ObjectRecord>();
  } else {
    s.record = std::move(I.spareRecords.back());
    I.spareRecords.pop_back();
  }
  ObjectRecord* r = s.record.get();
  r->id = std::uint64_t(slot) | (std::uint64_t(s.generation) << 32);
  if (slot > I.slotMask) {
    const std::size_t size = I.liveIds.size();
    for (std::size_t i = size; i < 2 * size; ++i) I.liveIds.push_back(detail::FreeSlotMark(i));
    I.liveRecords.resize(2 * size, nullptr);
    I.slotMask = 2 * size - 1;
  }
  I.liveIds[slot] = r->id;
  I.liveRecords[slot] = r;
  I.PublishHandles();
  r->sequence = I.nextSequence++;
  if (parent) {
    I.NoteNewParent(parent);
    r->parent = parent;
    parent->children.push_back(r);
  }
  I.order.push_back(r);
  return r;
}
}  // namespace

ObjectRecord* Engine::Impl::NewObject(std::string name, ObjectRecord* parent) {
  ObjectRecord* r = NewRecord(*this, parent);
  r->name = std::move(name);
  r->nameList = &byName[r->name];
  r->nameList->push_back(r);
  return r;
}

namespace {
using Lists = std::unordered_map<std::string, std::vector<ObjectRecord*>, NameHash, std::equal_to<>>;

// The list of the key, in creation order, with the object put in; an emptied list stays for
// the next object of that name or tag (indicators come and go), so an object can keep a pointer
// to its list (the map never moves its elements).
std::vector<ObjectRecord*>* ListInOrder(std::vector<ObjectRecord*>& list, ObjectRecord* r) {
  if (list.empty() || list.back()->sequence < r->sequence) {
    list.push_back(r);  // the newest, as a scene's objects are tagged while it is built
  } else {
    auto at = std::upper_bound(list.begin(), list.end(), r->sequence,
                               [](std::uint64_t seq, const ObjectRecord* o) { return seq < o->sequence; });
    list.insert(at, r);
  }
  return &list;
}
std::vector<ObjectRecord*>* ListInOrder(Lists& lists, const std::string& key, ObjectRecord* r) {
  return ListInOrder(lists[key], r);
}

void Unlist(std::vector<ObjectRecord*>*& list, ObjectRecord* r) {
  if (list) std::erase(*list, r);
  list = nullptr;
}

// Takes every released object out of the list in one pass (a scene's objects often share names),
// so that each leaves with nothing left to do.
template <std::vector<ObjectRecord*>* ObjectRecord::*Entry>
void UnlistReleased(std::vector<ObjectRecord*>* list) {
  if (!list) return;
  std::erase_if(*list, [](ObjectRecord* o) {
    if (!o->released) return false;
    o->*Entry = nullptr;
    return true;
  });
}
}  // namespace

void Engine::Impl::Rename(ObjectRecord* r, std::string name) {
  if (name == r->name) return;
  ++renames;
  Unlist(r->nameList, r);
  r->name = std::move(name);
  r->nameList = ListInOrder(byName, r->name, r);
}

void Engine::Impl::Retag(ObjectRecord* r, std::string tag) {
  if (tag == r->tag) return;
  ++retags;
  Unlist(r->tagList, r);
  r->tag = std::move(tag);
  if (!r->tag.empty()) r->tagList = ListInOrder(byTag, r->tag, r);
}

void Engine::Impl::Join(ObjectRecord* r) {
  if (r->joining) return;
  r->joining = true;
  joining.push_back(r);
}

namespace {
void InsertInOrder(std::vector<ObjectRecord*>& list, ObjectRecord* r) {
  auto at = std::upper_bound(list.begin(), list.end(), r->sequence,
                             [](std::uint64_t seq, const ObjectRecord* o) { return seq < o->sequence; });
  list.insert(at, r);
}
}  // namespace

void Engine::Impl::RefreshLists() {
  for (ObjectRecord* r : joining) {
    r->joining = false;
    if (!r->inUpdateList && std::any_of(r->components.begin(), r->components.end(),
                                        [](const auto& c) { return ComponentAccess::Updates(*c); })) {
      r->inUpdateList = true;
      InsertInOrder(withUpdates, r);
      updatingStale = true;
    }
    if (!r->inRoutineList && std::any_of(r->components.begin(), r->components.end(), [](const auto& c) {
          return !ComponentAccess::Routines(*c).empty();
        })) {
      r->inRoutineList = true;
      InsertInOrder(withRoutines, r);
    }
    if (!r->inAnimatorList && r->animator) {
      r->inAnimatorList = true;
      InsertInOrder(withAnimators, r);
      steppingStale = true;
    }
    if (!r->inClickList && r->click) {
      r->inClickList = true;
      InsertInOrder(withClickAreas, r);
      clickReachableStale = true;
    }
  }
  joining.clear();
}

void Engine::Impl::NoteNewParent(ObjectRecord* parent) {
  Reshaped(parent);
  for (const ObjectRecord* a = parent; a; a = a->parent)
    if (a->pendingDestroy) strayUnderDoomed = true;
}

namespace {
void MarkOne(Impl& I, ObjectRecord* r) {
  Impl::Reshaped(r);
  r->pendingDestroy = true;
  ++I.activityChanges;
  I.marked.push_back(r);
}

// Marks the object and every one below it not marked yet, each with its routines. (Those of the
// objects below that were not live went with the top's.)
void MarkBelow(Impl& I, ObjectRecord* r) {
  for (ObjectRecord* c : r->children) {
    if (c->pendingDestroy) continue;
    MarkOne(I, c);
    I.DropComponentRoutines(c);
    MarkBelow(I, c);
  }
}
}  // namespace

void Engine::Impl::MarkDestroy(ObjectRecord* r) {
  if (r->pendingDestroy) return;
  anyPendingDestroy = true;
  MarkOne(*this, r);
  // One walk drops the top's routines and those of every object below that is not live. A walk
  // from each object as it is marked would drop the same, in the same order: marking one object
  // changes the liveness of no other.
  DropRoutinesOf(r);
  MarkBelow(*this, r);
}

void Engine::Impl::RunDestruction() {
  std::vector<ObjectRecord*> doomed;
  while (anyPendingDestroy) {
    anyPendingDestroy = false;
    doomed.clear();
    // A child put under a doomed parent after the parent was marked goes with it too.
    if (strayUnderDoomed) {
      strayUnderDoomed = false;
      for (ObjectRecord* r : order)
        if (!r->pendingDestroy)
          for (const ObjectRecord* a = r->parent; a; a = a->parent)
            if (a->pendingDestroy) {
              MarkDestroy(r);
              break;
            }
    }
    // In creation order, as the order list has them. The marked ones are exactly the objects of
    // that list waiting to go (the earlier ones have left it): when they are many, as on a scene
    // load, they are read from it rather than sorted.
    doomed.swap(marked);
    if (doomed.size() > order.size() / 8) {
      doomed.clear();
      for (ObjectRecord* r : order)
        if (r->pendingDestroy) doomed.push_back(r);
    } else {
      std::sort(doomed.begin(), doomed.end(),
                [](const ObjectRecord* a, const ObjectRecord* b) { return a->sequence < b->sequence; });
    }
    // OnDestroy first, for all of them, while every one of them still resolves.
    for (ObjectRecord* r : doomed)
      for (std::size_t i = 0; i < r->components.size(); ++i) {
        std::shared_ptr<Component> c = r->components[i];
        if (ComponentAccess::Awoken(*c)) c->OnDestroy();
      }
    ClearGraveyard();  // their routines go before the components that own them
    for (ObjectRecord* r : doomed) r->released = true;
    const auto released = [](const ObjectRecord* r) { return r->released; };
    std::erase_if(order, released);
    for (auto* list : {&withUpdates, &withRoutines, &withAnimators, &withClickAreas, &joining})
      std::erase_if(*list, released);
    for (ObjectRecord* r : doomed) {
      UnlistReleased<&ObjectRecord::nameList>(r->nameList);
      UnlistReleased<&ObjectRecord::tagList>(r->tagList);
    }
    steppingStale = updatingStale = clickReachableStale = true;  // places in the lists moved
    for (ObjectRecord* r : doomed) ReleaseRecord(r);
  }
}

void Engine::Impl::ReleaseRecord(ObjectRecord* r) {
  ++activityChanges;
  DropComponentRoutines(r);
  for (AudioSource& a : r->audio) a.Stop();
  if (r->parent) {
    auto& siblings = r->parent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), r), siblings.end());
  }
  // Children are marked with their parent and released in the same pass.
  for (ObjectRecord* c : r->children) c->parent = nullptr;
  Unlist(r->nameList, r);
  Unlist(r->tagList, r);
  if (pressed == r->id) pressed = 0;

  const std::uint32_t slot = std::uint32_t(r->id);
  Slot& s = slots[slot];
  std::unique_ptr<ObjectRecord> dying = std::move(s.record);
  liveIds[slot] = detail::FreeSlotMark(slot);
  liveRecords[slot] = nullptr;
  if (s.generation == std::numeric_limits<std::uint32_t>::max()) {
    s.generation = 0;  // retired: no id ever names generation 0 of a slot... except slot 0, unused
  } else {
    ++s.generation;
    freeSlots.push_back(slot);
  }
  for (auto& c : dying->components) ComponentAccess::ObjectOf(*c) = Object{};
  // Destroyed as it would be when freed, and made anew in the same memory for a later object,
  // its lists of children and components emptied but keeping their room: a scene load makes
  // hundreds of objects again.
  dying->components.clear();
  dying->children.clear();
  std::vector<ObjectRecord*> children = std::move(dying->children);
  std::vector<std::shared_ptr<Component>> components = std::move(dying->components);
  std::destroy_at(dying.get());
  std::construct_at(dying.get());
  dying->children = std::move(children);
  dying->components = std::move(components);
  spareRecords.push_back(std::move(dying));
}

}  // namespace quad::engine

namespace quad {

using engine::Cur;
using engine::Impl;
using engine::ObjectRecord;

Object CreateObject(std::string name, Object parent) {
  auto* I = Cur();
  if (!I) return {};
  ObjectRecord* p = nullptr;
  if (parent.Id() != 0) {
    p = I->Resolve(parent.Id());
    if (!p) I->Report("CreateObject: the parent of '" + name + "' is gone; created at the top level");
  }
  return Object::FromId(I->NewObject(std::move(name), p)->id);
}

void Destroy(Object object) {
  auto* I = Cur();
  if (!I) return;
  if (ObjectRecord* r = I->Resolve(object.Id())) I->MarkDestroy(r);
}

std::vector<Object> CreateObjects(const ObjectPlans& plans) {
  auto* I = Cur();
  if (!I) return {};
  const std::vector<ObjectPlan>& list = plans.plans_;
  // The lookup lists are never removed while the engine runs; a new engine moves the stamp on.
  auto& lists = plans.lists_;
  if (plans.listsAt_ != Impl::renames) {
    lists.clear();
    for (const ObjectPlan& plan : list) {
      lists.push_back(&I->byName[plan.name]);
      lists.push_back(plan.tag.empty() ? nullptr : &I->byTag[plan.tag]);
    }
    plans.listsAt_ = Impl::renames;
  }
  using List = std::vector<ObjectRecord*>;
  std::vector<Object> made;
  made.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    const ObjectPlan& plan = list[i];
    ObjectRecord* parent = nullptr;
    if (plan.parent >= 0 && std::size_t(plan.parent) < i)
      parent = I->Resolve(made[std::size_t(plan.parent)].Id());
    else if (plan.parent >= 0)
      I->Report("CreateObjects: the parent of '" + plan.name +
                "' is not an earlier plan; created at the top level");
    ObjectRecord* r = engine::NewRecord(*I, parent);
    r->name = plan.name;
    r->nameList = static_cast<List*>(lists[2 * i]);
    r->nameList->push_back(r);
    // As SetPosition: the world position less the parent's; as SetLocalPosition when local.
    const Vec3 base = parent && !plan.local ? Impl::WorldPosition(parent) : Vec3{};
    r->local = {plan.position.x - base.x, plan.position.y - base.y, plan.position.z - base.z};
    r->sprite = plan.sprite;
    r->text = plan.text;
    r->screenAnchor = plan.screenAnchor;
    if (plan.click || plan.button) {
      r->click = plan.click.value_or(ClickArea{});
      I->Join(r);
    }
    r->button = plan.button;
    r->panel = plan.panel;
    if (!plan.tag.empty()) {
      r->tag = plan.tag;
      r->tagList = engine::ListInOrder(*static_cast<List*>(lists[2 * i + 1]), r);
    }
    made.push_back(Object::FromId(r->id));
  }
  return made;
}

}  // namespace quad
