// The match screen's panels: the settings, the exit pop-up and the reward offer, the back key,
// and what the die and the seats show around the board.
#include <functional>
#include <string>
#include <vector>

#include "engine/ScreenMapping.h"
#include "game/MatchFixture.h"
#include "pieces/StackCount.h"
#include "platform/Engine.h"
#include "turn/DiceController.h"
#include "turn/GameController.h"

namespace ludo::test {
namespace {

class MatchPanels : public MatchFixture {
 protected:
  GameVariables& Vars() { return *GameVariables::Instance; }
  static bool Shown(const char* name) { return bool(quad::Find(name)); }
  static bool ButtonEnabled(const char* name) { return quad::Find(name).GetButton().enabled; }
  static bool MatchButtonsEnabled() { return ButtonEnabled("back") && ButtonEnabled("settingBtn"); }
};

TEST_F(MatchPanels, TheBackKeyTogglesTheExitPopUpAndLeavesTheButtonsAlone) {
  StartMatch("Quick4PGame");
  EXPECT_FALSE(Shown("ExitPopUp"));
  backend->PressBack();
  EXPECT_TRUE(Shown("ExitPopUp"));
  EXPECT_TRUE(MatchButtonsEnabled());
  backend->PressBack();
  EXPECT_FALSE(Shown("ExitPopUp"));
  // From the back button the buttons are disabled; "no" enables them again.
  ASSERT_TRUE(backend->Click("back"));
  EXPECT_FALSE(MatchButtonsEnabled());
  backend->PressBack();
  backend->PressBack();
  ASSERT_TRUE(backend->Click("noBtn"));
  EXPECT_FALSE(Shown("ExitPopUp"));
  EXPECT_TRUE(MatchButtonsEnabled());
}

// However often it is pressed, the back key never leaves two pop-ups open, nor the match buttons
// disabled with nothing open.
TEST_F(MatchPanels, TheBackKeyNeverStacksPopUpsNorStrandsDisabledButtons) {
  StartMatch("Quick4PGame");
  ASSERT_TRUE(backend->Click("back"));  // the exit pop-up, buttons disabled
  backend->PressBack();
  EXPECT_FALSE(Shown("ExitPopUp"));
  EXPECT_TRUE(MatchButtonsEnabled()) << "hiding the pop-up gives the buttons back";
  for (const char* opener : {"settingBtn", "rewardBtn"}) {
    SCOPED_TRACE(opener);
    if (std::string(opener) == "rewardBtn")
      Vars().RewardAdBtnClicked();  // the reward button is hidden in a match; its handler opens the offer
    else
      ASSERT_TRUE(backend->Click(opener));
    backend->PressBack();
    EXPECT_FALSE(Shown("SettingPanel"));
    EXPECT_FALSE(Shown("RewardAdPanel"));
    EXPECT_FALSE(Shown("ExitPopUp")) << "the back key closes the open panel first";
    EXPECT_TRUE(MatchButtonsEnabled());
  }
  for (int i = 0; i < 7; ++i) backend->PressBack();
  EXPECT_TRUE(Shown("ExitPopUp"));
  EXPECT_FALSE(Shown("SettingPanel"));
  EXPECT_TRUE(MatchButtonsEnabled());
}

TEST_F(MatchPanels, SettingsAndExitOpenAndCloseWithTheMatchButtons) {
  struct Step {
    const char* control;
    const char* panel;
    bool shown;
  };
  const Step steps[] = {{"settingBtn", "SettingPanel", true},
                        {"cancelBtn", "SettingPanel", false},
                        {"back", "ExitPopUp", true},
                        {"noBtn", "ExitPopUp", false}};
  StartMatch("Quick4PGame");
  for (const Step& s : steps) {
    ASSERT_TRUE(backend->Click(s.control)) << s.control;
    EXPECT_EQ(Shown(s.panel), s.shown) << s.control;
    EXPECT_EQ(MatchButtonsEnabled(), !s.shown) << s.control;
    // While a panel is open its opener and the other match button take no click.
    if (s.shown) {
      EXPECT_FALSE(backend->Click("settingBtn")) << s.control;
    }
  }
}

TEST_F(MatchPanels, TheTogglesFlipAndStoreTheSettings) {
  quad::DeletePrefKey("MusicPref");
  quad::DeletePrefKey("SfxPref");
  StartMatch("Quick4PGame");
  ASSERT_TRUE(backend->Click("settingBtn"));
  const quad::AudioSource& music = quad::Find("MusicGameObject").GetAudioSource();
  // No stored music setting: the first press turns the music on.
  ASSERT_TRUE(backend->Click("Music"));
  EXPECT_EQ(quad::GetPrefString("MusicPref"), "On");
  EXPECT_EQ(quad::Find("Music").GetSprite().image, "icon_music_on");
  EXPECT_FALSE(music.mute);
  ASSERT_TRUE(backend->Click("Music"));
  EXPECT_EQ(quad::GetPrefString("MusicPref"), "Off");
  EXPECT_EQ(quad::Find("Music").GetSprite().image, "icon_music_off");
  EXPECT_TRUE(music.mute);
  // The match start stored "Off" for the missing effects setting; the toggle flips it.
  ASSERT_TRUE(backend->Click("Sfx"));
  EXPECT_EQ(quad::GetPrefString("SfxPref"), "On");
  EXPECT_EQ(quad::Find("Sfx").GetSprite().image, "icon_sfx_on");
}

TEST_F(MatchPanels, TheWatchButtonTellsWhyThereIsNoVideo) {
  StartMatch("Quick4PGame");
  for (const bool online : {true, false}) {
    backend->Platform().internet = online;
    Vars().RewardAdBtnClicked();
    backend->Step();
    EXPECT_TRUE(Shown("WatchAdPanel"));
    backend->ClearRecordings();
    ASSERT_TRUE(backend->Click("WatchBtn"));
    EXPECT_TRUE(Shown("RewardAdPanel"));
    EXPECT_FALSE(Shown("WatchAdPanel"));
    EXPECT_EQ(Shown("NoVideoAvailable"), online);
    EXPECT_EQ(Shown("NoInternetPopUp"), !online);
    EXPECT_TRUE(backend->AdLog().empty()) << "no ad is asked for";
  }
  ASSERT_TRUE(backend->Click("CloseBtn"));
  EXPECT_FALSE(Shown("RewardAdPanel"));
}

TEST_F(MatchPanels, TheRewardShowsASixAndOffersWhatASixAllows) {
  StartMatch("Quick4PGame");
  Vars().OnRewardAdSuccess();
  EXPECT_EQ(DiceController::diceNo, 6);
  EXPECT_EQ(quad::Find("Dice").GetAnimator().GetInteger("DiceValue"), 6);
  EXPECT_TRUE(log.Has("throw Blue 6 reward"));
  EXPECT_TRUE(log.Has("eligible Blue Blue_Piece_1 Blue_Piece_2 Blue_Piece_3 Blue_Piece_4"));
  EXPECT_EQ(quad::FindAllWithTag("Indicators").size(), 4u);
}

TEST_F(MatchPanels, YesLeavesForTheSelectionOnceAndRefusesASecondPress) {
  quad::SetPrefString("SfxPref", "On");  // the click tells a press that was taken
  StartMatch("Quick4PGame");
  int loads = 0;
  const int id = quad::OnActiveSceneChanged([&](const std::string&, const std::string&) { ++loads; });
  ASSERT_TRUE(backend->Click("back"));
  backend->ClearRecordings();
  ASSERT_TRUE(backend->Click("yesBtn"));
  EXPECT_FALSE(Vars().yesBtn.GetButton().interactable);
  const std::size_t clicks = backend->Sounds().size();
  EXPECT_EQ(clicks, 1u) << "the first yes clicks";
  Vars().onYesClick();  // a second press, as a quick double tap makes
  EXPECT_EQ(backend->Sounds().size(), clicks) << "the second yes is refused";
  ASSERT_TRUE(RunUntil([] { return quad::ActiveSceneName() == "GameSelection"; }));
  backend->Advance(1.0);
  EXPECT_EQ(loads, 1);
  quad::RemoveSceneChangedHandler(id);
}

TEST_F(MatchPanels, AThrowThatMovesNothingSaysSoUntilTheTurnPasses) {
  StartMatch("Quick4PGame");
  const quad::Object hint = quad::Find("NoMove_Blue");
  EXPECT_FALSE(hint.GetText().enabled);
  const double thrown = Now();
  Throw(3);  // every piece in the yard
  EXPECT_TRUE(hint.GetText().enabled);
  EXPECT_TRUE(hint.GetSprite().enabled);
  EXPECT_FALSE(quad::Find("NoMove_Red").GetText().enabled);
  ASSERT_TRUE(RunUntil([this] { return log.Has("turn Red"); }));
  EXPECT_NEAR(log.TimeOf("turn Red") - thrown, 0.5, kFrame + 1e-9);
  EXPECT_FALSE(hint.GetText().enabled);
}

// Every hint showing is hidden when the turn passes: one put up while it was switched off, once
// it is on again, and in the next match one the scene shows by other means.
TEST_F(MatchPanels, EveryShowingHintIsHiddenWhenTheTurnPasses) {
  StartMatch("Quick4PGame");
  Throw(3);
  ASSERT_TRUE(RunUntil([this] { return log.Has("turn Red"); }));
  Throw(3);
  quad::Object red = quad::Find("NoMove_Red");
  ASSERT_TRUE(red.GetText().enabled);
  red.SetActive(false);
  ASSERT_TRUE(RunUntil([this] { return log.Has("turn Green"); }));
  red.SetActive(true);
  Throw(3);
  ASSERT_TRUE(RunUntil([this] { return log.Has("turn Yellow"); }));
  EXPECT_FALSE(red.GetText().enabled);
  EXPECT_FALSE(quad::Find("NoMove_Green").GetText().enabled);

  StartMatch("Quick4PGame");
  const quad::Object yellow = quad::Find("NoMove_Yellow");
  yellow.GetText().enabled = true;
  Throw(3);
  ASSERT_TRUE(RunUntil([this] { return log.Has("turn Red"); }));
  EXPECT_FALSE(yellow.GetText().enabled);
  EXPECT_FALSE(quad::Find("NoMove_Blue").GetText().enabled);
}

TEST_F(MatchPanels, ThreeOrMorePiecesOnASquareAreCounted) {
  StartMatch("Quick4PGame");
  const char* square = "r40_b1_y14_g27_";
  const quad::Object badge = quad::Find(square).FindChild("Count");
  PlaceOn("Blue_Piece_1", square);
  PlaceOn("Green_Piece_1", square);
  backend->Step();
  EXPECT_FALSE(badge.GetText().enabled) << "two pieces are easy to count";
  // One piece at a time reaches or leaves the square: the badge follows each count.
  const auto shows = [&](const char* count) {
    backend->Step();
    EXPECT_TRUE(badge.GetText().enabled);
    EXPECT_EQ(badge.GetText().text, count);
  };
  // Its frames may be run together only while no badge would change.
  const auto idle = [] { return quad::Find("StackCount").GetComponent<StackCount>()->UpdateIsIdle(); };
  EXPECT_TRUE(idle());
  PlaceOn("Red_Piece_1", "r41_b2_y15_g28_");  // a piece moves on an empty stretch
  EXPECT_TRUE(idle());
  backend->Step();
  PlaceOn("Red_Piece_1", square);
  EXPECT_FALSE(idle()) << "a third piece arrives";
  shows("3");
  EXPECT_TRUE(idle());
  PlaceOn("Yellow_Piece_1", square);
  shows("4");
  PlaceAtStep("Yellow_Piece_1", 0);
  shows("3");
  PlaceOn("Yellow_Piece_1", square);
  shows("4");
  // Between two looks only where the pieces end up counts: a piece there and back changes
  // nothing, a piece walking several squares is counted once, and so are pieces moving in turn.
  PlaceAtStep("Yellow_Piece_1", 0);
  PlaceOn("Yellow_Piece_1", square);
  EXPECT_TRUE(idle());
  shows("4");
  PlaceOn("Yellow_Piece_1", "r41_b2_y15_g28_");
  PlaceOn("Yellow_Piece_1", "r42_b3_y16_g29_");
  EXPECT_FALSE(idle());
  shows("3");
  PlaceOn("Yellow_Piece_1", square);
  PlaceAtStep("Red_Piece_1", 0);
  PlaceOn("Yellow_Piece_1", "r41_b2_y15_g28_");
  EXPECT_FALSE(idle()) << "another piece left as well";
  backend->Step();
  EXPECT_FALSE(badge.GetText().enabled);
  PlaceOn("Red_Piece_1", square);
  PlaceOn("Yellow_Piece_1", square);
  shows("4");
  PlaceAtStep("Yellow_Piece_1", 0);  // two pieces leave at once
  PlaceAtStep("Red_Piece_1", 0);
  backend->Step();
  EXPECT_FALSE(badge.GetText().enabled);
  EXPECT_FALSE(badge.GetSprite().enabled);
}

// Pieces wander over a few squares, one or two at a time, and the frames are sometimes asked
// whether they could run together first (which takes moves in): after every frame each badge
// shows what a fresh count of the pieces says.
TEST_F(MatchPanels, TheBadgesFollowPiecesWanderingOverSquares) {
  StartMatch("Quick4PGame");
  const char* squares[] = {"r40_b1_y14_g27_", "r41_b2_y15_g28_", "r42_b3_y16_g29_"};
  std::vector<std::string> pieces;
  for (const char* team : {"Blue", "Yellow", "Green", "Red"})
    for (int n = 1; n <= 3; ++n) pieces.push_back(std::string(team) + "_Piece_" + std::to_string(n));
  StackCount* badges = quad::Find("StackCount").GetComponent<StackCount>();
  ASSERT_NE(badges, nullptr);
  unsigned seed = 12345;
  const auto next = [&](unsigned below) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % below;
  };
  for (int round = 0; round < 300; ++round) {
    for (unsigned moves = 1 + next(2); moves > 0; --moves) {
      const std::string& piece = pieces[next(unsigned(pieces.size()))];
      const unsigned to = next(4);
      if (to == 3)
        PlaceAtStep(piece, 0);
      else
        PlaceOn(piece, squares[to]);
    }
    if (next(2) == 0) badges->UpdateIsIdle();
    backend->Step();
    for (const char* square : squares) {
      const quad::Object block = quad::Find(square);
      int on = 0;
      for (const PlayerRef& p : GameVariables::allPlayerObjects) on += p->GetPlayerBlock() == block;
      const quad::Object badge = block.FindChild("Count");
      ASSERT_EQ(badge.GetText().enabled, on >= 3) << "round " << round << ", " << on << " on " << square;
      if (on >= 3) {
        ASSERT_EQ(badge.GetText().text, std::to_string(on)) << "round " << round;
      }
    }
  }
}

// A record listed twice is two pieces to the badges, and a square that is gone counts no piece:
// pieces leaving it one at a time are taken from no other square.
TEST_F(MatchPanels, TheBadgesCountARecordListedTwiceAndNoSquareThatIsGone) {
  StartMatch("Quick4PGame");
  const char* square = "r40_b1_y14_g27_";
  const quad::Object badge = quad::Find(square).FindChild("Count");
  GameVariables::allPlayerObjects.push_back(Piece("Blue_Piece_1"));
  backend->Step();
  PlaceOn("Green_Piece_1", square);
  backend->Step();
  PlaceOn("Blue_Piece_1", square);
  backend->Step();
  EXPECT_TRUE(badge.GetText().enabled) << "the twice-listed piece counts twice";
  EXPECT_EQ(badge.GetText().text, "3");
  PlaceAtStep("Blue_Piece_1", 0);
  backend->Step();
  EXPECT_FALSE(badge.GetText().enabled);
  GameVariables::allPlayerObjects.pop_back();

  // Three pieces on a square that goes, then two of them gather with one more elsewhere.
  const char* other = "r42_b3_y16_g29_";
  PlaceOn("Blue_Piece_1", square);
  PlaceOn("Red_Piece_1", square);
  backend->Step();
  ASSERT_TRUE(badge.GetText().enabled);
  quad::Destroy(quad::Find(square));
  backend->Step();
  PlaceOn("Yellow_Piece_1", other);
  backend->Step();
  PlaceOn("Blue_Piece_1", other);
  backend->Step();
  PlaceOn("Red_Piece_1", other);
  backend->Step();
  const quad::Object otherBadge = quad::Find(other).FindChild("Count");
  EXPECT_TRUE(otherBadge.GetText().enabled);
  EXPECT_EQ(otherBadge.GetText().text, "3");
}

// Every seat's parts on the screen, off the board and clear of the top buttons, at each size;
// the screen changes during one match, so the layout follows a resize and the die its spot.
TEST_F(MatchPanels, TheSeatsFitAroundTheBoardAtEveryAspect) {
  struct Size {
    int w, h;
    bool beside;
  };
  const Size sizes[] = {{1080, 1920, false}, {1080, 2400, false}, {1440, 1920, false}, {1920, 1080, true}};
  StartMatch("Quick4PGame");
  const std::string diceSpot = "Dice_" + GameController::currentTeam;
  for (const Size& size : sizes) {
    const std::string where = std::to_string(size.w) + "x" + std::to_string(size.h);
    backend->SetScreenSize(size.w, size.h);
    backend->Step();
    const quad::engine::ScreenMapping screen(size.w, size.h, quad::CameraOrthographicSize());
    auto pixels = [&](const quad::Object& o) {
      return screen.ToPixels(o.SpriteBounds(), o.OnScreenLayer() ? quad::engine::Layer(o.ScreenAnchor())
                                                                 : quad::engine::Layer());
    };
    auto overlap = [](const quad::engine::PixelRect& a, const quad::engine::PixelRect& b) {
      return a.x < b.x + b.w - 0.5f && b.x < a.x + a.w - 0.5f && a.y < b.y + b.h - 0.5f &&
             b.y < a.y + a.h - 0.5f;
    };
    const quad::engine::PixelRect board = pixels(quad::Find("Board"));
    EXPECT_NEAR(std::max(board.w / size.w, board.h / size.h), 1.f, 1e-3f)
        << where << ": the board fills one side";
    std::vector<quad::engine::PixelRect> buttons;
    for (const char* name : {"back", "settingBtn"}) buttons.push_back(pixels(quad::Find(name)));
    buttons.push_back(pixels(GameVariables::RewardAdBtn));
    for (const char* team : {"Blue", "Yellow", "Green", "Red"}) {
      const std::string t = team;
      std::vector<std::pair<std::string, quad::Object>> parts;
      for (const std::string& name :
           {"PlayerTurn_" + t, "Dice_" + t, t + "_indicator/Indicator", "NoMove_" + t})
        parts.emplace_back(name, quad::Find(name));
      for (const quad::Object& colour : Vars().clrPanelArr)  // hidden but for the team on turn
        if (colour.Name() == "ColorPanel_" + t) parts.emplace_back(colour.Name(), colour);
      ASSERT_EQ(parts.size(), 5u) << team;
      for (const auto& [name, part] : parts) {
        const quad::engine::PixelRect r = pixels(part);
        EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.w <= size.w + 0.5f && r.y + r.h <= size.h + 0.5f)
            << where << " " << name << " leaves the screen";
        EXPECT_FALSE(overlap(r, board)) << where << " " << name << " covers the board";
        for (const auto& b : buttons)
          EXPECT_FALSE(overlap(r, b)) << where << " " << name << " under a button";
      }
      const quad::engine::PixelRect panel = pixels(quad::Find("PlayerTurn_" + t));
      const bool beside = panel.x + panel.w <= board.x + 0.5f || panel.x >= board.x + board.w - 0.5f;
      EXPECT_EQ(beside, size.beside) << where << " " << team;
    }
    for (const auto& b : buttons) EXPECT_FALSE(overlap(b, board)) << where << " a button covers the board";
    EXPECT_EQ(quad::Find("Dice").Position(), quad::Find(diceSpot).Position()) << where;
  }
}

}  // namespace
}  // namespace ludo::test
