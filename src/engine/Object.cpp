// Object handles: every accessor resolves the handle first and falls back to a scratch value
// when the object is gone or lacks the facet, so a content fault never crashes the game.
#include "platform/Object.h"

#include "engine/EngineImpl.h"

namespace quad {

namespace detail {
// Out of line: a handle with no such facet is a content fault, and rare.
template <class T>
T& Scratch() {
  // One shared value per type, wiped on each call: references handed out earlier name the same
  // value, so what was written through them is lost.
  static T value;
  value = T{};
  return value;
}
template Sprite& Scratch<Sprite>();
template Animator& Scratch<Animator>();
template ClickArea& Scratch<ClickArea>();
template Button& Scratch<Button>();
template TextLabel& Scratch<TextLabel>();

const std::string& NoString() {
  static const std::string empty;
  return empty;
}
}  // namespace detail

using detail::Scratch;
using engine::Cur;
using engine::Impl;
using engine::ObjectRecord;

namespace {

// The record of the object the id names, found as the inline accessors find it.
[[gnu::always_inline]] inline ObjectRecord* Rec(std::uint64_t id) {
  return static_cast<ObjectRecord*>(detail::FacetsOf(id));
}

bool IsAncestorOrSelf(const ObjectRecord* maybeAncestor, const ObjectRecord* r) {
  for (; r; r = r->parent)
    if (r == maybeAncestor) return true;
  return false;
}

}  // namespace

// Set through the engine because Find looks names up in byName; a bare assignment would leave the
// object listed under its old name. Tags have the same tie to byTag.
void Object::SetName(std::string name) {
  if (ObjectRecord* r = Rec(id_)) Cur()->Rename(r, std::move(name));
}
void Object::SetTag(std::string tag) {
  if (ObjectRecord* r = Rec(id_)) Cur()->Retag(r, std::move(tag));
}

bool Object::ActiveBelow() const {
  ObjectRecord* r = Rec(id_);
  return r && Impl::ActiveInHierarchy(r);
}
void Object::SetActive(bool active) {
  ObjectRecord* r = Rec(id_);
  if (!r || r->activeSelf == active) return;
  r->activeSelf = active;
  // ReachableClickAreas returns its kept list until this count moves. Without the step, switching
  // on a hidden panel would leave its buttons out of the hit test.
  ++Cur()->activityChanges;
  if (!active) Cur()->DropRoutinesOf(r);  // routines end with their owner's activity
}

Vec3 Object::PositionBelow() const {
  ObjectRecord* r = Rec(id_);
  return r ? Impl::WorldPosition(r) : Vec3{};
}
void Object::SetPositionBelow(Vec3 p) {
  ObjectRecord* r = Rec(id_);
  if (!r) return;
  // World positions are sums of local ones, so the local part is the difference: under a parent at
  // x 10, a target x of 12 stores 2.
  const Vec3 base = r->parent ? Impl::WorldPosition(r->parent) : Vec3{};
  r->local = {p.x - base.x, p.y - base.y, p.z - base.z};
}

namespace {
const ObjectRecord* RootOf(const ObjectRecord* r) {
  while (r->parent) r = r->parent;
  return r;
}
}  // namespace

// Stored on this object, but OnScreenLayer, ScreenAnchor and the hit test read the anchor of the
// root, so a whole tree stands on one layer.
void Object::SetScreenAnchor(Vec2 anchor) {
  if (ObjectRecord* r = Rec(id_)) r->screenAnchor = anchor;
}
bool Object::OnScreenLayer() const {
  ObjectRecord* r = Rec(id_);
  return r && RootOf(r)->screenAnchor.has_value();
}
Vec2 Object::ScreenAnchor() const {
  ObjectRecord* r = Rec(id_);
  if (!r) return {0.5f, 0.5f};
  return RootOf(r)->screenAnchor.value_or(Vec2{0.5f, 0.5f});
}
void Object::MarkAsPanel() {
  if (ObjectRecord* r = Rec(id_)) r->panel = true;
}

Object Object::Parent() const {
  ObjectRecord* r = Rec(id_);
  return r && r->parent ? FromId(r->parent->id) : Object{};
}

// Moves the object under another parent, or to the top level for a handle with id 0, and keeps its
// world position. A refused move changes nothing.
void Object::SetParent(Object parent) {
  ObjectRecord* r = Rec(id_);
  if (!r) return;
  ObjectRecord* p = nullptr;
  if (parent.Id() != 0) {
    p = Rec(parent.Id());
    if (!p) {
      Cur()->Report("SetParent: the new parent of '" + r->name + "' is gone; left where it was");
      return;
    }
    // A loop among parents would keep walks up to the root, such as RootOf, from ever ending.
    if (IsAncestorOrSelf(r, p)) {
      Cur()->Report("SetParent: '" + p->name + "' is '" + r->name + "' or below it; left where it was");
      return;
    }
  }
  if (p == r->parent) return;
  // Taken before the parent changes, as it is summed through the old one.
  const Vec3 world = Impl::WorldPosition(r);
  if (p) Cur()->NoteNewParent(p);
  Impl::Reshaped(r);  // it leaves the instance it was in
  if (r->parent) std::erase(r->parent->children, r);
  r->parent = p;
  ++Cur()->activityChanges;  // under another parent it may be live or not
  // The count alone is not enough: areas left out of the click list are watched only through the
  // switched-off object above them, and after a move that object may no longer be above them.
  Cur()->clickReachableStale = Cur()->updatingStale = true;
  if (p) p->children.push_back(r);
  const Vec3 base = p ? Impl::WorldPosition(p) : Vec3{};
  r->local = {world.x - base.x, world.y - base.y, world.z - base.z};
  if (p && (p->pendingDestroy || !Impl::ActiveInHierarchy(p))) Cur()->DropRoutinesOf(r);
}

std::vector<Object> Object::Children() const {
  std::vector<Object> out;
  if (ObjectRecord* r = Rec(id_)) {
    out.reserve(r->children.size());
    for (ObjectRecord* c : r->children) out.push_back(FromId(c->id));
  }
  return out;
}

// Looks below this object, active or not, one name per path segment.
Object Object::FindChild(std::string_view path) const {
  // Only the first child of each name is followed, with no going back: if two children are named A
  // and just the second holds B, "A/B" finds nothing. An empty path leaves r on this object, which
  // the id check at the end turns into an empty handle.
  ObjectRecord* r = Rec(id_);
  while (r && !path.empty()) {
    const std::size_t cut = path.find('/');
    const std::string_view segment = path.substr(0, cut);
    path = cut == std::string_view::npos ? std::string_view{} : path.substr(cut + 1);
    ObjectRecord* next = nullptr;
    for (ObjectRecord* c : r->children)
      if (c->name == segment) {
        next = c;
        break;
      }
    r = next;
  }
  return r && r->id != id_ ? FromId(r->id) : Object{};
}

Sprite& Object::AddSprite(Sprite sprite) {
  ObjectRecord* r = Rec(id_);
  if (!r) return Scratch<Sprite>();
  r->sprite = std::move(sprite);
  return *r->sprite;
}
Rect Object::SpriteBoundsBelow() const {
  ObjectRecord* r = Rec(id_);
  return r ? BoundsAt(*r, Impl::WorldPosition(r)) : Rect{};
}

Animator& Object::AddAnimator(std::shared_ptr<const AnimatorController> controller) {
  ObjectRecord* r = Rec(id_);
  if (!r) return Scratch<Animator>();
  if (!controller) Cur()->Report("AddAnimator: '" + r->name + "' was given no controller");
  // Replaces an animator already there, and clearing animRt keeps its state from carrying over. A
  // missing controller is reported, yet the animator is still added.
  r->animator.emplace(std::move(controller));
  r->animRt = {};
  Cur()->steppingStale = true;
  Cur()->Join(r);
  return *r->animator;
}

ClickArea& Object::AddClickArea(ClickArea area) {
  ObjectRecord* r = Rec(id_);
  if (!r) return Scratch<ClickArea>();
  r->click = area;
  Cur()->Join(r);
  return *r->click;
}

Button& Object::AddButton(Button button) {
  ObjectRecord* r = Rec(id_);
  if (!r) return Scratch<Button>();
  // The hit test goes only through objects with a click area, so a button without one could not be
  // pressed. An area already there is kept as it was set.
  if (!r->click) {
    r->click = ClickArea{};
    Cur()->Join(r);
  }
  r->button = std::move(button);
  return *r->button;
}

TextLabel& Object::AddText(TextLabel label) {
  ObjectRecord* r = Rec(id_);
  if (!r) return Scratch<TextLabel>();
  r->text = std::move(label);
  return *r->text;
}

std::vector<AudioSource>& Object::AudioSources() const {
  ObjectRecord* r = Rec(id_);
  return r ? r->audio : Scratch<std::vector<AudioSource>>();
}
AudioSource& Object::GetAudioSource() const {
  ObjectRecord* r = Rec(id_);
  return r && !r->audio.empty() ? r->audio.front() : Scratch<AudioSource>();
}
AudioSource& Object::AddAudioSource(AudioSource source) {
  ObjectRecord* r = Rec(id_);
  if (!r) return Scratch<AudioSource>();
  Impl::Reshaped(r);
  // The source passed in may be a copy of one in use, so its owner, channel and shots are reset
  // before it is stored.
  AudioAccess::Owner(source) = r->id;
  AudioAccess::Channel(source) = -1;
  AudioAccess::Shots(source).clear();
  // With playOnStart the source plays at once if the object's audio has already started, or else
  // waits in audioToStart; without it neither happens.
  const bool playNow = source.playOnStart && r->audioStarted;
  if (source.playOnStart && !r->audioStarted) Cur()->audioToStart.push_back(r->id);
  // This may move the whole list, so references to the object's earlier sources may not outlive
  // the call. Play runs on the stored source, since the local one has been moved from.
  r->audio.push_back(std::move(source));
  if (playNow) r->audio.back().Play();
  return r->audio.back();
}

const std::vector<std::shared_ptr<Component>>& Object::Components() const {
  static const std::vector<std::shared_ptr<Component>> none;
  ObjectRecord* r = Rec(id_);
  return r ? r->components : none;
}

Component* Object::Attach(std::shared_ptr<Component> component, bool overridesUpdate) {
  Impl* I = Cur();
  if (!component) return nullptr;
  Component* raw = component.get();
  ComponentAccess::Updates(*raw) = overridesUpdate;
  ObjectRecord* r = I ? I->Resolve(id_) : nullptr;
  if (!r) {
    // Kept alive so a caller holding a reference to it never dangles; it never runs.
    static std::vector<std::shared_ptr<Component>> noEngine;
    // An engine holds its own orphans; with no engine the static list keeps the component for the
    // rest of the program.
    if (I) {
      I->Report("Attach: a component was added to an object that is gone; it will not run");
      I->orphans.push_back(std::move(component));
    } else {
      noEngine.push_back(std::move(component));
    }
    return raw;
  }
  I->AttachComponent(r, std::move(component));
  return raw;
}

}  // namespace quad
