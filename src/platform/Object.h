// Scene objects, reached through handles that test as none once the object is destroyed.
//
// Facet accessors (GetSprite, GetAnimator, ...) return a reference valid for the current frame.
// On a dead handle or an object without that facet they return a scratch default whose writes go
// nowhere, so a content fault never crashes the game; HasX() tells which case it is. Keep Objects,
// never the references.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Animation.h"
#include "platform/Text.h"
#include "platform/Types.h"

namespace quad {

class Component;

// A picture: a world sprite or a UI image. Bounds are centred on the object's position and sized
// size × the object's scale.
struct Sprite {
  std::string image;  // a registered image name
  Vec2 size{1, 1};    // world units at scale 1
  Color tint;
  int order = 0;  // drawing order: higher draws on top and is hit first
  bool enabled = true;
};

// A 2D click area. Size zero means the sprite's (or text's) bounds.
struct ClickArea {
  bool enabled = true;
  Vec2 size{0, 0};
};

// A UI button: uses the object's click area (added with it when missing). A disabled button is
// not hit; a button that is not interactable is hit and ignores the click.
struct Button {
  bool enabled = true;
  bool interactable = true;
  std::string onClick;       // operation name on a component of `target` (or of this object)
  std::uint64_t target = 0;  // object id; 0 = this object
  int argument = 0;          // passed to an operation that takes an int or a bool
};

class AudioSource {
 public:
  std::string clip;  // a registered clip name
  bool loop = false;
  bool mute = false;
  float volume = 1;
  bool playOnStart = false;

  void Play();                                     // plays `clip` from the start
  void PlayOneShot(const std::string& otherClip);  // plays another clip once, on top
  void Stop();                                     // stops everything the source plays, one-shots included
  bool IsPlaying() const;                          // its clip or any of its one-shots is still sounding
  void SetMute(bool m);                            // mute and volume reach what is already playing
  void SetVolume(float v);

 private:
  friend struct AudioAccess;
  int channel_ = -1;
  std::vector<int> shots_;  // channels of one-shots that may still sound
  std::uint64_t owner_ = 0;
};

namespace engine {
struct ObjectRecord;
}

namespace detail {
// An object's name, activity, transform and facets: the start of the engine's record of it, read
// and written in place by the handle accessors below. Game code reaches its objects many times a
// frame, and a call into the engine for each cost as much as the work.
struct ObjectFacets {
  std::string name;
  std::string tag;
  bool activeSelf = true;
  bool panel = false;                      // shown and hidden are reported to the event log
  engine::ObjectRecord* parent = nullptr;  // none for a root, whose world position is its own
  Vec3 local;
  Vec2 scale{1, 1};
  std::optional<Sprite> sprite;
  std::optional<Animator> animator;
  std::optional<ClickArea> click;
  std::optional<Button> button;
  std::optional<TextLabel> text;
};

// The running engine's object slots, a power of two of them: the id of the object in each and
// its facets. Game code checks handles many times a frame, and reading this needs no call. A
// handle is the object's while the slot its low bits pick holds its whole id, so one compare
// checks the slot, its generation and that the handle is not the empty one. A free slot holds
// the complement of its number, which picks another slot (the mask is odd): no id matches it.
constexpr std::uint64_t FreeSlotMark(std::uint64_t slot) {
  return ~slot;
}
struct HandleTable {
  static constexpr std::uint64_t kNoIds[2] = {FreeSlotMark(0), FreeSlotMark(1)};
  static constexpr ObjectFacets* kNoRecords[2] = {};
  const std::uint64_t* ids = kNoIds;
  ObjectFacets* const* records = kNoRecords;
  std::uint64_t mask = 1;  // slots - 1
};
inline HandleTable handleTable;

// The facets of the object the id names; null when it names none.
[[gnu::always_inline]] inline ObjectFacets* FacetsOf(std::uint64_t id) {
  const HandleTable& live = handleTable;
  const std::uint64_t slot = id & live.mask;
  if (live.ids[slot] != id) return nullptr;
  ObjectFacets* r = live.records[slot];
  if (!r) __builtin_unreachable();  // a slot holding an id holds its object
  return r;
}

// What a facet accessor hands out for a gone object or a missing facet: a fresh default each
// time, whose writes go nowhere.
template <class T>
[[gnu::cold]] T& Scratch();
[[gnu::cold]] const std::string& NoString();  // the name and tag of a gone object
}  // namespace detail

class Object {
 public:
  Object() = default;

  [[gnu::always_inline]] bool Alive() const {
    const detail::HandleTable& live = detail::handleTable;
    return live.ids[id_ & live.mask] == id_;
  }
  [[gnu::always_inline]] explicit operator bool() const { return Alive(); }
  friend bool operator==(const Object& a, const Object& b) { return a.id_ == b.id_; }
  std::uint64_t Id() const { return id_; }  // packs a slot and a generation; never reused

  // Identity.
  [[gnu::always_inline]] const std::string& Name() const {
    const detail::ObjectFacets* r = detail::FacetsOf(id_);
    return r ? r->name : detail::NoString();
  }
  void SetName(std::string name);
  [[gnu::always_inline]] const std::string& Tag() const {
    const detail::ObjectFacets* r = detail::FacetsOf(id_);
    return r ? r->tag : detail::NoString();
  }
  void SetTag(std::string tag);

  // Activity: an inactive object and its children get no frames, clicks or drawing.
  [[gnu::always_inline]] bool ActiveSelf() const {
    const detail::ObjectFacets* r = detail::FacetsOf(id_);
    return r && r->activeSelf;
  }
  [[gnu::always_inline]] bool ActiveInHierarchy() const {
    const detail::ObjectFacets* r = detail::FacetsOf(id_);
    return r && !r->parent ? r->activeSelf : ActiveBelow();
  }
  void SetActive(bool active);

  // Transform. Position is in world units; a child's world position is its parent's plus its
  // local position. Scale is the object's own (not inherited).
  [[gnu::always_inline]] Vec3 Position() const {
    const detail::ObjectFacets* r = detail::FacetsOf(id_);
    return r && !r->parent ? r->local : PositionBelow();
  }
  [[gnu::always_inline]] void SetPosition(Vec3 p) {
    detail::ObjectFacets* r = detail::FacetsOf(id_);
    if (r && !r->parent)
      r->local = p;
    else
      SetPositionBelow(p);
  }
  [[gnu::always_inline]] void SetPosition(Vec2 p) { SetPosition(Vec3{p.x, p.y, Position().z}); }
  [[gnu::always_inline]] Vec3 LocalPosition() const {
    const detail::ObjectFacets* r = detail::FacetsOf(id_);
    return r ? r->local : Vec3{};
  }
  [[gnu::always_inline]] void SetLocalPosition(Vec3 p) {
    if (detail::ObjectFacets* r = detail::FacetsOf(id_)) r->local = p;
  }
  [[gnu::always_inline]] Vec2 Scale() const {
    const detail::ObjectFacets* r = detail::FacetsOf(id_);
    return r ? r->scale : Vec2{1, 1};
  }
  [[gnu::always_inline]] void SetScale(Vec2 s) {
    if (detail::ObjectFacets* r = detail::FacetsOf(id_)) r->scale = s;
  }

  // The screen layer. A root object given an anchor stands on the screen, not in the world: its
  // position (and its children's, and their sizes) is in screen units, 100 pixels of a 1080x1920
  // reference screen, y up, counted from the anchor point ((0, 0) the bottom-left corner of the
  // screen, (1, 1) the top-right), and scales with the screen. Other objects are seen through the
  // main camera.
  void SetScreenAnchor(Vec2 anchor);
  bool OnScreenLayer() const;  // itself or its root has an anchor
  Vec2 ScreenAnchor() const;   // its root's anchor; (0.5, 0.5) in the world

  // A panel or pop-up: the window's event log tells when it is shown or hidden.
  void MarkAsPanel();
  [[gnu::always_inline]] bool IsPanel() const {
    const detail::ObjectFacets* r = detail::FacetsOf(id_);
    return r && r->panel;
  }

  // Hierarchy.
  Object Parent() const;
  void SetParent(Object parent);  // keeps the world position
  std::vector<Object> Children() const;
  Object FindChild(std::string_view path) const;  // "Child" or "Child/Grandchild"

  // Facets.
  [[gnu::always_inline]] bool HasSprite() const { return Facet(&detail::ObjectFacets::sprite) != nullptr; }
  [[gnu::always_inline]] Sprite& GetSprite() const {
    Sprite* f = Facet(&detail::ObjectFacets::sprite);
    return f ? *f : detail::Scratch<Sprite>();
  }
  Sprite& AddSprite(Sprite sprite = {});
  // World bounds as drawn.
  [[gnu::always_inline]] Rect SpriteBounds() const {
    const detail::ObjectFacets* r = detail::FacetsOf(id_);
    return r && !r->parent ? BoundsAt(*r, r->local) : SpriteBoundsBelow();
  }

  [[gnu::always_inline]] bool HasAnimator() const {
    return Facet(&detail::ObjectFacets::animator) != nullptr;
  }
  [[gnu::always_inline]] Animator& GetAnimator() const {
    Animator* f = Facet(&detail::ObjectFacets::animator);
    return f ? *f : detail::Scratch<Animator>();
  }
  Animator& AddAnimator(std::shared_ptr<const AnimatorController> controller);

  [[gnu::always_inline]] bool HasClickArea() const { return Facet(&detail::ObjectFacets::click) != nullptr; }
  [[gnu::always_inline]] ClickArea& GetClickArea() const {
    ClickArea* f = Facet(&detail::ObjectFacets::click);
    return f ? *f : detail::Scratch<ClickArea>();
  }
  ClickArea& AddClickArea(ClickArea area = {});

  [[gnu::always_inline]] bool HasButton() const { return Facet(&detail::ObjectFacets::button) != nullptr; }
  [[gnu::always_inline]] Button& GetButton() const {
    Button* f = Facet(&detail::ObjectFacets::button);
    return f ? *f : detail::Scratch<Button>();
  }
  Button& AddButton(Button button);

  [[gnu::always_inline]] bool HasText() const { return Facet(&detail::ObjectFacets::text) != nullptr; }
  [[gnu::always_inline]] TextLabel& GetText() const {
    TextLabel* f = Facet(&detail::ObjectFacets::text);
    return f ? *f : detail::Scratch<TextLabel>();
  }
  TextLabel& AddText(TextLabel label);

  std::vector<AudioSource>& AudioSources() const;
  AudioSource& GetAudioSource() const;  // the first one
  AudioSource& AddAudioSource(AudioSource source);

  // Components.
  const std::vector<std::shared_ptr<Component>>& Components() const;
  // overridesUpdate false: the component's Update is the empty one, so the frame skips it.
  Component* Attach(std::shared_ptr<Component> component, bool overridesUpdate = true);
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto c = std::make_shared<T>(std::forward<Args>(args)...);
    T& ref = *c;
    Attach(std::move(c), !std::is_same_v<decltype(&T::Update), void (Component::*)()>);
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : Components())
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }

  static Object FromId(std::uint64_t id) {
    Object o;
    o.id_ = id;
    return o;
  }

 private:
  // The same for a child, whose world place and activity follow its parents, or a gone object.
  bool ActiveBelow() const;
  Vec3 PositionBelow() const;
  void SetPositionBelow(Vec3 p);
  Rect SpriteBoundsBelow() const;
  static Rect BoundsAt(const detail::ObjectFacets& r, Vec3 at) {
    const Vec2 size = r.sprite ? r.sprite->size : Vec2{0, 0};
    return Rect{{at.x, at.y}, {size.x * r.scale.x, size.y * r.scale.y}};
  }

  // The object's facet of that kind; null when it is gone or has none.
  template <class T>
  [[gnu::always_inline]] T* Facet(std::optional<T> detail::ObjectFacets::*facet) const {
    detail::ObjectFacets* r = detail::FacetsOf(id_);
    return r && (r->*facet) ? &*(r->*facet) : nullptr;
  }

  std::uint64_t id_ = 0;
};

}  // namespace quad
