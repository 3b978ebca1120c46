// The transition overlay and every scene change of the game: which changes go through the
// overlay, what the overlay looks like as it moves, and that no click gets through it.
#include <functional>

#include "game/MatchFixture.h"
#include "match/GameSelection.h"
#include "platform/Engine.h"
#include "screens/BackController.h"
#include "screens/TransitionManager.h"

namespace ludo::test {
namespace {

// Drives scene changes through the test backend and checks both the path each one takes and what
// the overlay shows meanwhile. Open brings up a starting screen and waits until it takes clicks;
// Follow then runs one action and steps frames until the target scene is active, noting whether
// the overlay was seen closing. The listener set up by Listen appends each newly active scene to
// the shared `loads`, and Open empties that list at its end, so a test counts only the loads it
// causes itself. A restarted engine needs Listen again, which is why Fresh does both.
class TransitionTest : public MatchFixture {
 protected:
  void SetUp() override {
    MatchFixture::SetUp();
    Listen();
  }
  // A fresh engine, whose scene loads are listed in `loads`.
  void Fresh() {
    Restart(3);
    Listen();
  }

  static TransitionManager& Overlay() { return *TransitionManager::instance; }
  static quad::Object OverlayObject() { return Overlay().GameObject(); }
  static std::string State() { return OverlayObject().GetAnimator().CurrentState(); }
  static float Alpha() { return OverlayObject().GetSprite().tint.a; }
  static bool Absorbs() { return OverlayObject().GetClickArea().enabled; }

  void Open(const char* scene) {
    // The first scene of an engine is started by the backend; later ones are loaded from the
    // running scene and need a frame to take effect.
    if (quad::ActiveSceneName().empty()) {
      backend->Start(scene);
    } else {
      quad::LoadScene(scene);
      backend->Step();
    }
    // A failed ASSERT only returns from Open, not from the test that called it, so a caller that
    // must stop has to look at HasFatalFailure.
    ASSERT_TRUE(RunUntil(TransitionManager::SceneClickable, 1));
    loads.clear();
  }

  // Runs the action, then frames until `target` is active; tells whether the overlay closed on
  // the way and how many frames the change took.
  struct Change {
    bool arrived = false;
    bool closed = false;
    int frames = 0;
  };
  Change Follow(const std::function<void()>& action, const std::string& target) {
    Change c;
    action();
    // The target is looked for before each step, so a change completed inside the action itself
    // counts 0 frames. The limit of 200 ends the loop when the scene never comes, leaving
    // `arrived` false.
    for (; c.frames < 200; ++c.frames) {
      // The overlay may have been destroyed by the test, and State would then dereference a null
      // instance. Once seen closing, the flag stays set even though the state moves on.
      c.closed = c.closed || (TransitionManager::instance && State() == TransitionManager::kClosingState);
      if (quad::ActiveSceneName() == target) {
        c.arrived = true;
        break;
      }
      backend->Step();
    }
    return c;
  }
  std::function<void()> ClickOn(const char* name) {
    // The assertion ends only this lambda. Follow goes on stepping after a missed click, and the
    // change then normally shows up as not arrived.
    return [this, name] { ASSERT_TRUE(backend->Click(name)) << name; };
  }

  std::vector<std::string> loads;

 private:
  void Listen() {
    loads.clear();
    quad::OnActiveSceneChanged([this](const std::string&, const std::string& now) { loads.push_back(now); });
  }
};

// Every way out of the home, selection and victory screens, and out of a match.
TEST_F(TransitionTest, EverySceneChangeTakesItsWay) {
  struct Case {
    const char* what;
    std::function<void()> arrange;  // brings the game to the starting screen
    const char* control;            // clicked; empty: `act` instead
    std::function<void()> act;
    const char* target;
    bool overlay;
  };
  // Returns a closure for the table, so no scene is opened until the row's turn comes, after
  // Fresh.
  auto at = [this](const char* scene) { return [this, scene] { Open(scene); }; };
  auto inMatch = [this] { StartMatch("Quick4PGame"); };
  auto won = [this] {
    StartMatch("Quick4PGame");
    quad::LoadScene("VictoryScreen");
    backend->Step();
    ASSERT_TRUE(RunUntil(TransitionManager::SceneClickable, 1));
  };
  const Case cases[] = {
      {"home play", at("HomeScreen"), "playBtn", {}, "GameSelection", false},
      {"selection back button", at("GameSelection"), "BackFromGameSelection", {}, "HomeScreen", false},
      {"selection back key", at("GameSelection"), "", [this] { backend->PressBack(); }, "HomeScreen", false},
      {"classic vs computer", at("GameSelection"), "TwoPlayerAIGame", {}, "GamePlay", true},
      {"classic between people", at("GameSelection"), "TwoPlayerPvPGame", {}, "GamePlay", false},
      {"quick vs computer", at("GameSelection"), "QuickAI2pGame", {}, "GamePlay", true},
      {"quick vs 3 computers", at("GameSelection"), "QuickAIGame", {}, "GamePlay", true},
      {"quick 2 players", at("GameSelection"), "Quick2PGame", {}, "GamePlay", true},
      {"quick 3 players", at("GameSelection"), "Quick3PGame", {}, "GamePlay", true},
      {"quick 4 players", at("GameSelection"), "Quick4PGame", {}, "GamePlay", true},
      {"match exit pop-up yes", inMatch, "", [] { TransitionManager::instance->LoadNextScene(1); },
       "GameSelection", true},
      {"match back route", inMatch, "",
       [this] {
         // The step belongs to the action: the load takes effect in that frame, so Follow finds
         // the target at its first look and counts 0 frames, as a row without overlay must.
         quad::CreateObject("Back").AddComponent<BackController>().BackFromGamePlay();
         backend->Step();
       },
       "GameSelection", false},
      {"victory replay", won, "ReplayGame", {}, "GamePlay", true},
      {"victory home", won, "ReturnHome", {}, "GameSelection", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row gets its own engine, so it does not begin with the scene or the overlay the row
    // before left behind.
    Fresh();
    c.arrange();
    // The arranging lambdas can fail fatally without stopping this loop. Going on would click in
    // the wrong screen, so the whole test ends here, the remaining rows included.
    ASSERT_FALSE(HasFatalFailure());
    loads.clear();
    // Tests the first character of the name: "playBtn" gives a click on that object, while "" is
    // the terminating zero at once and selects the row's `act`.
    const Change change = Follow(*c.control ? ClickOn(c.control) : c.act, c.target);
    EXPECT_TRUE(change.arrived);
    EXPECT_EQ(change.closed, c.overlay);
    if (!c.overlay) {
      EXPECT_EQ(change.frames, 0);  // loaded in the frame of the click
    }
    // Exactly one load: a change that passed through a further scene, or loaded the target twice,
    // would still arrive but fail here.
    EXPECT_EQ(loads.size(), 1u);
    // The flag has to survive the change, because with it off the next screen loaded through the
    // overlay would stay covered.
    EXPECT_TRUE(TransitionManager::instance->showTransition);
    // The new screen is uncovered and takes clicks again.
    EXPECT_TRUE(RunUntil(TransitionManager::SceneClickable, 1));
    EXPECT_FLOAT_EQ(Alpha(), 0);
  }
}

TEST_F(TransitionTest, WithoutAnOverlayTheScreensLoadAtOnce) {
  // In the table above these three modes go through the overlay. Here the same buttons must fall
  // back to loading directly, in 0 frames instead of after a closing.
  for (const char* mode : {"TwoPlayerAIGame", "QuickAIGame", "Quick3PGame"}) {
    SCOPED_TRACE(mode);
    Fresh();
    Open("GameSelection");
    quad::Destroy(OverlayObject());
    // Gives the destruction a frame to be carried out before the instance is expected to be null.
    backend->Step();
    ASSERT_EQ(TransitionManager::instance, nullptr);
    const Change change = Follow(ClickOn(mode), "GamePlay");
    EXPECT_TRUE(change.arrived);
    EXPECT_EQ(change.frames, 0);
  }
}

TEST_F(TransitionTest, TheBackRouteResetsTheModeAndKeepsGreenAsTheOneComputer) {
  StartMatch("QuickAIGame");
  quad::Object back = quad::CreateObject("Back");
  back.AddComponent<BackController>();
  backend->Step();
  // The values below are read before the next step, so the reset has to happen within the call
  // itself. Only the scene load waits for the frame that follows.
  ASSERT_TRUE(quad::CallOperation(back, "BackFromGamePlay"));
  EXPECT_TRUE(BackController::GetBackPressed());
  EXPECT_EQ(GameSelection::game, "");
  EXPECT_FALSE(GameSelection::isComputer);
  EXPECT_FALSE(GameSelection::rotateBoard);
  EXPECT_EQ(GameSelection::aiColor, std::vector<std::string>{"Green"});
  EXPECT_TRUE(GameVariables::allPlayerObjects.empty());
  backend->Step();
  EXPECT_EQ(quad::ActiveSceneName(), "GameSelection");
  // The next classic game against the computer has Green as its only computer seat.
  StartMatch("TwoPlayerAIGame");
  EXPECT_TRUE(GameSelection::IsComputerSeat("Green"));
  EXPECT_FALSE(GameSelection::IsComputerSeat("Red"));
  EXPECT_FALSE(BackController::GetBackPressed());  // the match start clears it
}

TEST_F(TransitionTest, TheOverlayFadesInCoversLoadsAndFadesOut) {
  Open("GameSelection");
  EXPECT_EQ(State(), TransitionManager::kUncoveredState);
  EXPECT_FALSE(Absorbs());
  Overlay().LoadNextScene(3);
  EXPECT_TRUE(Overlay().transitionActive);
  EXPECT_TRUE(Absorbs());  // at once, before the first frame of the closing
  // Half of the closing, which is expected to take 0.4: the overlay must be partly opaque, with
  // the old scene still active underneath.
  Advance(0.2);
  EXPECT_EQ(State(), TransitionManager::kClosingState);
  EXPECT_GT(Alpha(), 0.2f);
  EXPECT_LT(Alpha(), 0.8f);
  EXPECT_EQ(quad::ActiveSceneName(), "GameSelection");
  // Now is read after the advance of 0.2, so that much is taken off again to get the moment
  // LoadNextScene was called. The tolerance of 0.05 below leaves room for whole frames.
  const double closingStarted = Now() - 0.2;
  ASSERT_TRUE(RunUntil([] { return quad::ActiveSceneName() == "VictoryScreen"; }, 1));
  EXPECT_NEAR(Now() - closingStarted, 0.4, 0.05);
  // Read at the moment the scene has changed: the swap must happen only under a fully opaque
  // overlay.
  EXPECT_FLOAT_EQ(Alpha(), 1);
  backend->Step();
  EXPECT_EQ(State(), TransitionManager::kOpeningState);
  Advance(0.2);
  EXPECT_GT(Alpha(), 0.2f);
  EXPECT_LT(Alpha(), 0.8f);
  EXPECT_TRUE(Absorbs());
  ASSERT_TRUE(RunUntil(TransitionManager::SceneClickable, 1));
  // Clicks being let through is not taken as proof that the animation has settled, so one more
  // frame runs before the state and alpha are read.
  backend->Step();
  EXPECT_EQ(State(), TransitionManager::kUncoveredState);
  EXPECT_FLOAT_EQ(Alpha(), 0);
  EXPECT_EQ(loads, std::vector<std::string>{"VictoryScreen"});
}

TEST_F(TransitionTest, WithoutShowTransitionTheNewScreenStaysCovered) {
  Open("GameSelection");
  Overlay().showTransition = false;
  Overlay().LoadNextScene(0);
  ASSERT_TRUE(RunUntil([] { return quad::ActiveSceneName() == "HomeScreen"; }, 1));
  // Far longer than the fade seen in the test above, so an overlay that was merely slow to open
  // would be found out here.
  Advance(1);
  EXPECT_EQ(State(), TransitionManager::kCoveredState);
  EXPECT_FLOAT_EQ(Alpha(), 1);
  EXPECT_FALSE(backend->Click("playBtn"));
  // Uncovering is asked for again once the flag is back: a control may call OpenTransition.
  Overlay().showTransition = true;
  Overlay().OpenTransition();
  // The flag drops as soon as opening is asked for, while the overlay may still be fading, so it
  // cannot stand in for SceneClickable.
  EXPECT_FALSE(Overlay().transitionActive);
  ASSERT_TRUE(RunUntil(TransitionManager::SceneClickable, 1));
  EXPECT_TRUE(backend->Click("playBtn"));
}

TEST_F(TransitionTest, TheKeptOverlayIsTheOnlyOne) {
  Open("HomeScreen");
  const quad::Object first = OverlayObject();
  // Comes back to scenes already visited, so a copy left behind by an earlier visit would be
  // noticed as well.
  for (const char* scene : {"GameSelection", "HomeScreen", "GameSelection"}) Open(scene);
  EXPECT_EQ(OverlayObject(), first);
  EXPECT_EQ(quad::Find("TransitionOverlay"), first);  // the scene's own copy removed itself
}

TEST_F(TransitionTest, ClicksDuringATransitionReachNothing) {
  Open("GameSelection");
  ASSERT_TRUE(backend->Click("Quick3PGame"));
  // The button already clicked is in the list too, so a double click must not get through either.
  for (const char* other : {"Quick4PGame", "QuickAIGame", "BackFromGameSelection", "Quick3PGame"})
    EXPECT_FALSE(backend->Click(other)) << other;
  // Clicking a mode button sets the mode, so a click that slipped through would have replaced
  // "Quick3" here.
  EXPECT_EQ(GameSelection::game, "Quick3");
  ASSERT_TRUE(RunUntil([] { return quad::ActiveSceneName() == "GamePlay"; }, 1));
  EXPECT_FALSE(backend->Click("Dice"));  // the board is still being uncovered
  ASSERT_TRUE(RunUntil(TransitionManager::SceneClickable, 1));
  EXPECT_TRUE(backend->Click("Dice"));
  EXPECT_EQ(loads, std::vector<std::string>{"GamePlay"});
}

TEST_F(TransitionTest, TheLastOfTwoLoadsWinsWithinOneClosing) {
  Open("HomeScreen");
  Overlay().LoadNextScene(2);
  Advance(0.2);
  // The alpha halfway through the closing. A closing begun anew by the second request would fall
  // back below it in the next frame.
  const float alpha = Alpha();
  Overlay().LoadNextScene(1);
  backend->Step();
  EXPECT_GE(Alpha(), alpha);  // the closing goes on, it does not start over
  ASSERT_TRUE(RunUntil([this] { return !loads.empty(); }, 1));
  EXPECT_EQ(loads, std::vector<std::string>{"GameSelection"});
  // Leaves time for a second load, so the scene asked for first cannot still arrive late.
  Advance(1);
  EXPECT_EQ(loads.size(), 1u);
}

TEST_F(TransitionTest, TheBackKeyDuringAClosingGoesHomeAndLeavesItUsable) {
  Open("GameSelection");
  ASSERT_TRUE(backend->Click("Quick4PGame"));
  // Well inside the closing of about 0.4, so the match is still waiting to be loaded when the key
  // is pressed.
  Advance(0.1);
  backend->PressBack();
  EXPECT_EQ(quad::ActiveSceneName(), "HomeScreen");
  Advance(1);
  EXPECT_EQ(loads, std::vector<std::string>{"HomeScreen"});  // the match is not loaded after all
  EXPECT_TRUE(TransitionManager::SceneClickable());
  EXPECT_TRUE(quad::Find("playBtn").GetButton().enabled);
}

TEST_F(TransitionTest, TheBackKeyDuringAnOpeningTogglesOnePopUp) {
  Open("GameSelection");
  backend->PressBack();  // home by name: the overlay uncovers it
  ASSERT_EQ(quad::ActiveSceneName(), "HomeScreen");
  ASSERT_FALSE(TransitionManager::SceneClickable());
  // An odd number of presses: the pop-up opens, closes and opens again, so it must be there
  // afterwards. The fourth press further down closes it.
  for (int i = 0; i < 3; ++i) backend->PressBack();
  ASSERT_TRUE(RunUntil(TransitionManager::SceneClickable, 1));
  EXPECT_TRUE(quad::Find("ExitPopUp"));
  EXPECT_FALSE(quad::Find("SettingPanel"));
  EXPECT_FALSE(quad::Find("playBtn").GetButton().enabled);
  backend->PressBack();
  EXPECT_FALSE(quad::Find("ExitPopUp"));
  EXPECT_TRUE(backend->Click("playBtn"));
}

}  // namespace
}  // namespace ludo::test
