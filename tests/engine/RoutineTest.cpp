// Timed routines: when waits resume, that chained waits keep the overshoot, and that routines end
// with their owner.
#include "EngineFixture.h"

namespace quad::engine::test {
namespace {

// Notes the frame at which each step resumes.
Routine Waits(int count, double seconds, std::vector<std::uint64_t>* frames, std::vector<double>* times) {
  for (int i = 0; i < count; ++i) {
    co_await WaitSeconds(seconds);
    frames->push_back(FrameCount());
    // A caller that needs just the frame numbers passes null for times.
    if (times) times->push_back(Time());
  }
}

// Counts in frames where Waits counts in seconds, so the length of a frame plays no part. The
// routine holds a plain pointer across its waits, so the vector must outlive it.
Routine Frames(int count, std::vector<std::uint64_t>* frames) {
  for (int i = 0; i < count; ++i) {
    co_await NextFrame();
    frames->push_back(FrameCount());
  }
}

class RoutineTest : public EngineTest {
 protected:
  // Builds the scene on the first call, and again whenever owner_ has become empty. A test that
  // has destroyed the owner must therefore check owner_ before it calls this, or it gets a new
  // scene in place of the old object.
  Component& Owner() {
    if (!owner_) {
      OneScene([this] { owner_ = Probed("Owner"); });
    }
    return *owner_.GetComponent<Probe>();
  }
  // A test may fill this from a scene of its own before it calls Owner(), which then builds
  // nothing.
  Object owner_;
  std::vector<std::uint64_t> frames_;
};

TEST(RoutineWait, ResumesOnTheFirstFrameAtOrPastItsTime) {
  struct Case {
    double wait, dt;
    std::uint64_t frame;
  };
  // 0.1 summed ten times is just below 1.0; the wait must not slip a frame for it.
  for (const Case c :
       {Case{0.5, 0.1, 5}, Case{0.5, 0.2, 3}, Case{0.5, 0.25, 2}, Case{1.0, 0.1, 10}, Case{0.5, 1.0, 1}}) {
    // A new backend for each case starts the frame count and the clock at zero.
    HeadlessBackend backend(EngineConfig{});
    std::vector<std::uint64_t> frames;
    SetSceneList({{"S", [] { CreateObject("O").AddComponent<Probe>("O", std::make_shared<Journal>()); }}});
    backend.Start("S");
    Find("O").GetComponent<Probe>()->StartRoutine(Waits(1, c.wait, &frames, nullptr));
    // Twelve frames are more than the slowest case needs, which is ten. With a wait of 0.5 and
    // frames of 0.2, the clock reads 0.2, 0.4 and 0.6, so the routine resumes in frame 3.
    for (int i = 0; i < 12; ++i) backend.Step(c.dt);
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{c.frame})) << "wait " << c.wait << " at dt " << c.dt;
  }
}

TEST_F(RoutineTest, ChainedWaitsDoNotDrift) {
  std::vector<double> times;
  Owner().StartRoutine(Waits(10, 0.5, &frames_, &times));
  // Frames of 0.3 do not divide the waits of 0.5. The tenth wait is due at 5.0: frame 16 is at 4.8
  // and frame 17 at 5.1. Were each wait counted from the frame that resumed it, each would take
  // two frames and the last would end in frame 20.
  for (int i = 0; i < 20; ++i) Frame(0.3);
  ASSERT_EQ(frames_.size(), 10u);
  EXPECT_EQ(frames_.back(), 17u) << "the tenth wait ends at the first frame at or past 5.0 s";
  EXPECT_NEAR(times.back(), 5.1, 1e-9);
  EXPECT_EQ(frames_[1], 4u) << "the second wait counts from 0.5 s, not from the 0.6 s frame";
}

TEST_F(RoutineTest, NextFrameResumesInTheFollowingFrame) {
  Owner();
  Frame();
  owner_.GetComponent<Probe>()->onUpdate = [this] {
    Owner().StartRoutine(Frames(2, &frames_));
    owner_.GetComponent<Probe>()->onUpdate = nullptr;
  };
  Frame();  // frame 2 starts it in Update: not resumed in this frame's routine step
  Frame();
  Frame();
  EXPECT_EQ(frames_, (std::vector<std::uint64_t>{3, 4}));
}

Routine Starter(Component* owner, std::vector<std::uint64_t>* frames) {
  // The owner pointer is used after this wait. In the test the routine runs on that same owner and
  // ends with it, so when it resumes the owner is still there.
  co_await WaitSeconds(0.1);
  owner->StartRoutine(Frames(1, frames));
}

TEST_F(RoutineTest, RoutineStartedInsideARoutineWaitsForTheNextStep) {
  Owner().StartRoutine(Starter(&Owner(), &frames_));
  Frame(0.1);
  // Starter resumed in this frame and started the inner routine, which is not picked up in the
  // same step. Its own wait ends in frame 2.
  EXPECT_TRUE(frames_.empty());
  Frame(0.1);
  EXPECT_EQ(frames_, (std::vector<std::uint64_t>{2}));
}

TEST_F(RoutineTest, RoutinesOfAGoneOwnerNeverResume) {
  enum class End { Destroy, Deactivate, Stop };
  for (End end : {End::Destroy, End::Deactivate, End::Stop}) {
    // Empties the handle so that Owner() builds a new scene for this case.
    owner_ = {};
    frames_.clear();
    Owner().StartRoutine(Waits(3, 0.2, &frames_, nullptr));
    EXPECT_EQ(Owner().RunningRoutines(), 1u);
    Frame(0.2);
    ASSERT_EQ(frames_.size(), 1u);
    if (end == End::Destroy) Destroy(owner_);
    if (end == End::Deactivate) owner_.SetActive(false);
    if (end == End::Stop) Owner().StopAllRoutines();
    // The handle may be empty after Destroy, and Owner() would then build a new scene instead of
    // showing the old owner.
    if (owner_) {
      EXPECT_EQ(Owner().RunningRoutines(), 0u);
      owner_.SetActive(true);  // coming back does not revive them
    }
    // One second of frames, while the two waits left would need 0.4, so a routine still alive
    // would have added to frames_.
    for (int i = 0; i < 5; ++i) Frame(0.2);
    EXPECT_EQ(frames_.size(), 1u) << "case " << int(end);
    if (owner_) Destroy(owner_);
    Frame();
  }
}

TEST_F(RoutineTest, RoutineThatDeactivatesItsOwnerStopsThere) {
  std::vector<std::uint64_t> frames;
  Owner();
  // What it needs comes in as parameters, which a coroutine copies into its own state. Captures
  // would stay in the lambda object instead.
  auto selfStop = [](Object o, std::vector<std::uint64_t>* f) -> Routine {
    co_await NextFrame();
    o.SetActive(false);
    f->push_back(1);  // runs on to its next wait
    co_await NextFrame();
    f->push_back(2);
  };
  Owner().StartRoutine(selfStop(owner_, &frames));
  for (int i = 0; i < 4; ++i) Frame();
  // Switching the owner back on must not bring the second step, so the 2 never appears.
  owner_.SetActive(true);
  for (int i = 0; i < 4; ++i) Frame();
  EXPECT_EQ(frames, (std::vector<std::uint64_t>{1}));
}

Routine Download(std::string url, WebResponse* out, std::vector<std::uint64_t>* frames) {
  // The address is taken by value and the request is a named local, so both live in the routine's
  // state until the wait is over.
  const WebRequest request{.url = std::move(url)};
  *out = co_await Fetch(request);
  frames->push_back(FrameCount());
}

TEST_F(RoutineTest, WebWaitResumesWhenTheRequestIsOver) {
  WebResponse response;
  // Set to true beforehand, so that the false found below must have come from the answer.
  response.ok = true;
  Owner().StartRoutine(Download("file:///etc/hostname", &response, &frames_));  // refused without the network
  // Even a refused request does not resume the routine inside StartRoutine: the answer arrives in
  // the first frame.
  EXPECT_TRUE(frames_.empty());
  Frame();
  EXPECT_EQ(frames_, (std::vector<std::uint64_t>{1}));
  EXPECT_FALSE(response.ok);
  EXPECT_FALSE(response.error.empty());
  EXPECT_TRUE(response.body.empty());
}

// The routine pass skips its walk while no routine is listed: one ending, stopped or gone must
// leave the others running, and one started once all are over must run.
TEST_F(RoutineTest, RoutinesRunOnWhileOthersEndStopOrGo) {
  Object stopped, gone;
  std::vector<std::uint64_t> lost, later;
  OneScene([&] {
    owner_ = Probed("Owner");
    stopped = Probed("Stopped");
    gone = Probed("Gone");
  });
  Component& stoppedOwner = *stopped.GetComponent<Probe>();
  Owner().StartRoutine(Frames(1, &lost));  // ends in the first step
  stoppedOwner.StartRoutine(Frames(5, &lost));
  gone.GetComponent<Probe>()->StartRoutine(Frames(5, &lost));
  Owner().StartRoutine(Frames(4, &frames_));
  Frame();
  stoppedOwner.StopAllRoutines();
  Destroy(gone);
  // The first frame's notes are dropped, so anything in lost from here on comes from a routine
  // that should be over.
  lost.clear();
  for (int i = 0; i < 4; ++i) Frame();
  EXPECT_EQ(frames_, (std::vector<std::uint64_t>{1, 2, 3, 4}));
  EXPECT_TRUE(lost.empty());
  EXPECT_EQ(Owner().RunningRoutines(), 0u);
  // Frame 6 runs with no routine left. The one started after it must still be picked up, in frames
  // 7 and 8.
  Frame();
  stoppedOwner.StartRoutine(Frames(2, &later));
  Frame();
  Frame();
  EXPECT_EQ(later, (std::vector<std::uint64_t>{7, 8}));
}

TEST_F(RoutineTest, RoutineOnAnInactiveObjectDoesNotStart) {
  Owner();
  owner_.SetActive(false);
  const int before = Errors();
  Owner().StartRoutine(Frames(1, &frames_));
  EXPECT_EQ(Owner().RunningRoutines(), 0u);
  EXPECT_EQ(Errors(), before + 1);
  Probe loose("Loose", journal_);
  loose.StartRoutine(Frames(1, &frames_));  // no object: nothing
  // The refused routine was not put aside for later: with the object active again, the next frame
  // still resumes nothing.
  owner_.SetActive(true);
  Frame();
  EXPECT_TRUE(frames_.empty());
}

}  // namespace
}  // namespace quad::engine::test
