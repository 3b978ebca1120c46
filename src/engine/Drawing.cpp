// What a backend draws and whether it needs to keep drawing.
#include <algorithm>
#include <cmath>

#include "engine/EngineImpl.h"
#include "engine/WebClient.h"

namespace quad::engine {

namespace {

// A held button is drawn a little darker and smaller, so the press shows before the release.
constexpr float kPressedShade = 0.85f;
constexpr float kPressedSize = 0.96f;

// Shrinks the sprite about its centre on screen. The pixel rectangle's x and y name a corner, so
// they must move too: one at x 50 and 100 wide has its centre at 100, becomes 96 wide and moves to
// x 52.
void Press(DrawItem& d) {
  d.tint.r *= kPressedShade;
  d.tint.g *= kPressedShade;
  d.tint.b *= kPressedShade;
  d.rect.size = {d.rect.size.x * kPressedSize, d.rect.size.y * kPressedSize};
  const Vec2 c = d.pixels.Center();
  d.pixels.w *= kPressedSize;
  d.pixels.h *= kPressedSize;
  d.pixels.x = c.x - d.pixels.w * 0.5f;
  d.pixels.y = c.y - d.pixels.h * 0.5f;
}

// A button that cannot be pressed now (disabled, or not interactable) is drawn faded, its label too.
constexpr float kDimmedAlpha = 0.5f;

// An object without a button is not dimmed. Parents are not looked at, so a label on a child
// object fades only if that child carries the button itself.
bool Dimmed(const ObjectRecord* r) {
  return r->button && (!r->button->enabled || !r->button->interactable);
}

}  // namespace

ScreenMapping Engine::Screen() const {
  return impl_->Screen();
}

ScreenMapping Engine::ScreenOf(int width, int height) const {
  return ScreenMapping(width, Impl::GameHeight(width, height), impl_->orthographicSize);
}

// The stamp lets BannerHeight() reuse this answer until activityChanges moves on. Without ads the
// height is 0, which is kept the same way.
float Engine::Impl::AskBannerHeight() const {
  bannerKnown = ads ? ads->BannerHeight() : 0.0f;
  bannerKnownAt = activityChanges;
  return bannerKnown;
}

int Engine::Impl::GameHeight(int width, int height) {
  const float banner = current ? current->BannerHeight() : Ads().BannerHeight();
  if (banner == 0) return height;  // asked every frame: no banner, no band to work out
  const float band = banner * ScreenMapping::LayerScale(float(width), float(height));
  // The band is rounded to whole pixels and takes at most a quarter of the height: on a screen
  // 1000 high, a band of 180.4 leaves 820, while one of 300 is cut to 250 and leaves 750.
  return height - std::clamp(int(std::lround(band)), 0, height / 4);
}

std::vector<DrawItem> Engine::CollectDrawList() const {
  return CollectDrawList(Screen());
}

std::vector<DrawItem> Engine::CollectDrawList(const ScreenMapping& screen) const {
  const Impl& I = *impl_;
  std::vector<DrawItem> items;
  for (const ObjectRecord* r : I.order) {
    if (!r || !Impl::Live(r)) continue;
    const bool hasSprite = r->sprite && r->sprite->enabled;
    const bool hasText = r->text && r->text->enabled;
    if (!hasSprite && !hasText) continue;
    const Layer layer = Impl::LayerOf(r);
    if (hasSprite) {
      DrawItem d;
      d.kind = DrawItem::Kind::Sprite;
      d.image = r->sprite->image;
      const Vec3 p = Impl::WorldPosition(r);
      d.rect = Rect{{p.x, p.y}, {r->sprite->size.x * r->scale.x, r->sprite->size.y * r->scale.y}};
      d.screenLayer = layer.has_value();
      d.pixels = screen.ToPixels(d.rect, layer);
      d.tint = r->sprite->tint;
      d.order = r->sprite->order;
      d.sequence = r->sequence;
      // The button's state is checked as well as the id, so a button disabled while held loses the
      // pressed look. This is the reverse of Dimmed(), so a sprite is drawn pressed or faded, not
      // both.
      if (r->id == I.pressedLook && r->button && r->button->enabled && r->button->interactable) Press(d);
      if (Dimmed(r)) d.tint.a *= kDimmedAlpha;
      items.push_back(std::move(d));
    }
    if (hasText) {
      DrawItem d;
      d.kind = DrawItem::Kind::Text;
      d.rect = Impl::TextRect(r);
      d.screenLayer = layer.has_value();
      d.pixels = screen.ToPixels(d.rect, layer);
      d.tint = r->text->color;
      d.order = r->text->order;
      d.sequence = r->sequence;
      d.text = &*r->text;
      if (Dimmed(r)) d.tint.a *= kDimmedAlpha;
      items.push_back(std::move(d));
    }
  }
  // A sprite and a label of the same object share a sequence. With equal orders they tie, and the
  // stable sort keeps the sprite, which was pushed first, behind its label.
  std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
    return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
  });
  return items;
}

bool Engine::ReadyToDraw() const {
  return impl_->sceneStarted;
}

bool Engine::Animating() const {
  const Impl& I = *impl_;
  if (I.pendingScene || !I.sceneStarted || !I.input.empty() || I.backQueued) return true;
  for (const auto& t : I.tweens)
    if (!t->finished) return true;
  for (const ObjectRecord* r : I.order) {
    if (!r || !Impl::Live(r)) continue;
    if (r->animator) {
      const Animator& a = *r->animator;
      const AnimatorRuntime& rt = r->animRt;
      if (AnimatorAccess::HasPending(a)) return true;
      if (!rt.begun && !a.CurrentState().empty() && a.Controller()) return true;
      if (!Impl::StepsFollow(r)) return true;  // another animator was put in place: it starts
      // A clip that does not loop counts until its time reaches its length: at 0.4 of 0.5 it still
      // plays, at 0.5 it is done.
      if (rt.clip && (rt.clip->loop || a.StateTime() < rt.clip->length)) return true;
    }
    for (const auto& c : r->components)
      if (!ComponentAccess::Routines(*c).empty()) return true;
  }
  return WebBusy();
}

std::optional<double> Engine::NextWakeTime() const {
  const Impl& I = *impl_;
  std::optional<double> next;
  // The end of the click guard changes what can be clicked, which the event log reports.
  if (I.guardUntil && *I.guardUntil > I.time) next = *I.guardUntil;
  for (const ObjectRecord* r : I.order) {
    if (!r || !Impl::Live(r)) continue;
    for (const auto& c : r->components)
      for (const Routine& routine : ComponentAccess::Routines(*c)) {
        const auto& p = routine.GetHandle().promise();
        // Only waits for seconds have a known time. The earliest wins, so a guard ending at 5.0
        // and routines due at 3.2 and 4.0 give 3.2.
        if (p.wait == Routine::promise_type::Wait::Seconds && (!next || p.due < *next)) next = p.due;
      }
  }
  return next;
}

}  // namespace quad::engine
