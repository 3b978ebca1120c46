// Tweens: the easing curves, the order and values of the calls, and tweens whose object goes.
#include <array>
#include <cmath>
#include <numbers>

#include "EngineFixture.h"
#include "engine/EngineImpl.h"

namespace quad::engine::test {
namespace {

TEST(Easing, CurvesAtATableOfPoints) {
  struct Case {
    Ease ease;
    float t, expected;
  };
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.25f},         {Ease::Linear, 0.5f, 0.5f},
      {Ease::SineIn, 0.0f, 0.0f},           {Ease::SineIn, 0.25f, 0.0761205f},
      {Ease::SineIn, 0.5f, 0.2928932f},     {Ease::SineIn, 0.75f, 0.6173166f},
      {Ease::SineIn, 1.0f, 1.0f},           {Ease::SineInOut, 0.0f, 0.0f},
      {Ease::SineInOut, 0.25f, 0.1464466f}, {Ease::SineInOut, 0.5f, 0.5f},
      {Ease::SineInOut, 0.75f, 0.8535534f}, {Ease::SineInOut, 1.0f, 1.0f},
      {Ease::SineIn, -1.0f, 0.0f},          {Ease::SineInOut, 2.0f, 1.0f},
      {Ease::Linear, 3.0f, 1.0f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-6) << int(c.ease) << " at " << c.t;
}

// Values are remembered by fraction and curve: every look, first or again, gives the curve's own
// value to the bit, whatever was looked at in between.
TEST(Easing, EveryLookGivesTheCurvesOwnValue) {
  auto direct = [](Ease ease, float t) {
    const double x = double(t);
    return ease == Ease::SineIn ? float(1.0 - std::cos(x * std::numbers::pi / 2))
                                : float((1.0 - std::cos(std::numbers::pi * x)) / 2);
  };
  for (int round = 0; round < 2; ++round)
    for (int i = 0; i <= 4096; ++i)
      for (const Ease ease : {Ease::SineIn, Ease::SineInOut}) {
        const float t = float(i) / 4096;
        ASSERT_EQ(Evaluate(ease, t), direct(ease, t)) << int(ease) << " at " << t << ", round " << round;
      }
}

// A call of plain values is moved by its bytes, a large one by its pointer, others by their own
// moves: whichever way, what was moved from is empty, what it went to and its copies call as the
// original did, and the captures are let go exactly once.
TEST(TweenCalls, MovesAndCopiesOfEveryKindCallAsTheOriginalAndLetGoOnce) {
  auto held = std::make_shared<int>(0);
  std::array<double, 16> bulk{};  // far past what is kept in place
  bulk[15] = 3;
  float seen = 0;
  float* out = &seen;
  std::vector<std::pair<const char*, TweenCall>> calls;
  calls.emplace_back("plain", [out](Vec2 v) { *out = v.x + 1; });
  calls.emplace_back("inline", [held, out](Vec2 v) { *out = v.x + 2 + float(*held); });
  calls.emplace_back("heap", [held, bulk, out](Vec2 v) { *out = v.x * float(bulk[15]); });
  const float expected[] = {6, 7, 15};
  for (std::size_t i = 0; i < calls.size(); ++i) {
    auto& [kind, original] = calls[i];
    const long before = held.use_count();
    const long captures = i == 0 ? 0 : 1;
    {
      TweenCall moved = std::move(original);
      EXPECT_FALSE(original) << kind;
      TweenCall copy = moved;
      TweenCall assigned;
      assigned = std::move(moved);
      EXPECT_FALSE(moved) << kind;
      EXPECT_EQ(held.use_count(), before + captures) << kind << ": moves add nothing, the copy adds one";
      for (TweenCall* c : {&copy, &assigned}) {
        seen = 0;
        (*c)({5, 0});
        EXPECT_EQ(seen, expected[i]) << kind;
      }
    }
    EXPECT_EQ(held.use_count(), before - captures) << kind << ": each let go once";
  }
  EXPECT_EQ(held.use_count(), 1);
}

class TweenTest : public EngineTest {
 protected:
  void SetUp() override {
    OneScene([this] { mover_ = Probed("Mover"); });
  }
  Object mover_;
  std::vector<std::string> calls_;
};

std::string Show(const char* what, Vec2 v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s %.4f %.4f", what, double(v.x), double(v.y));
  return buf;
}

TEST_F(TweenTest, ProgressEveryFrameThenCompletionWithTheExactEnd) {
  Frame(0.3);
  Vec2 last;
  mover_.GetComponent<Probe>()->onUpdate = [&] {
    TweenValue(
        mover_, "walk", {0, 0}, {3, 7}, 1.0, Ease::Linear, [&](Vec2 v) { calls_.push_back(Show("p", v)); },
        [&](Vec2 v) {
          last = v;
          calls_.push_back(Show("done", v));
        });
    mover_.GetComponent<Probe>()->onUpdate = nullptr;
  };
  Frame(0.3);
  EXPECT_TRUE(calls_.empty()) << "a tween started in a frame first advances in the next one";
  for (int i = 0; i < 6; ++i) Frame(0.3);
  EXPECT_EQ(calls_, (std::vector<std::string>{"p 0.9000 2.1000", "p 1.8000 4.2000", "p 2.7000 6.3000",
                                              "p 3.0000 7.0000", "done 3.0000 7.0000"}));
  EXPECT_EQ(last, (Vec2{3, 7})) << "bit for bit";
  EXPECT_FALSE(IsTweening(mover_));
}

TEST_F(TweenTest, MoveToDrivesThePositionWithItsCurve) {
  mover_.SetPosition(Vec3{1, 1, 5});
  bool done = false;
  MoveTo(mover_, {3, -1}, 1.0, Ease::SineInOut, [&] { done = true; });
  EXPECT_TRUE(IsTweening(mover_));
  Frame(0.5);
  EXPECT_NEAR(mover_.Position().x, 2.0f, 1e-5);
  EXPECT_NEAR(mover_.Position().y, 0.0f, 1e-5);
  EXPECT_FALSE(done);
  Frame(0.5);
  EXPECT_TRUE(done);
  EXPECT_EQ(mover_.Position(), (Vec3{3, -1, 5})) << "the end exactly, depth kept";
}

TEST_F(TweenTest, TweensOfAGoneObjectOrCancelledOnesMakeNoMoreCalls) {
  Object other = CreateObject("Other");
  int calls = 0;
  auto count = [&](Vec2) { ++calls; };
  TweenValue(other, "a", {0, 0}, {1, 1}, 1.0, Ease::Linear, count, count);
  const TweenId cancelled = TweenValue(mover_, "b", {0, 0}, {1, 1}, 1.0, Ease::Linear, count, count);
  const TweenId kept = TweenValue(mover_, "c", {0, 0}, {1, 1}, 1.0, Ease::Linear, nullptr, nullptr);
  Frame(0.1);
  EXPECT_EQ(calls, 2);
  Destroy(other);
  CancelTween(cancelled);
  for (int i = 0; i < 12; ++i) Frame(0.1);
  EXPECT_EQ(calls, 2);
  EXPECT_NE(kept, 0u);
  EXPECT_EQ(TweenValue(other, "dead", {0, 0}, {1, 1}, 1.0, Ease::Linear, count, count), 0u);
}

// A tween's name is not copied; the names TweenValue is given are kept, even one made on the fly.
TEST_F(TweenTest, ANameGivenToTweenValueOutlivesTheCallersString) {
  TweenValue(mover_, std::string("step ") + std::to_string(7), {0, 0}, {1, 1}, 1.0, Ease::Linear, nullptr,
             nullptr);
  TweenValue(mover_, std::string("step ") + std::to_string(8), {0, 0}, {1, 1}, 1.0, Ease::Linear, nullptr,
             nullptr);
  std::vector<std::string> names;
  for (const auto& t : Cur()->tweens) names.emplace_back(t->tween.name);
  EXPECT_EQ(names, (std::vector<std::string>{"step 7", "step 8"}));
  // A string the caller owns cannot become a tween's name by itself: it is kept first.
  static_assert(!std::is_convertible_v<std::string, TweenName>);
  TweenSpec named{.name = TweenName::Kept(std::string("step ") + std::to_string(9)), .duration = 1};
  StartTween(mover_, std::move(named));
  EXPECT_EQ(std::string_view(Cur()->tweens.back()->tween.name), "step 9");
}

// The calls keep their captures in place when small and on the heap when large; either way they
// are called with the exact end and let go of what they hold once their tween is over.
TEST_F(TweenTest, CallsOfAnySizeRunAndLetGoOfTheirCapturesWhenTheTweenEnds) {
  auto held = std::make_shared<int>(0);
  std::array<double, 16> bulk{};  // far past what is kept in place
  bulk[15] = 2;
  std::vector<Vec2> ends;
  TweenValue(mover_, "small", {0, 0}, {1, 2}, 0.2, Ease::Linear, nullptr, [held, &ends](Vec2 v) {
    ends.push_back({v.x + float(*held), v.y});
  });
  TweenValue(mover_, "large", {0, 0}, {3, 4}, 0.4, Ease::Linear, nullptr, [held, bulk, &ends](Vec2 v) {
    ends.push_back({v.x * float(bulk[15]), v.y});
  });
  const TweenId cancelled = TweenValue(mover_, "cancelled", {0, 0}, {1, 1}, 1.0, Ease::Linear,
                                       std::function<void(Vec2)>{}, [held, bulk](Vec2) { ++*held; });
  EXPECT_EQ(held.use_count(), 4);
  Frame(0.2);
  EXPECT_EQ(ends, (std::vector<Vec2>{{1, 2}})) << "an empty function given is no call at all";
  EXPECT_EQ(held.use_count(), 3) << "the ended tween let go of its capture";
  Frame(0.2);
  EXPECT_EQ(ends, (std::vector<Vec2>{{1, 2}, {6, 4}}));
  CancelTween(cancelled);
  Frame(0.2);
  EXPECT_EQ(held.use_count(), 1);
  EXPECT_EQ(*held, 0) << "a cancelled tween never completes";
}

TEST_F(TweenTest, CompletionMayStartTheNextTween) {
  std::vector<Vec2> ends;
  std::function<void(Vec2)> next = [&](Vec2 v) {
    ends.push_back(v);
    if (ends.size() < 3) TweenValue(mover_, "leg", v, {v.x + 1, 0}, 0.2, Ease::SineIn, nullptr, next);
  };
  TweenValue(mover_, "leg", {0, 0}, {1, 0}, 0.2, Ease::SineIn, nullptr, next);
  for (int i = 0; i < 10; ++i) Frame(0.1);
  EXPECT_EQ(ends, (std::vector<Vec2>{{1, 0}, {2, 0}, {3, 0}}));
}

// A chain of five 0.2 s legs, each started by the completion before it.
class TweenChainTest : public TweenTest {
 protected:
  std::vector<int> completedAt_;  // the frame (from 1) of each completion
  void RunChain(double dt, int frames) {
    int frame = 0;
    auto progress = [this](Vec2 p) { calls_.push_back(Show("p", p)); };
    std::function<void(Vec2)> done = [&](Vec2 v) {
      completedAt_.push_back(frame);
      calls_.push_back(Show("done", v));
      if (completedAt_.size() < 5)
        TweenValue(mover_, "leg", v, {v.x + 1, 0}, 0.2, Ease::Linear, progress, done);
    };
    TweenValue(mover_, "leg", {0, 0}, {1, 0}, 0.2, Ease::Linear, progress, done);
    for (frame = 1; frame <= frames; ++frame) Frame(dt);
  }
};

TEST_F(TweenChainTest, AChainKeepsTheTimeLeftOverSoItEndsAtItsDueFrame) {
  RunChain(0.3, 6);
  // Due ends at 0.2, 0.4, ... 1.0 s; the frames end at 0.3, 0.6, 0.9, 1.2 s.
  EXPECT_EQ(completedAt_, (std::vector<int>{1, 2, 2, 3, 4}));
  EXPECT_EQ(calls_, (std::vector<std::string>{"p 1.0000 0.0000", "done 1.0000 0.0000", "p 1.5000 0.0000",
                                              "p 2.0000 0.0000", "done 2.0000 0.0000", "p 3.0000 0.0000",
                                              "done 3.0000 0.0000", "p 4.0000 0.0000", "done 4.0000 0.0000",
                                              "p 4.5000 0.0000", "p 5.0000 0.0000", "done 5.0000 0.0000"}))
      << "once per frame per tween that advanced, at its own time";
  EXPECT_FALSE(IsTweening(mover_));
}

TEST_F(TweenChainTest, AWholeChainEndsInOneLongFrameInOrderWithExactEnds) {
  RunChain(1.0, 2);
  EXPECT_EQ(completedAt_, (std::vector<int>{1, 1, 1, 1, 1}));
  EXPECT_EQ(calls_, (std::vector<std::string>{"p 1.0000 0.0000", "done 1.0000 0.0000", "p 2.0000 0.0000",
                                              "done 2.0000 0.0000", "p 3.0000 0.0000", "done 3.0000 0.0000",
                                              "p 4.0000 0.0000", "done 4.0000 0.0000", "p 5.0000 0.0000",
                                              "done 5.0000 0.0000"}));
}

// Two chains of legs side by side, each leg started by the completion before it: with a new
// description every leg, or by continuing the completed tween. The second chain is longer, so it
// goes on alone, and one of its completions starts a one-off tween first: the tween completing is
// then not the last one listed.
class TweenContinueTest : public TweenTest {
 protected:
  std::vector<std::string> RunChains(bool continuing, double dt) {
    std::vector<std::string> log;
    Object other = CreateObject("Other");
    auto progress = [&log](const char* who) { return [&log, who](Vec2 p) { log.push_back(Show(who, p)); }; };
    TweenId first = 0;  // ids are told from the first one's
    std::function<TweenCall(Object, const char*)> done = [&](Object o, const char* who) {
      return TweenCall([&, o, who](Vec2 v) {
        log.push_back(Show(who, v) + " done");
        if (v.x >= (o == other ? 8 : 4)) return;
        if (o == other && v.x == 2)
          TweenValue(mover_, "extra", {0, 0}, {9, 9}, 0.05, Ease::Linear, progress("x"), nullptr);
        const TweenId id = continuing ? ContinueTween(o, v, {v.x + 1, v.y}, 0.2)
                                      : TweenValue(o, "leg", v, {v.x + 1, v.y}, 0.2, Ease::SineIn,
                                                   progress(who), done(o, who));
        log.push_back("id " + std::to_string(id - first));
      });
    };
    first = TweenValue(mover_, "leg", {0, 0}, {1, 0}, 0.2, Ease::SineIn, progress("a"), done(mover_, "a"));
    TweenValue(other, "leg", {0, 1}, {1, 1}, 0.2, Ease::SineIn, progress("b"), done(other, "b"));
    for (int i = 0; i < 60 && (IsTweening(mover_) || IsTweening(other)); ++i) {
      Frame(dt);
      log.push_back("frame");
    }
    Destroy(other);
    return log;
  }
};

TEST_F(TweenContinueTest, ContinuingATweenCallsAndPlacesAsStartingANewOne) {
  for (const double dt : {0.07, 0.3, 1.0}) {
    const std::vector<std::string> started = RunChains(false, dt);
    const std::vector<std::string> continued = RunChains(true, dt);
    EXPECT_EQ(continued, started) << "frame time " << dt;
    EXPECT_GT(started.size(), 20u);
  }
}

TEST_F(TweenContinueTest, OutsideACompletionNothingIsContinued) {
  EXPECT_EQ(ContinueTween(mover_, {0, 0}, {1, 0}, 0.2), 0u);
  EXPECT_FALSE(IsTweening(mover_));
}

TEST_F(TweenTest, TweensStartedOutsideACompletionStillWaitForTheNextFrame) {
  int progress = 0;
  // Started by a progress call in the tween step: no time carried over.
  TweenValue(
      mover_, "first", {0, 0}, {1, 0}, 0.5, Ease::Linear,
      [&](Vec2) {
        if (progress++ == 0) TweenValue(mover_, "late", {0, 0}, {1, 0}, 0.1, Ease::Linear, nullptr, nullptr);
      },
      nullptr);
  Frame(1.0);
  EXPECT_TRUE(IsTweening(mover_)) << "the tween started by a progress call has not advanced";
  Frame(1.0);
  EXPECT_FALSE(IsTweening(mover_));
}

TEST_F(TweenTest, AChainStopsWhenItsObjectGoes) {
  Object other = CreateObject("Other");
  std::vector<std::string> calls;
  std::function<void(Vec2)> done = [&](Vec2 v) {
    calls.push_back(Show("done", v));
    TweenValue(
        other, "leg", v, {v.x + 1, 0}, 0.1, Ease::Linear, [&](Vec2 p) { calls.push_back(Show("p", p)); },
        done);
    if (calls.size() == 3) Destroy(other);  // after starting the third leg
  };
  TweenValue(other, "leg", {0, 0}, {1, 0}, 0.1, Ease::Linear, nullptr, done);
  Frame(1.0);
  Frame(1.0);
  EXPECT_EQ(calls, (std::vector<std::string>{"done 1.0000 0.0000", "p 2.0000 0.0000", "done 2.0000 0.0000"}));
}

TEST_F(TweenTest, AChainOfZeroLengthTweensIsCutOffWithinTheStep) {
  int completions = 0;
  std::function<void(Vec2)> again = [&](Vec2) {
    ++completions;
    TweenValue(mover_, "zero", {0, 0}, {0, 0}, 0.0, Ease::Linear, nullptr, again);
  };
  TweenValue(mover_, "first", {0, 0}, {1, 0}, 0.5, Ease::Linear, nullptr, again);
  Frame(1.0);
  const int first = completions;
  EXPECT_GT(first, 1) << "zero-length legs carry the time left over";
  EXPECT_LT(first, 100000) << "the step ends";
  Frame(1.0);
  EXPECT_GT(completions, first) << "the rest go on in the next frame";
  CancelTweens(mover_);
}

}  // namespace
}  // namespace quad::engine::test
