// The engine object: construction, the frame loop and the input queue.
#include "engine/Engine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/EngineImpl.h"
#include "engine/WebClient.h"

namespace quad::engine {

Engine::Impl* Engine::Impl::current = nullptr;

// The later initializers read the member config, not the moved-from parameter. This works because
// Impl declares config before random and orthographicSize.
Engine::Impl::Impl(EngineConfig c)
    : config(std::move(c)), random(config.seed), orthographicSize(config.orthographicSize) {
  slots.emplace_back();  // slot 0 is never used, so no live id is 0
  order.reserve(256);
  routineStep.reserve(64);
  input.reserve(8);
  inputStep.reserve(8);
}

// A sink gets the line unchanged; on stderr, line breaks become spaces so that one message stays
// one line.
void Engine::Impl::Emit(std::string_view line) const {
  if (logSink) {
    logSink(line);
    return;
  }
  std::string one(line);
  for (char& ch : one)
    if (ch == '\n' || ch == '\r') ch = ' ';
  std::fprintf(stderr, "%s\n", one.c_str());
}

void Engine::Impl::Report(std::string_view line) {
  ++errors;
  Emit(line);
}

void Engine::Reseed(std::uint64_t seed) {
  impl_->random.seed(seed);
}

Engine::Engine(EngineConfig config) : impl_(std::make_unique<Impl>(std::move(config))) {
  ++Impl::renames;  // handles kept from another engine may name other objects here
  if (Impl::current) impl_->Emit("engine: a second engine replaces the running one");
  Impl::current = impl_.get();
  // Must follow the assignment of current: PublishHandles() returns without doing anything for an
  // engine that is not the current one.
  impl_->PublishHandles();
  impl_->self = this;
  impl_->prefs = std::make_unique<Preferences>(impl_->config.prefsDirectory,
                                               [i = impl_.get()](std::string_view line) { i->Emit(line); });
}

Engine::~Engine() {
  Impl& I = *impl_;
  // Every object goes, with OnDestroy, while the engine still answers calls.
  for (ObjectRecord* r : I.order)
    if (r) I.MarkDestroy(r);
  I.RunDestruction();
  I.ClearGraveyard();
  I.tweens.clear();
  I.orphans.clear();
  CancelAllWeb();
  // An engine that a newer one has replaced must leave the handle table alone, as the table then
  // describes the newer engine's objects.
  if (Impl::current == impl_.get()) {
    Impl::current = nullptr;
    detail::handleTable = {};
  }
}

Engine* Engine::Current() {
  return Impl::current ? Impl::current->self : nullptr;
}

void Engine::SetAudio(AudioOut* audio) {
  impl_->audio = audio;
}
void Engine::SetServices(Services* services) {
  impl_->services = services;
  impl_->pollScreen = !services || !services->ReportsScreenChanges();
  impl_->ScreenChanged();
}
void Engine::ScreenChanged() {
  impl_->ScreenChanged();
}
void Engine::SetAds(AdSdk* ads) {
  impl_->ads = ads;
  // Makes the cached banner height stale, and with it the game's height, so both are worked out
  // with the new SDK at their next use.
  ++impl_->activityChanges;
}
void Engine::SetLogSink(std::function<void(std::string_view)> sink) {
  impl_->logSink = std::move(sink);
}
void Engine::SetEventLog(std::function<void(std::string_view)> sink) {
  impl_->eventSink = std::move(sink);
}
int Engine::ReportedErrors() const {
  return impl_->errors;
}
Preferences& Engine::Prefs() {
  return *impl_->prefs;
}

// The first scene of that name wins. An unknown name is counted as an error and loads nothing.
void Engine::Start(std::string_view sceneName) {
  Impl& I = *impl_;
  for (std::size_t i = 0; i < I.scenes.size(); ++i)
    if (I.scenes[i].name == sceneName) {
      I.LoadSceneNow(int(i));
      return;
    }
  I.Report("engine: no scene named '" + std::string(sceneName) + "' to start");
}

void Engine::Frame(double dt) {
  Impl& I = *impl_;
  if (!(dt >= 0 && dt <= std::numeric_limits<double>::max())) {  // also NaN and infinity
    I.Report("engine: frame time must be a finite number >= 0; using 0");
    dt = 0;
  }
  ++I.frame;
  I.screenFresh = false;
  I.time += dt;
  I.delta = dt;
  // A back press shows in backDown for one frame: the queued flag moves over here and is cleared,
  // so several presses between two frames count as one.
  I.backDown = I.backQueued;
  I.backQueued = false;

  // so no component hears of a click before its Start
  if (!I.needsStart.empty() || !I.audioToStart.empty()) I.StartPass();
  if (!I.sceneStarted) {
    // This frame's picture is the new scene's first: the click guard counts from it.
    I.sceneStarted = true;
    // With the clock at 12.0 and a guard of 0.3, TakesPresses() turns true at 12.3. With a guard
    // of 0 or less it is true in this very frame.
    I.guardUntil = I.time + std::max(0.0, I.config.clickGuardSeconds);
  }
  I.InputPass();
  I.UpdatePass();
  I.AnimatorPass();
  I.TweenPass();
  PollWeb();
  I.RoutinePass();
  if (I.pendingScene) {
    const int index = *I.pendingScene;
    // Cleared before loading, so that a scene request made during the load is kept for the next
    // frame.
    I.pendingScene.reset();
    I.LoadSceneNow(index);
  }
  if (I.anyPendingDestroy) I.RunDestruction();
  if (!I.graveyard.empty()) I.ClearGraveyard();
  if (I.Logging()) I.WatchPass();
}

void Engine::PointerDown(Vec2 pixel) {
  impl_->input.push_back({PendingInput::Kind::Down, pixel});
}
void Engine::PointerUp(Vec2 pixel) {
  impl_->input.push_back({PendingInput::Kind::Up, pixel});
}
// Down, Move, Move, Up is queued as Down, Move, Up. Only a Move at the very end is overwritten,
// which keeps moves in their place between presses and releases.
void Engine::PointerMove(Vec2 pixel) {
  auto& input = impl_->input;
  if (!input.empty() && input.back().kind == PendingInput::Kind::Move)
    input.back().at = pixel;  // only the latest place of a drag matters
  else
    input.push_back({PendingInput::Kind::Move, pixel});
}
void Engine::PressBack() {
  impl_->backQueued = true;
}

}  // namespace quad::engine
