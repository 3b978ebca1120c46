// What a backend draws and whether it needs to keep drawing.
#include <algorithm>

#include "engine/EngineImpl.h"
#include "engine/WebClient.h"

namespace quad::engine {

std::vector<DrawItem> Engine::CollectDrawList() const {
  std::vector<DrawItem> items;
  for (const ObjectRecord* r : impl_->order) {
    if (!r || !Impl::Live(r)) continue;
    if (r->sprite && r->sprite->enabled) {
      DrawItem d;
      d.kind = DrawItem::Kind::Sprite;
      d.image = r->sprite->image;
      const Vec3 p = Impl::WorldPosition(r);
      d.rect = Rect{{p.x, p.y}, {r->sprite->size.x * r->scale.x, r->sprite->size.y * r->scale.y}};
      d.tint = r->sprite->tint;
      d.order = r->sprite->order;
      d.sequence = r->sequence;
      items.push_back(std::move(d));
    }
    if (r->text && r->text->enabled) {
      DrawItem d;
      d.kind = DrawItem::Kind::Text;
      d.rect = Impl::TextRect(r);
      d.tint = r->text->color;
      d.order = r->text->order;
      d.sequence = r->sequence;
      d.text = &*r->text;
      items.push_back(std::move(d));
    }
  }
  std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
    return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
  });
  return items;
}

bool Engine::Animating() const {
  const Impl& I = *impl_;
  if (I.pendingScene || !I.input.empty() || I.backQueued) return true;
  for (const auto& t : I.tweens)
    if (!t->finished) return true;
  for (const ObjectRecord* r : I.order) {
    if (!r || !Impl::Live(r)) continue;
    if (r->animator) {
      const Animator& a = *r->animator;
      const AnimatorRuntime& rt = r->animRt;
      if (!AnimatorAccess::Pending(a).empty()) return true;
      if (!rt.begun && !a.CurrentState().empty() && a.Controller()) return true;
      if (rt.clip && (rt.clip->loop || a.StateTime() < rt.clip->length)) return true;
    }
    for (const auto& c : r->components)
      if (!ComponentAccess::Routines(*c).empty()) return true;
  }
  return WebBusy();
}

std::optional<double> Engine::NextWakeTime() const {
  std::optional<double> next;
  for (const ObjectRecord* r : impl_->order) {
    if (!r || !Impl::Live(r)) continue;
    for (const auto& c : r->components)
      for (const Routine& routine : ComponentAccess::Routines(*c)) {
        const auto& p = routine.GetHandle().promise();
        if (p.wait == Routine::promise_type::Wait::Seconds && (!next || p.due < *next)) next = p.due;
      }
  }
  return next;
}

}  // namespace quad::engine
