// Timed routines: C++20 coroutines owned by a component.
//
//   quad::Routine Blink(quad::Object o) {
//     co_await quad::WaitSeconds(0.5);
//     co_await quad::NextFrame();
//     quad::WebRequest request{.url = "https://..."};
//     quad::WebResponse r = co_await quad::Fetch(request);  // a named request (see Web.h)
//   }
//   component.StartRoutine(Blink(obj));
//
// A routine runs synchronously up to its first co_await when started. It ends with its owner
// (destroyed or deactivated): a routine of a gone owner never resumes. A wait resumes on the
// first frame at or past its due time; the next wait counts from the due time, not from the
// frame, so chained waits keep the overshoot and do not drift.
#pragma once

#include <coroutine>
#include <cstddef>
#include <exception>
#include <memory>
#include <string>
#include <utility>

namespace quad {

struct WebResponse;
struct WebRequest;
class PendingWeb;  // engine-side state of a request in flight

class Routine {
 public:
  struct promise_type {
    enum class Wait { Running, Seconds, Frame, Web, Done };
    Wait wait = Wait::Running;
    double due = 0;    // for Seconds: the time at which to resume
    double clock = 0;  // the routine's own time base: now, or the due time of the last wait
    std::shared_ptr<PendingWeb> web;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept {
      wait = Wait::Done;
      return {};
    }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool Valid() const { return bool(handle_); }
  bool Done() const { return !handle_ || handle_.promise().wait == promise_type::Wait::Done; }
  Handle GetHandle() const { return handle_; }
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }

 private:
  Handle handle_;
};

// co_await WaitSeconds(s): resume on the first frame at or past (routine clock + s).
struct WaitSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = Routine::promise_type::Wait::Seconds;
    p.due = p.clock + seconds;
  }
  void await_resume() const noexcept {}
};

// co_await NextFrame(): resume in the next frame's routine step.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = Routine::promise_type::Wait::Frame; }
  void await_resume() const noexcept {}
};

}  // namespace quad
