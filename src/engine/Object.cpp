// Object handles: every accessor resolves the handle first and falls back to a scratch value
// when the object is gone or lacks the facet, so a content fault never crashes the game.
#include "platform/Object.h"

#include "engine/EngineImpl.h"

namespace quad {

using engine::Cur;
using engine::Impl;
using engine::ObjectRecord;

namespace {

// Game code reaches objects through these accessors many times a frame: the published tables say
// whether the handle names a live object, and where its record is. (An id of generation 0 is
// never handed out but as the empty handle: its slot holds no record.)
[[gnu::always_inline]] inline ObjectRecord* Rec(std::uint64_t id) {
  const std::uint32_t slot = std::uint32_t(id), generation = std::uint32_t(id >> 32);
  const detail::HandleTable& live = detail::handleTable;
  return slot < live.size && live.generations[slot] == generation ? Impl::publishedRecords[slot] : nullptr;
}

// A fresh default each time it is handed out: writes to it go nowhere.
template <class T>
T& Scratch() {
  static T value;
  value = T{};
  return value;
}

const std::string& NoString() {
  static const std::string empty;
  return empty;
}

bool IsAncestorOrSelf(const ObjectRecord* maybeAncestor, const ObjectRecord* r) {
  for (; r; r = r->parent)
    if (r == maybeAncestor) return true;
  return false;
}

}  // namespace

const std::string& Object::Name() const {
  ObjectRecord* r = Rec(id_);
  return r ? r->name : NoString();
}
void Object::SetName(std::string name) {
  if (ObjectRecord* r = Rec(id_)) Cur()->Rename(r, std::move(name));
}
const std::string& Object::Tag() const {
  ObjectRecord* r = Rec(id_);
  return r ? r->tag : NoString();
}
void Object::SetTag(std::string tag) {
  if (ObjectRecord* r = Rec(id_)) Cur()->Retag(r, std::move(tag));
}

bool Object::ActiveSelf() const {
  ObjectRecord* r = Rec(id_);
  return r && r->activeSelf;
}
bool Object::ActiveInHierarchy() const {
  ObjectRecord* r = Rec(id_);
  return r && Impl::ActiveInHierarchy(r);
}
void Object::SetActive(bool active) {
  ObjectRecord* r = Rec(id_);
  if (!r || r->activeSelf == active) return;
  r->activeSelf = active;
  ++Cur()->activityChanges;
  if (!active) Cur()->DropRoutinesOf(r);  // routines end with their owner's activity
}

Vec3 Object::Position() const {
  ObjectRecord* r = Rec(id_);
  return r ? Impl::WorldPosition(r) : Vec3{};
}
void Object::SetPosition(Vec3 p) {
  ObjectRecord* r = Rec(id_);
  if (!r) return;
  const Vec3 base = r->parent ? Impl::WorldPosition(r->parent) : Vec3{};
  r->local = {p.x - base.x, p.y - base.y, p.z - base.z};
}
Vec3 Object::LocalPosition() const {
  ObjectRecord* r = Rec(id_);
  return r ? r->local : Vec3{};
}
void Object::SetLocalPosition(Vec3 p) {
  if (ObjectRecord* r = Rec(id_)) r->local = p;
}
Vec2 Object::Scale() const {
  ObjectRecord* r = Rec(id_);
  return r ? r->scale : Vec2{1, 1};
}
void Object::SetScale(Vec2 s) {
  if (ObjectRecord* r = Rec(id_)) r->scale = s;
}

namespace {
const ObjectRecord* RootOf(const ObjectRecord* r) {
  while (r->parent) r = r->parent;
  return r;
}
}  // namespace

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
bool Object::IsPanel() const {
  ObjectRecord* r = Rec(id_);
  return r && r->panel;
}

Object Object::Parent() const {
  ObjectRecord* r = Rec(id_);
  return r && r->parent ? FromId(r->parent->id) : Object{};
}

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
    if (IsAncestorOrSelf(r, p)) {
      Cur()->Report("SetParent: '" + p->name + "' is '" + r->name + "' or below it; left where it was");
      return;
    }
  }
  if (p == r->parent) return;
  const Vec3 world = Impl::WorldPosition(r);
  if (p) Cur()->NoteNewParent(p);
  if (r->parent) std::erase(r->parent->children, r);
  r->parent = p;
  ++Cur()->activityChanges;  // under another parent it may be live or not
  Cur()->clickReachableStale = true;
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

bool Object::HasSprite() const {
  ObjectRecord* r = Rec(id_);
  return r && r->sprite;
}
Sprite& Object::GetSprite() const {
  ObjectRecord* r = Rec(id_);
  return r && r->sprite ? *r->sprite : Scratch<Sprite>();
}
Sprite& Object::AddSprite(Sprite sprite) {
  ObjectRecord* r = Rec(id_);
  if (!r) return Scratch<Sprite>();
  r->sprite = std::move(sprite);
  return *r->sprite;
}
Rect Object::SpriteBounds() const {
  ObjectRecord* r = Rec(id_);
  if (!r) return {};
  const Vec3 p = Impl::WorldPosition(r);
  const Vec2 size = r->sprite ? r->sprite->size : Vec2{0, 0};
  return Rect{{p.x, p.y}, {size.x * r->scale.x, size.y * r->scale.y}};
}

bool Object::HasAnimator() const {
  ObjectRecord* r = Rec(id_);
  return r && r->animator;
}
Animator& Object::GetAnimator() const {
  ObjectRecord* r = Rec(id_);
  return r && r->animator ? *r->animator : Scratch<Animator>();
}
Animator& Object::AddAnimator(std::shared_ptr<const AnimatorController> controller) {
  ObjectRecord* r = Rec(id_);
  if (!r) return Scratch<Animator>();
  if (!controller) Cur()->Report("AddAnimator: '" + r->name + "' was given no controller");
  r->animator.emplace(std::move(controller));
  r->animRt = {};
  Cur()->steppingStale = true;
  Cur()->Join(r);
  return *r->animator;
}

bool Object::HasClickArea() const {
  ObjectRecord* r = Rec(id_);
  return r && r->click;
}
ClickArea& Object::GetClickArea() const {
  ObjectRecord* r = Rec(id_);
  return r && r->click ? *r->click : Scratch<ClickArea>();
}
ClickArea& Object::AddClickArea(ClickArea area) {
  ObjectRecord* r = Rec(id_);
  if (!r) return Scratch<ClickArea>();
  r->click = area;
  Cur()->Join(r);
  return *r->click;
}

bool Object::HasButton() const {
  ObjectRecord* r = Rec(id_);
  return r && r->button;
}
Button& Object::GetButton() const {
  ObjectRecord* r = Rec(id_);
  return r && r->button ? *r->button : Scratch<Button>();
}
Button& Object::AddButton(Button button) {
  ObjectRecord* r = Rec(id_);
  if (!r) return Scratch<Button>();
  if (!r->click) {
    r->click = ClickArea{};
    Cur()->Join(r);
  }
  r->button = std::move(button);
  return *r->button;
}

bool Object::HasText() const {
  ObjectRecord* r = Rec(id_);
  return r && r->text;
}
TextLabel& Object::GetText() const {
  ObjectRecord* r = Rec(id_);
  return r && r->text ? *r->text : Scratch<TextLabel>();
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
  AudioAccess::Owner(source) = r->id;
  AudioAccess::Channel(source) = -1;
  AudioAccess::Shots(source).clear();
  const bool playNow = source.playOnStart && r->audioStarted;
  if (source.playOnStart && !r->audioStarted) Cur()->audioToStart.push_back(r->id);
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
