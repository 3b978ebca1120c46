// Animators: requests take effect at the next step, events fire once per pass, frames and tracks
// follow the clip's time, unknown names are reported.
#include <algorithm>

#include "EngineFixture.h"

namespace quad::engine::test {
namespace {

std::shared_ptr<AnimatorController> DieController() {
  auto c = std::make_shared<AnimatorController>();
  AnimationClip idle{.name = "Idle"};
  AnimationClip roll{.name = "Roll", .length = 1.0, .frames = {"f0", "f1"}};
  roll.tracks.push_back({AnimationTrack::Property::OffsetY, {{0.0, 0.0f}, {0.5, 2.0f}, {1.0, 0.0f}}});
  roll.tracks.push_back({AnimationTrack::Property::Alpha, {{0.0, 0.0f}, {1.0, 1.0f}}});
  roll.events.push_back({1.0, "Ping"});
  AnimationClip spin{.name = "Spin", .length = 0.5, .loop = true};
  spin.events.push_back({0.25, "Ping"});
  spin.tracks.push_back({AnimationTrack::Property::ScaleFactor, {{0.0, 1.0f}, {0.5, 3.0f}}});
  c->states = {idle, roll, spin};
  c->initialState = "Idle";
  c->triggers = {{"Roll", "Roll"}, {"Spin", "Spin"}, {"Vanish", "Gone"}};
  c->integers = {{"Dice", 0}};
  return c;
}

class AnimatorTest : public EngineTest {
 protected:
  void SetUp() override {
    OneScene([this] {
      die_ = Probed("Dice");
      die_.SetPosition(Vec3{0, 10, 0});
      die_.AddSprite({.image = "still"});
      die_.AddAnimator(DieController());
    });
    Frame(0.1);
  }
  int Pings() const { return int(std::count(journal_->begin(), journal_->end(), "Dice.Ping")); }
  Object die_;
};

TEST_F(AnimatorTest, TriggerMovesToItsStateAtTheNextStep) {
  Animator& a = die_.GetAnimator();
  EXPECT_EQ(a.CurrentState(), "Idle");
  a.SetTrigger("Roll");
  EXPECT_EQ(a.CurrentState(), "Idle");
  Frame(0.3);
  EXPECT_EQ(die_.GetAnimator().CurrentState(), "Roll");
  EXPECT_NEAR(die_.GetAnimator().StateTime(), 0.3, 1e-9);
  EXPECT_EQ(die_.GetSprite().image, "f0");
  EXPECT_NEAR(die_.Position().y, 10 + 1.2f, 1e-5) << "offset from where it stood";
  EXPECT_NEAR(die_.GetSprite().tint.a, 0.3f, 1e-5);
  Frame(0.3);
  EXPECT_EQ(die_.GetSprite().image, "f1");
}

TEST_F(AnimatorTest, EventAtTheEndOfAClipCallsItsOperationOnce) {
  die_.GetAnimator().SetTrigger("Roll");
  for (int i = 0; i < 3; ++i) Frame(0.3);
  EXPECT_EQ(Pings(), 0);
  Frame(0.3);  // 1.2 s: the clip ends at 1.0
  EXPECT_EQ(Pings(), 1);
  for (int i = 0; i < 5; ++i) Frame(0.3);
  EXPECT_EQ(Pings(), 1);
  EXPECT_NEAR(die_.GetAnimator().StateTime(), 1.0, 1e-9) << "a clip that does not loop stays at its end";
  EXPECT_NEAR(die_.Position().y, 10.0f, 1e-5);
  die_.GetAnimator().Play("Roll");  // again from the start
  for (int i = 0; i < 4; ++i) Frame(0.3);
  EXPECT_EQ(Pings(), 2);
}

TEST_F(AnimatorTest, LoopingClipFiresOncePerLoop) {
  die_.GetAnimator().Play("Spin");
  for (int i = 0; i < 10; ++i) Frame(0.1);  // 1.0 s: two loops of 0.5 s
  EXPECT_EQ(Pings(), 2);
  Frame(1.0);  // two more loops in one step
  EXPECT_EQ(Pings(), 4);
}

// The animators that step are listed once and kept while nothing changes: switching a parent off
// or on, or moving one under a switched-off parent, between frames must still stop and restart
// its clip's time.
TEST_F(AnimatorTest, AnAnimatorStopsAndGoesOnWithItsObjectsActivityAndParent) {
  Object holder = CreateObject("Holder");
  Object asleep = CreateObject("Asleep");
  asleep.SetActive(false);
  Object spinner = CreateObject("Spinner", holder);
  spinner.AddAnimator(DieController()).Play("Spin");
  die_.GetAnimator().Play("Spin");
  Frame(0.1);
  const auto after = [&](double time, const char* why) {
    Frame(0.1);
    EXPECT_NEAR(spinner.GetAnimator().StateTime(), time, 1e-9) << why;
  };
  after(0.2, "stepping");
  holder.SetActive(false);
  after(0.2, "switched off with its parent");
  holder.SetActive(true);
  after(0.3, "on again");
  spinner.SetParent(asleep);
  after(0.3, "under a switched-off parent");
  spinner.SetParent(holder);
  after(0.4, "back under a live one");
  EXPECT_NEAR(die_.GetAnimator().StateTime(), 0.1, 1e-9) << "the other went on all along, past one loop";
}

TEST_F(AnimatorTest, ScaleTrackScalesTheScaleAtTheStateStart) {
  die_.SetScale({2, 2});
  die_.GetAnimator().Play("Spin");
  Frame(0.25);
  EXPECT_NEAR(die_.Scale().x, 2 * 2.0f, 1e-5);
}

// Offset tracks move an object from where it stands on their own axes only; a move of it made
// during the clip stays, and a clip without them leaves the position alone.
TEST_F(AnimatorTest, OffsetsMoveOnlyTheirAxesAndKeepOtherMotion) {
  using enum AnimationTrack::Property;
  struct Case {
    std::vector<AnimationTrack::Property> tracks;
    Vec2 shift;  // the offset at half the clip, 0.5 s
  };
  for (const Case& c : {Case{{OffsetX}, {1, 0}}, Case{{OffsetY}, {0, 1}}, Case{{OffsetX, OffsetY}, {1, 1}},
                        Case{{Alpha}, {0, 0}}}) {
    auto controller = std::make_shared<AnimatorController>();
    AnimationClip clip{.name = "Slide", .length = 1.0};
    for (const auto property : c.tracks) clip.tracks.push_back({property, {{0.0, 0.0f}, {1.0, 2.0f}}});
    controller->states = {clip};
    controller->initialState = "Slide";
    Object o = CreateObject("Slider");
    o.SetPosition(Vec3{5, 10, 0});
    o.AddAnimator(controller);
    Frame(0.5);
    EXPECT_NEAR(o.Position().x, 5 + c.shift.x, 1e-5) << c.tracks.size();
    EXPECT_NEAR(o.Position().y, 10 + c.shift.y, 1e-5) << c.tracks.size();
    o.SetPosition(Vec3{20, 30, 0});  // the game moves it half-way
    Frame(0.25);                     // the offset grows by half as much again
    EXPECT_NEAR(o.Position().x, 20 + c.shift.x / 2, 1e-5) << c.tracks.size();
    EXPECT_NEAR(o.Position().y, 30 + c.shift.y / 2, 1e-5) << c.tracks.size();
  }
}

// An animator of another controller put in place by assignment starts its own state at the next
// step, over one that was running and over one at rest; the old controller may be gone by then.
TEST_F(AnimatorTest, AnAnimatorPutInPlaceStartsItsOwnState) {
  const auto fade = [](float from, float to) {
    auto c = std::make_shared<AnimatorController>();
    AnimationClip clip{.name = "Fade", .length = 1.0};
    clip.tracks.push_back({AnimationTrack::Property::Alpha, {{0.0, from}, {1.0, to}}});
    c->states = {clip};
    c->initialState = "Fade";
    return c;
  };
  for (const bool resting : {false, true}) {
    die_.AddAnimator(fade(0.0f, 0.5f));
    Frame(resting ? 2.0 : 0.5);                       // at rest at the clip's end, or half-way
    die_.GetAnimator() = Animator(fade(1.0f, 0.0f));  // the old controller goes now
    Frame(0.25);
    EXPECT_NEAR(die_.GetAnimator().StateTime(), 0.25, 1e-9) << resting;
    EXPECT_NEAR(die_.GetSprite().tint.a, 0.75f, 1e-5) << resting;
  }
}

// The triggers fired are remembered by controller and name: one name in many controllers, each
// made after the last one went (at its address, maybe), leads each animator to its own state,
// fired in turns of more controllers than are remembered at once.
TEST_F(AnimatorTest, ATriggerLeadsToTheStateOfTheAnimatorsOwnController) {
  const auto going = [](const std::string& to) {
    auto c = std::make_shared<AnimatorController>();
    c->states = {AnimationClip{.name = "Idle"}, AnimationClip{.name = to, .length = 1.0}};
    c->initialState = "Idle";
    c->triggers = {{"Go", to}};
    return c;
  };
  for (int i = 0; i < 6; ++i) {  // one controller at a time: the last one goes with the new animator
    die_.GetAnimator() = Animator(going("To" + std::to_string(i)));
    die_.GetAnimator().SetTrigger("Go");
    Frame(0.1);
    EXPECT_EQ(die_.GetAnimator().CurrentState(), "To" + std::to_string(i));
  }
  std::vector<Object> dice;
  for (int i = 0; i < 6; ++i) {
    Object d = CreateObject("Die" + std::to_string(i));
    d.AddAnimator(going("Way" + std::to_string(i)));
    dice.push_back(d);
  }
  for (int round = 0; round < 2; ++round) {
    for (Object& d : dice) {
      d.GetAnimator().Play("Idle");
      Frame(0.1);
      d.GetAnimator().SetTrigger("Go");
    }
    Frame(0.1);
    for (std::size_t i = 0; i < dice.size(); ++i)
      EXPECT_EQ(dice[i].GetAnimator().CurrentState(), "Way" + std::to_string(i)) << round;
  }
}

TEST_F(AnimatorTest, UnknownNamesAreReportedAndChangeNothing) {
  Animator& a = die_.GetAnimator();
  const int before = Errors();
  a.SetTrigger("Explode");
  a.Play("Nowhere");
  a.SetInteger("Missing", 3);
  EXPECT_EQ(a.GetInteger("Missing"), 0);
  EXPECT_EQ(Errors(), before + 4);
  Frame(0.1);
  EXPECT_EQ(die_.GetAnimator().CurrentState(), "Idle");
  a.SetInteger("Dice", 5);
  EXPECT_EQ(die_.GetAnimator().GetInteger("Dice"), 5);
}

// Parameters are kept by their place in the controller: a place found once reads what is set by
// name, each parameter its own, with few parameters and with many (searched another way).
TEST_F(AnimatorTest, AParameterReadByItsPlaceIsTheOneSetByName) {
  for (const int count : {1, 3, 7}) {
    auto c = DieController();
    for (int i = 1; i < count; ++i) c->integers["P" + std::to_string(i)] = 10 * i;
    Animator a(c);
    for (const auto& [name, initial] : c->integers) {
      const int at = a.IntegerIndex(name);
      ASSERT_GE(at, 0) << name;
      EXPECT_EQ(a.IntegerAt(at), initial) << name;
      a.SetInteger(name, initial + 100 + at);
    }
    for (const auto& [name, initial] : c->integers) {
      EXPECT_EQ(a.IntegerAt(a.IntegerIndex(name)), initial + 100 + a.IntegerIndex(name)) << name;
      EXPECT_EQ(a.GetInteger(name), a.IntegerAt(a.IntegerIndex(name))) << name;
    }
    for (const auto& entry : c->integers)
      a.SetIntegerAt(a.IntegerIndex(entry.first), -a.IntegerIndex(entry.first));
    for (const auto& entry : c->integers) EXPECT_EQ(a.GetInteger(entry.first), -a.IntegerIndex(entry.first));
    const int before = Errors();
    EXPECT_EQ(a.IntegerIndex("Missing"), -1);
    EXPECT_EQ(Animator().IntegerIndex("Dice"), -1);
    EXPECT_EQ(Errors(), before + 2);
  }
}

// Played by its place, a state is the one played by name, and a settled animator steps again.
TEST_F(AnimatorTest, AStatePlayedByItsPlaceIsTheOnePlayedByName) {
  for (const char* name : {"Spin", "Roll", "Idle"}) {
    Frame(1.5);  // the roll over, the idle state settled
    Animator& a = die_.GetAnimator();
    const int at = a.StateIndex(name);
    ASSERT_GE(at, 0) << name;
    a.PlayAt(at);
    Frame(0.1);
    EXPECT_EQ(die_.GetAnimator().CurrentState(), name);
    EXPECT_NEAR(die_.GetAnimator().StateTime(), std::min(0.1, die_.GetAnimator().CurrentClip()->length), 1e-9)
        << name;
  }
  const int before = Errors();
  EXPECT_EQ(die_.GetAnimator().StateIndex("Nowhere"), -1);
  EXPECT_EQ(Animator().StateIndex("Idle"), -1);
  EXPECT_EQ(Errors(), before + 2);
}

TEST_F(AnimatorTest, TriggerToAMissingStateIsReportedOnceAtItsStepAndLeavesTheObject) {
  die_.GetAnimator().SetTrigger("Vanish");
  const int before = Errors();
  Frame(0.1);
  EXPECT_EQ(die_.GetAnimator().CurrentState(), "Gone");
  EXPECT_EQ(Errors(), before + 1);
  EXPECT_TRUE(Logged("has no state 'Gone'"));
  Frame(0.1);
  EXPECT_EQ(Errors(), before + 1);
  EXPECT_NEAR(die_.Position().y, 10.0f, 1e-5);
  die_.GetAnimator().SetTrigger("Roll");  // a known state is reached again from there
  Frame(0.3);
  EXPECT_EQ(die_.GetAnimator().CurrentState(), "Roll");
}

// Names are compared by their first and last bytes as words: every length, and a difference in
// every place, must still tell names apart.
TEST(SameNameTest, TellsApartNamesOfEveryLengthDifferingAnywhere) {
  for (std::size_t n = 0; n <= 20; ++n) {
    std::string a;
    for (std::size_t i = 0; i < n; ++i) a += char('a' + i);
    EXPECT_TRUE(SameName(a, std::string(a))) << n;
    EXPECT_FALSE(SameName(a, a + "x")) << n;
    for (std::size_t i = 0; i < n; ++i) {
      std::string b = a;
      b[i] = 'Z';
      EXPECT_FALSE(SameName(a, b)) << n << " differing at " << i;
    }
  }
}

TEST(AnimatorCopy, ACopyKeepsItsStateAfterTheOriginalIsGone) {
  auto original = std::make_unique<Animator>(DieController());  // the only owner of its controller
  const Animator copy = *original;
  original.reset();
  EXPECT_EQ(copy.CurrentState(), "Idle");
  EXPECT_EQ(copy.GetInteger("Dice"), 0);
  ASSERT_NE(copy.Controller(), nullptr);
  EXPECT_NE(copy.Controller()->FindState(copy.CurrentState()), nullptr);
}

}  // namespace
}  // namespace quad::engine::test
