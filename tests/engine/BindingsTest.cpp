// Operation names: calls by name, and the check that every binding names a real operation.
#include <algorithm>

#include "EngineFixture.h"

namespace quad::engine::test {
namespace {

using BindingsTest = EngineTest;

// Pieces are passed with their quotes, so that a name matches whole and not as part of a longer
// one.
bool Mentions(const std::vector<std::string>& problems, const std::string& piece) {
  return std::any_of(problems.begin(), problems.end(),
                     [&](const std::string& p) { return p.find(piece) != std::string::npos; });
}

TEST_F(BindingsTest, CallOperationReachesEveryComponentThatHasIt) {
  Object o;
  OneScene([&] {
    o = Probed("Twice");
    o.AddComponent<Probe>("Second", journal_);
  });
  // Probes also journal their Awake, so what was written while the scene came up is dropped first.
  journal_->clear();
  EXPECT_TRUE(CallOperation(o, "Ping"));
  // Components are called in the order they were added.
  EXPECT_EQ(*journal_, (Journal{"Twice.Ping", "Second.Ping"}));
  const int before = Errors();
  // An operation no component has returns false and logs one error naming it.
  EXPECT_FALSE(CallOperation(o, "Pong"));
  EXPECT_EQ(Errors(), before + 1);
  EXPECT_TRUE(Logged("Pong"));
}

// Calls an operation on another object from within its own.
class Relay : public Component {
 public:
  // Runs while the outer call is still going through the relays, so the inner lookup of "Ping"
  // must not disturb the outer one of "Pass".
  void Pass() { CallOperation(target, "Ping"); }
  const OperationTable* Operations() const override {
    // Static, so the returned pointer stays valid and all relays share one table.
    static const auto table = MakeOperations<Relay>({{"Pass", &Relay::Pass}});
    return &table;
  }
  Object target;
};

// The components that have an operation are remembered from one call to the next: what is added
// later, another object and an operation that calls another in between must all be heard.
TEST_F(BindingsTest, CallOperationFollowsComponentsAddedAndCallsInBetween) {
  Object o, other, relays;
  OneScene([&] {
    o = Probed("First");
    other = Probed("Other");
    relays = CreateObject("Relays");
    for (int i = 0; i < 2; ++i) relays.AddComponent<Relay>().target = other;
    // This Probe has "Ping" but sits on the calling object: a "Relays.Ping" in the journal would
    // mean the inner call went to the wrong object.
    relays.AddComponent<Probe>("Relays", journal_);
  });
  journal_->clear();
  EXPECT_TRUE(CallOperation(o, "Ping"));
  // Added after "Ping" was already looked up on this object; it wakes at once, hence "Added.Awake"
  // before the second round.
  o.AddComponent<Probe>("Added", journal_);
  EXPECT_TRUE(CallOperation(o, "Ping"));
  EXPECT_TRUE(CallOperation(other, "Ping"));
  // Each "Pass" runs both relays and so pings the other object twice; two calls give the last four
  // "Other.Ping" entries, after the one from the direct call.
  EXPECT_TRUE(CallOperation(relays, "Pass"));
  EXPECT_TRUE(CallOperation(relays, "Pass"));
  EXPECT_EQ(*journal_, (Journal{"First.Ping", "Added.Awake", "First.Ping", "Added.Ping", "Other.Ping",
                                "Other.Ping", "Other.Ping", "Other.Ping", "Other.Ping"}));
}

TEST_F(BindingsTest, ValidateFindsUnknownNamesInControlsClipsAndTemplates) {
  OneScene([&] {
    Object good = Probed("Good");
    good.AddButton({.onClick = "Ping"});
    Object bad = Probed("Bad");
    bad.AddButton({.onClick = "Pnig"});
    Object bare = CreateObject("Bare");  // no component at all
    bare.AddButton({.onClick = "Ping"});
    auto ctl = std::make_shared<AnimatorController>();
    ctl->states = {AnimationClip{.name = "Throw", .length = 1, .events = {{1.0, "SetDice"}}}};
    ctl->initialState = "Throw";
    // The trigger leads to "Gone", but the controller's one state is "Throw".
    ctl->triggers = {{"Go", "Gone"}};
    Object die = Probed("Die");
    die.AddAnimator(ctl);
    Object inactive = Probed("Hidden");
    inactive.AddButton({.onClick = "Hide"});
    // Being inactive does not exempt an object: its unknown "Hide" must still be reported.
    inactive.SetActive(false);
  });
  RegisterTemplate("INDICATOR 1", [this] {
    Object o = Probed("Indicator");
    o.AddButton({.onClick = "Blink"});
    return o;
  });
  // Emptied here so that the check for an empty journal below covers the validation alone.
  journal_->clear();
  const std::vector<std::string> problems = GetEngine().ValidateBindings();
  // One problem for each of the six wrong bindings; the exact count also rules out reports about
  // the good button or the same binding twice.
  EXPECT_EQ(problems.size(), 6u);
  for (const char* piece : {"'Pnig'", "'Bare'", "'SetDice'", "'Gone'", "'Hide'", "'Blink'"})
    EXPECT_TRUE(Mentions(problems, piece)) << piece;
  EXPECT_FALSE(Mentions(problems, "'Good'"));
  EXPECT_TRUE(journal_->empty()) << "the template was checked without waking its components";
  EXPECT_FALSE(Find("Indicator")) << "and removed again";
}

}  // namespace
}  // namespace quad::engine::test
