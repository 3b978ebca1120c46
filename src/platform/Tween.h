// The value-tween facility: named tweens of an object's 2D position.
//
// A tween belongs to its object: when the object is destroyed the tween is dropped and none of its
// callbacks runs. Progress is called once in every frame the tween advances, with the value at its
// time; completion is called once with the exact end value. Tweens advance after the animators and
// before the routines. A tween started in a frame first advances in the next one, except a tween
// started by a completion during the tween step: it begins when the completed one was due to end
// and advances at once by the time that frame had left over, so a chain of short tweens (a piece
// walking square by square) takes the same time at any frame rate and may end within one frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/Object.h"
#include "platform/Types.h"

namespace quad {

enum class Ease { Linear, SineIn, SineInOut };

// Fraction of the way after the elapsed fraction t (clamped to 0..1).
//   SineIn:    1 - cos(t*pi/2)
//   SineInOut: (1 - cos(pi*t)) / 2
float Evaluate(Ease ease, float t);

// A tween's progress or completion call. It keeps a callable whose captures fit in kInline bytes
// (a shared pointer and an object or two, as the game's completions hold) inside itself, and only
// a larger one on the heap: a piece walking square by square starts a tween every step.
class TweenCall {
 public:
  static constexpr std::size_t kInline = 48;

  TweenCall() = default;
  TweenCall(std::nullptr_t) {}
  template <class F, class D = std::decay_t<F>,
            class = std::enable_if_t<!std::is_same_v<D, TweenCall> && std::is_invocable_v<D&, Vec2>>>
  TweenCall(F&& f) {
    if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D> || IsFunction<D>::value)
      if (!f) return;  // an empty function or a null pointer: no call, as with std::function
    if constexpr (Fits<D>) {
      ::new (static_cast<void*>(storage_)) D(std::forward<F>(f));
      ops_ = &InlineOps<D>::ops;
    } else {
      *reinterpret_cast<D**>(storage_) = new D(std::forward<F>(f));
      ops_ = &HeapOps<D>::ops;
    }
  }
  TweenCall(TweenCall&& other) noexcept { TakeFrom(other); }
  TweenCall(const TweenCall& other) { CopyFrom(other); }
  TweenCall& operator=(TweenCall&& other) noexcept {
    if (this != &other) {
      Reset();
      TakeFrom(other);
    }
    return *this;
  }
  TweenCall& operator=(const TweenCall& other) {
    if (this != &other) {
      Reset();
      CopyFrom(other);
    }
    return *this;
  }
  TweenCall& operator=(std::nullptr_t) {
    Reset();
    return *this;
  }
  ~TweenCall() { Reset(); }

  explicit operator bool() const { return ops_ != nullptr; }
  void operator()(Vec2 v) const { ops_->call(storage_, v); }

 private:
  struct Ops {
    void (*call)(void* self, Vec2 v);
    void (*move)(void* to, void* from);  // leaves `from` destroyed; none: the bytes are copied
    void (*copy)(void* to, const void* from);
    void (*destroy)(void* self);  // none: nothing to destroy
  };
  template <class T>
  struct IsFunction : std::false_type {};
  template <class R, class... A>
  struct IsFunction<std::function<R(A...)>> : std::true_type {};
  template <class D>
  static constexpr bool Fits =
      sizeof(D) <= kInline &&
      alignof(D) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<D>;
  // A callable of plain values (a pointer and a handle, as most completions hold) is moved by its
  // bytes and needs no destruction (trivially copyable implies a trivial destructor): a walking
  // piece hands one over every step.
  template <class D>
  static constexpr bool Plain = std::is_trivially_copyable_v<D>;
  template <class D>
  struct InlineOps {
    static D& Of(void* p) { return *std::launder(static_cast<D*>(p)); }
    static void Move(void* to, void* from) {
      ::new (to) D(std::move(Of(from)));
      Of(from).~D();
    }
    static void Destroy(void* self) { Of(self).~D(); }
    static constexpr Ops ops = {[](void* self, Vec2 v) { Of(self)(v); }, Plain<D> ? nullptr : &Move,
                                [](void* to, const void* from) { ::new (to) D(Of(const_cast<void*>(from))); },
                                Plain<D> ? nullptr : &Destroy};
  };
  template <class D>
  struct HeapOps {
    static D*& Of(void* p) { return *static_cast<D**>(p); }
    static constexpr Ops ops = {
        [](void* self, Vec2 v) { (*Of(self))(v); }, nullptr,  // moved with the pointer's bytes
        [](void* to, const void* from) { Of(to) = new D(*Of(const_cast<void*>(from))); },
        [](void* self) { delete Of(self); }};
  };
  [[gnu::always_inline]] void Reset() {
    if (ops_ && ops_->destroy) ops_->destroy(storage_);
    ops_ = nullptr;
  }
  [[gnu::always_inline]] void TakeFrom(TweenCall& other) {
    if (!other.ops_) return;
    if (other.ops_->move)
      other.ops_->move(storage_, other.storage_);
    else
      std::memcpy(storage_, other.storage_, kInline);
    ops_ = std::exchange(other.ops_, nullptr);
  }
  void CopyFrom(const TweenCall& other) {
    if (!other.ops_) return;
    other.ops_->copy(storage_, other.storage_);
    ops_ = other.ops_;
  }

  alignas(std::max_align_t) mutable unsigned char storage_[kInline];
  const Ops* ops_ = nullptr;
};

// A tween's name, held without a copy: a walking piece starts a tween every step. Only a string
// literal, or a name the engine keeps (TweenName::Kept), can become one, so a name never outlives
// its characters.
class TweenName {
 public:
  constexpr TweenName() = default;
  template <std::size_t N>
  constexpr TweenName(const char (&literal)[N]) : view_(literal, N - 1) {}
  static TweenName Kept(std::string name);  // a copy kept for the rest of the run: a program has a few
  constexpr operator std::string_view() const { return view_; }

 private:
  constexpr explicit TweenName(std::string_view kept) : view_(kept) {}
  std::string_view view_;
};

struct TweenSpec {
  TweenName name;  // identifies the tween on its object
  Vec2 from;
  Vec2 to;
  double duration = 0;
  Ease ease = Ease::Linear;
  bool drivesPosition = false;  // true: the engine sets the object's x, y itself each frame
  TweenCall onProgress;
  TweenCall onComplete;
};

using TweenId = std::uint64_t;

// Starts a tween on the object, taking its description over; returns 0 (and does nothing) for a
// dead object. Taken by reference: a walking piece starts one every step.
TweenId StartTween(Object target, TweenSpec&& tween);

// In a tween's completion: a tween on the object, described as the completed one but for its from,
// to and duration, started as StartTween would start it; 0 (and nothing done) outside a completion
// or for a dead object. The completed tween's own room is used again when it can be: a walk's
// steps follow one another this way.
TweenId ContinueTween(Object target, Vec2 from, Vec2 to, double duration);

// A tween of a value from..to whose progress and completion the caller applies.
TweenId TweenValue(Object target, std::string name, Vec2 from, Vec2 to, double duration, Ease ease,
                   TweenCall onProgress, TweenCall onComplete);

// A tween of the object's position from where it stands to the target.
TweenId MoveTo(Object target, Vec2 to, double duration, Ease ease, std::function<void()> onComplete);

void CancelTween(TweenId id);
void CancelTweens(Object target);
bool IsTweening(Object target);

}  // namespace quad
