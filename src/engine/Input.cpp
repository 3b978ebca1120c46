// Pointer input and the click hit test, in window pixels. A click is a press and a release on
// the same object; the object hit is the top-most one with an enabled click area (highest
// drawing order, then the latest created), whichever layer it stands on.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/EngineExtras.h"
#include "engine/EngineImpl.h"

namespace quad::engine {

Layer Engine::Impl::LayerOf(const ObjectRecord* r) {
  while (r->parent) r = r->parent;
  return r->screenAnchor;
}

Rect Engine::Impl::TextRect(const ObjectRecord* r) {
  const Vec3 p = WorldPosition(r);
  if (!r->text) return Rect{{p.x, p.y}, {0, 0}};
  const TextLabel& t = *r->text;
  // Without font metrics here, a glyph is taken as 0.55 of the text height wide.
  std::size_t glyphs = 0;
  for (unsigned char ch : t.text)
    if ((ch & 0xC0) != 0x80) ++glyphs;
  const float w = float(glyphs) * t.height * 0.55f * r->scale.x;
  const float h = t.height * r->scale.y;
  float cx = p.x;
  if (t.align == TextLabel::Align::Left) cx += w / 2;
  if (t.align == TextLabel::Align::Right) cx -= w / 2;
  return Rect{{cx, p.y}, {w, h}};
}

namespace {

// Walks from an object up to its root once, for its place and its layer together: returns the
// root and sets `at` to the world position (summed from the object up, as WorldPosition sums it).
// With kLiveOnly, returns null as soon as the object or a parent is switched off.
template <bool kLiveOnly>
const ObjectRecord* PlaceAndRoot(const ObjectRecord* r, Vec2& at) {
  if (kLiveOnly && !r->activeSelf) return nullptr;
  at = {r->local.x, r->local.y};
  for (const ObjectRecord* a = r->parent; a; a = a->parent) {
    if (kLiveOnly && !a->activeSelf) return nullptr;
    at.x += a->local.x;
    at.y += a->local.y;
    r = a;
  }
  return r;
}

// The outermost object switched off from an object up to its root, itself included; null if
// none. An area stays out of reach while that one is off, whatever is switched below it: a pop-up
// hidden inside a hidden panel is watched through the panel alone.
const ObjectRecord* OutermostOff(const ObjectRecord* r) {
  const ObjectRecord* off = nullptr;
  for (; r; r = r->parent)
    if (!r->activeSelf) off = r;
  return off;
}

// The click area of an object that has one, at world position `at`, in its layer.
[[gnu::always_inline]] inline Rect ClickRectAt(const ObjectRecord* r, Vec2 at) {
  const Vec2 size = r->click->size;
  // Both zero (of either sign), told from the bits at once: most areas take their sprite's size.
  if ((std::bit_cast<std::uint64_t>(size) & 0x7fffffff7fffffffu) == 0) {
    if (r->sprite) return Rect{at, {r->sprite->size.x * r->scale.x, r->sprite->size.y * r->scale.y}};
    if (r->text) return Impl::TextRect(r);
  }
  return Rect{at, {size.x * r->scale.x, size.y * r->scale.y}};
}

}  // namespace

std::optional<PixelRect> Engine::Impl::ClickPixels(const ObjectRecord* r, const ScreenMapping& screen) {
  if (!r->click) return std::nullopt;
  Vec2 at;
  const ObjectRecord* root = PlaceAndRoot<false>(r, at);
  return screen.ToPixels(ClickRectAt(r, at), root->screenAnchor);
}

int Engine::Impl::DrawOrder(const ObjectRecord* r) {
  if (r->sprite) return r->sprite->order;
  if (r->text) return r->text->order;
  return 0;
}

const std::vector<ObjectRecord*>& Engine::Impl::ReachableClickAreas() {
  if (!joining.empty()) RefreshLists();
  // Nothing came, went or switched since the list was last known good (a recycled instance with
  // areas handed out makes it stale).
  if (!clickReachableStale && clickReachableAt == activityChanges) return clickReachable;
  clickReachableAt = activityChanges;
  // An area left out stays out while the object that switched it off is there and off: without
  // a change of parent it is still below that object. It is there while its slot holds its id (a
  // live id keeps its record, and the slot table never shrinks).
  if (!clickReachableStale) {
    const std::uint64_t* ids = liveIds.data();
    for (const auto& [off, id] : clickBlockers)
      if (ids[std::uint32_t(id)] != id || off->activeSelf) {
        clickReachableStale = true;
        break;
      }
  }
  if (!clickReachableStale) return clickReachable;
  clickReachableStale = false;
  clickReachable.clear();
  clickBlockers.clear();
  for (ObjectRecord* r : withClickAreas) {
    if (!r->click) continue;  // a recycled instance's, lost since it was built
    const ObjectRecord* off = OutermostOff(r);
    if (!off)
      clickReachable.push_back(r);
    else
      NoteBlocker(clickBlockers, off);
  }
  return clickReachable;
}

ObjectRecord* Engine::Impl::HitTest(Vec2 pixel) {
  const std::vector<ObjectRecord*>& areas = ReachableClickAreas();
  const ScreenMapping& screen = Screen();
  ObjectRecord* best = nullptr;
  std::int64_t bestOrder = INT64_MIN;  // below every drawing order while nothing is hit
  // From the latest created back, so that of areas drawn alike the first hit is the one that
  // wins: one drawn no higher than the best hit so far cannot win, and is not placed at all.
  for (auto it = areas.rbegin(); it != areas.rend(); ++it) {
    ObjectRecord* r = *it;
    // Each listed one has its area: a recycled instance that loses one makes the list stale.
    if (!r->click->enabled) continue;
    const int o = DrawOrder(r);
    if (o <= bestOrder) continue;
    if ((r->button && !r->button->enabled) || r->pendingDestroy) continue;
    Vec2 at;
    const ObjectRecord* root = PlaceAndRoot<true>(r, at);
    if (!root || !screen.Covers(ClickRectAt(r, at), root->screenAnchor, pixel)) continue;
    best = r;
    bestOrder = o;
  }
  return best;
}

void Engine::Impl::Click(ObjectRecord* r) {
  if (r->button) {
    const Button& b = *r->button;
    if (!b.interactable || b.onClick.empty()) return;  // a button that is not interactable absorbs it
    ObjectRecord* target = b.target ? Resolve(b.target) : r;
    const std::string op = b.onClick;  // the call may change the button
    const int argument = b.argument;
    if (!target) {
      Report("'" + r->name + "': the target of its button is gone ('" + op + "' not called)");
      return;
    }
    CallOperation(target, op, true, argument);
    return;
  }
  const std::uint64_t id = r->id;
  const std::size_t n = r->components.size();
  for (std::size_t i = 0; i < n; ++i) {
    ObjectRecord* now = Resolve(id);
    if (!now || now->pendingDestroy || i >= now->components.size()) break;
    std::shared_ptr<Component> c = now->components[i];
    if (c->enabled) c->OnPointerClick();
  }
}

void Engine::Impl::InputPass() {
  if (!input.empty()) {
    inputStep.swap(input);
    // A tap comes as a press and a release at one point with nothing run between them: the
    // release hits what the press hit, so the scene is searched once.
    const PendingInput* lastPress = nullptr;
    ObjectRecord* pressHit = nullptr;
    for (const PendingInput& e : inputStep) {
      const PendingInput* before = lastPress;
      lastPress = nullptr;
      pointerAt = e.at;
      if (e.kind == PendingInput::Kind::Move) continue;
      if (e.kind == PendingInput::Kind::Down) {
        pointerHeld = true;
        // A press on a scene not yet shown long enough is not a press at all.
        ObjectRecord* hit = TakesPresses() ? HitTest(e.at) : nullptr;
        pressed = hit ? hit->id : 0;
        lastPress = &e;
        pressHit = hit;
        continue;
      }
      pointerHeld = false;
      // A release clicks only what was pressed: with nothing pressed there is nothing to find.
      ObjectRecord* hit = !pressed ? nullptr : before && before->at == e.at ? pressHit : HitTest(e.at);
      const bool same = hit && hit->id == pressed;
      pressed = 0;
      lastClick = same ? hit->id : 0;
      if (same) Click(hit);
    }
    inputStep.clear();
  }
  UpdatePressedLook();
}

void Engine::Impl::UpdatePressedLook() {
  pressedLook = 0;
  if (!pointerHeld || !pressed) return;
  ObjectRecord* hit = HitTest(pointerAt);
  if (hit && hit->id == pressed && hit->button && hit->button->interactable) pressedLook = pressed;
}

std::vector<Clickable> Engine::Impl::ListClickables() {
  std::vector<Clickable> list;
  if (!TakesPresses()) return list;
  RefreshLists();
  const ScreenMapping screen = Screen();
  for (ObjectRecord* r : withClickAreas) {
    if (!r->click || !r->click->enabled || !Live(r)) continue;
    if (r->button && (!r->button->enabled || !r->button->interactable)) continue;
    const std::optional<PixelRect> area = ClickPixels(r, screen);
    if (!area) continue;
    // Only what a click at its centre reaches: not what a pop-up, the overlay or another piece
    // covers there, and not what lies off the screen.
    const Vec2 centre = area->Center();
    if (centre.x < 0 || centre.y < 0 || centre.x >= float(screen.Width()) ||
        centre.y >= float(screen.Height()))
      continue;
    if (HitTest(centre) != r) continue;
    list.push_back({r->name, r->button ? r->button->onClick : std::string("OnPointerClick"),
                    int(std::lround(area->x)), int(std::lround(area->y)), int(std::lround(area->w)),
                    int(std::lround(area->h))});
  }
  return list;
}

Object Engine::HitTest(Vec2 pixel) const {
  ObjectRecord* r = impl_->HitTest(pixel);
  return r ? Object::FromId(r->id) : Object{};
}

std::optional<Vec2> Engine::ClickPoint(Object object) const {
  ObjectRecord* r = impl_->Resolve(object.Id());
  if (!r) return std::nullopt;
  const std::optional<PixelRect> area = Impl::ClickPixels(r, impl_->Screen());
  if (!area) return std::nullopt;
  return area->Center();
}

std::vector<Clickable> Engine::Clickables() const {
  return impl_->ListClickables();
}

Object LastClickTarget() {
  Impl* I = Cur();
  return I ? Object::FromId(I->lastClick) : Object{};
}

}  // namespace quad::engine

namespace quad {

bool BackKeyDown() {
  auto* I = engine::Cur();
  return I && I->backDown;
}

}  // namespace quad
