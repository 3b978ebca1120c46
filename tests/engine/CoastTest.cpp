// Quiet frames run together end exactly where the same frames run one by one end, and only
// frames that are truly quiet are run together.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineExtras.h"
#include "engine/headless/Headless.h"
#include "platform/Animation.h"
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Tween.h"

namespace quad::engine::test {
namespace {

constexpr double kFrame = 1.0 / 60;

// Has an Update that changes nothing while its flag is down.
class Watcher : public Component {
 public:
  void Update() override { ++updates; }
  bool UpdateIsIdle() const override { return idle; }
  bool idle = true;
  int updates = 0;
};

// Resumes once after a wait, and notes the frame time it resumed at.
class Sleeper : public Component {
 public:
  void Start() override { StartRoutine(Wait()); }
  Routine Wait() {
    co_await WaitSeconds(0.75);
    wokeAt = Time();
  }
  double wokeAt = -1;
};

// Counts the clip events it hears.
class Ticker : public Component {
 public:
  const OperationTable* Operations() const override {
    static const auto table = MakeOperations<Ticker>({{"Tick", &Ticker::Tick}});
    return &table;
  }
  void Tick() { ++ticks; }
  int ticks = 0;
};

std::shared_ptr<const AnimatorController> Pulse(bool withEvent) {
  auto c = std::make_shared<AnimatorController>();
  AnimationClip clip;
  clip.name = "pulse";
  clip.length = 0.7;
  clip.loop = true;
  clip.tracks.push_back({AnimationTrack::Property::Alpha, {{0, 1.f}, {0.35, 0.4f}, {0.7, 1.f}}});
  clip.tracks.push_back({AnimationTrack::Property::ScaleFactor, {{0, 1.f}, {0.35, 1.3f}, {0.7, 1.f}}});
  if (withEvent) clip.events.push_back({0.5, "Tick"});
  c->states = {clip};
  c->initialState = "pulse";
  return c;
}

struct Quirks {
  bool heardProgress = false;  // the game hears of the glide's progress (otherwise the engine places it)
  bool clipEvent = false;      // the pulse has an event
  bool watcherIdle = true;     // the watcher says its Update is idle
};

struct Outcome {
  double time = 0;
  Vec3 glider;
  Vec2 pulseScale;
  float pulseAlpha = 0;
  double pulseTime = 0;
  double wokeAt = 0;
  int progressCalls = 0;
  int ticks = 0;
  int coasted = 0;
};

// Plays the scene for `frames` frames, one by one or with quiet frames run together.
Outcome Play(const Quirks& setup, int frames, bool coast) {
  HeadlessBackend backend(EngineConfig{.seed = 7});
  backend.SetFrameTime(kFrame);
  auto progress = std::make_shared<int>(0);
  SetSceneList({{"Scene", [&] {
                   Object glider = CreateObject("Glider");
                   glider.SetPosition(Vec3{0, 0, 2});
                   glider.AddComponent<Sleeper>();
                   glider.AddComponent<Watcher>().idle = setup.watcherIdle;
                   TweenSpec glide;
                   glide.name = "glide";
                   glide.from = {0, 0};
                   glide.to = {3, -2};
                   glide.duration = 1.9;
                   glide.ease = Ease::SineIn;
                   glide.drivesPosition = !setup.heardProgress;
                   if (setup.heardProgress) glide.onProgress = [progress](Vec2) { ++*progress; };
                   StartTween(glider, std::move(glide));
                   Object pulse = CreateObject("Pulse");
                   pulse.AddSprite().image = "dot";
                   pulse.SetScale({2, 2});
                   pulse.AddAnimator(Pulse(setup.clipEvent));
                   pulse.AddComponent<Ticker>();
                 }}});
  backend.Start("Scene");
  Outcome out;
  for (int run = 0; run < frames;) {
    backend.Step();
    ++run;
    if (coast && run < frames) {
      const int n = backend.Coast(frames - run);
      out.coasted += n;
      run += n;
    }
  }
  const Object glider = Find("Glider");
  const Object pulse = Find("Pulse");
  out.time = Time();
  out.glider = glider.Position();
  out.pulseScale = pulse.Scale();
  out.pulseAlpha = pulse.GetSprite().tint.a;
  out.pulseTime = pulse.GetAnimator().StateTime();
  out.wokeAt = glider.GetComponent<Sleeper>()->wokeAt;
  out.progressCalls = *progress;
  out.ticks = pulse.GetComponent<Ticker>()->ticks;
  return out;
}

bool SameBits(double a, double b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}
bool SameBits(float a, float b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(Coast, EndsBitForBitWhereFramesOneByOneEnd) {
  // Stops inside the glide, just after the routine, after the glide, and long after.
  for (const int frames : {20, 46, 47, 130, 400}) {
    const Outcome one = Play({}, frames, false);
    const Outcome together = Play({}, frames, true);
    SCOPED_TRACE("after " + std::to_string(frames) + " frames");
    EXPECT_GT(together.coasted, frames / 2) << "most of these frames are quiet";
    EXPECT_TRUE(SameBits(one.time, together.time));
    EXPECT_TRUE(SameBits(one.glider.x, together.glider.x) && SameBits(one.glider.y, together.glider.y) &&
                SameBits(one.glider.z, together.glider.z));
    EXPECT_TRUE(SameBits(one.pulseScale.x, together.pulseScale.x));
    EXPECT_TRUE(SameBits(one.pulseAlpha, together.pulseAlpha));
    EXPECT_TRUE(SameBits(one.pulseTime, together.pulseTime));
    EXPECT_TRUE(SameBits(one.wokeAt, together.wokeAt)) << one.wokeAt << " vs " << together.wokeAt;
  }
}

TEST(Coast, FramesThatMatterAreNotRunTogether) {
  struct Case {
    const char* what;
    Quirks setup;
  };
  const Case cases[] = {
      {"a component that is not idle", {.watcherIdle = false}},
      {"a glide whose progress the game hears", {.heardProgress = true}},
  };
  for (const Case& c : cases) {
    const Outcome one = Play(c.setup, 100, false);
    const Outcome together = Play(c.setup, 100, true);
    EXPECT_EQ(together.coasted, 0) << c.what;
    EXPECT_EQ(together.progressCalls, one.progressCalls) << c.what;
  }
  // A clip event stops each run of quiet frames short of it, and fires in its own frame.
  const Outcome one = Play({.clipEvent = true}, 200, false);
  const Outcome together = Play({.clipEvent = true}, 200, true);
  EXPECT_GT(together.coasted, 0);
  EXPECT_EQ(together.ticks, one.ticks);
  EXPECT_GT(one.ticks, 3);
  EXPECT_TRUE(SameBits(one.pulseTime, together.pulseTime));
  EXPECT_TRUE(SameBits(one.pulseAlpha, together.pulseAlpha));
}

// Runs of quiet frames move only the clips that the frames one by one would step: one switched off
// with its parent stays where it was.
TEST(Coast, AClipSwitchedOffStaysWhereItWas) {
  HeadlessBackend backend;
  backend.SetFrameTime(kFrame);
  SetSceneList({{"Scene", [] {
                   Object holder = CreateObject("Holder");
                   Object pulse = CreateObject("Pulse", holder);
                   pulse.AddSprite().image = "dot";
                   pulse.AddAnimator(Pulse(false));
                 }}});
  backend.Start("Scene");
  for (int i = 0; i < 3; ++i) backend.Step();
  const Object pulse = Find("Pulse");
  const double before = pulse.GetAnimator().StateTime();
  EXPECT_GT(before, 0);
  Find("Holder").SetActive(false);
  EXPECT_EQ(backend.Coast(30), 0) << "the next frame's passes see the switch first";
  backend.Step();
  EXPECT_GT(backend.Coast(30), 0);
  EXPECT_TRUE(SameBits(pulse.GetAnimator().StateTime(), before));
}

TEST(Coast, InputWaitingStopsIt) {
  HeadlessBackend backend;
  SetSceneList({{"Scene", [] { CreateObject("Idle").AddComponent<Watcher>(); }}});
  backend.Start("Scene");
  backend.Step();
  EXPECT_GT(backend.Coast(10), 0);
  backend.GetEngine().PointerDown({5, 5});
  EXPECT_EQ(backend.Coast(10), 0) << "the press is for the next frame";
  backend.Step();
  backend.GetEngine().PressBack();
  EXPECT_EQ(backend.Coast(10), 0);
}

}  // namespace
}  // namespace quad::engine::test
