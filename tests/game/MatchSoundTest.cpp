// The sounds of a match: which effect each moment plays, on which source, and how each effect
// cuts off the one before it.
#include "game/MatchFixture.h"
#include "platform/Engine.h"
#include "sound/SFXController.h"

namespace ludo::test {
namespace {

// Each test starts from a four-seat match whose start-up sounds have been dropped from the
// recordings, then compares what the backend recorded with the clips it expects. Effects() gives
// the whole sequence, Last() the newest record of any object, and Playing() asks whether the
// channel of an earlier record still runs, which is how a test sees one effect cut off another.
class MatchSoundTest : public MatchFixture {
 protected:
  void SetUp() override {
    MatchFixture::SetUp();
    // Must be stored before StartMatch: a start that finds no value writes "Off", and then no
    // effect would be recorded.
    quad::SetPrefString("SfxPref", "On");
    StartMatch("Quick4PGame");
    backend->ClearRecordings();
  }
  // The clips the effects object played, in order.
  std::vector<std::string> Effects() const {
    std::vector<std::string> clips;
    // Sounds of other objects are passed over. Source 1 is marked in the text, so a clip played on
    // the wrong source fails the comparison too.
    for (const auto& s : backend->Sounds())
      if (s.object == "SFXController") clips.push_back(s.clip + (s.source == 1 ? "@victory" : ""));
    return clips;
  }
  // Needs at least one record. Tests copy the result before playing the next sound, so the later
  // check still concerns the earlier one.
  const quad::engine::PlayedSound& Last() const { return backend->Sounds().back(); }
  bool Playing(const quad::engine::PlayedSound& s) { return backend->Audio().IsPlaying(s.channel); }
};

TEST_F(MatchSoundTest, ClickingTheDieRattlesIt) {
  ASSERT_TRUE(backend->Click("Dice"));
  EXPECT_EQ(Effects(), std::vector<std::string>{"DiceClick_v1"});
}

TEST_F(MatchSoundTest, LeavingTheYardPopsWithoutAStep) {
  // With the other three at step 57, Blue_Piece_1 alone can use the six, so it moves without a
  // choice being made.
  for (int i = 2; i <= 4; ++i) PlaceAtStep("Blue_Piece_" + std::to_string(i), 57);
  Throw(6);
  ASSERT_TRUE(RunUntil([this] { return log.Has("turn"); }));
  EXPECT_EQ(Effects(), std::vector<std::string>{"opening"});
}

TEST_F(MatchSoundTest, EverySquareOfAWalkTapsAndACaptureCuts) {
  PlaceAtStep("Yellow_Piece_3", 26);  // Blue's step 13
  PlaceAtStep("Blue_Piece_1", 10);
  Throw(3);
  ASSERT_TRUE(RunUntil([this] { return log.Has("turn"); }));
  // From step 10 a throw of 3 gives three taps, for 11, 12 and 13, and the capture on 13 adds the
  // cut last.
  EXPECT_EQ(Effects(),
            (std::vector<std::string>{"sfx_player_walk", "sfx_player_walk", "sfx_player_walk", "cut"}));
  const auto& s = backend->Sounds();
  EXPECT_NEAR(s[1].time - s[0].time, 0.2, 1e-6);
}

TEST_F(MatchSoundTest, ReachingHomeChimesOnTheVictorySourceAndOutlastsLaterEffects) {
  // 54 + 3 = 57, the home step.
  PlaceAtStep("Blue_Piece_1", 54);
  Throw(3);
  ASSERT_TRUE(RunUntil([this] { return log.Has("home"); }));
  ASSERT_EQ(Effects().back(), "playerHomeReach@victory");
  const auto chime = Last();
  SFXController::PlaySound("dice");
  EXPECT_TRUE(Playing(chime)) << "the chime has a source of its own";
}

TEST_F(MatchSoundTest, EachEffectCutsOffTheOneBefore) {
  SFXController::PlaySound("Walk");
  const auto first = Last();
  SFXController::PlaySound("Walk");
  EXPECT_FALSE(Playing(first));
  EXPECT_TRUE(Playing(Last()));

  // A name of no effect (the home chime with a capital letter) silences the last one all the same.
  SFXController::PlaySound("dice");
  const auto dice = Last();
  SFXController::PlaySound("Victory");
  EXPECT_FALSE(Playing(dice));
  // Two walks and one die: the unknown name added no record.
  EXPECT_EQ(backend->Sounds().size(), 3u);
}

TEST_F(MatchSoundTest, EffectsTurnedOffLeaveAPlayingOneRunning) {
  SFXController::PlaySound("dice");
  const auto dice = Last();
  // Switched off while the die's clip runs: the five calls below neither add a record nor stop it,
  // unlike an unknown name with effects on.
  quad::SetPrefString("SfxPref", "Off");
  for (const char* name : {"Walk", "kill", "ComeFromHome", "victory", "dice"}) SFXController::PlaySound(name);
  EXPECT_TRUE(Playing(dice));
  EXPECT_EQ(backend->Sounds().size(), 1u);
}

TEST_F(MatchSoundTest, EachNamePlaysItsClipOnItsSource) {
  const std::pair<const char*, const char*> table[] = {{"Walk", "sfx_player_walk"},
                                                       {"kill", "cut"},
                                                       {"dice", "DiceClick_v1"},
                                                       {"ComeFromHome", "opening"},
                                                       {"victory", "playerHomeReach@victory"}};
  for (const auto& [name, clip] : table) {
    // Starting each round empty keeps Effects() to the one clip under test.
    backend->ClearRecordings();
    SFXController::PlaySound(name);
    EXPECT_EQ(Effects(), std::vector<std::string>{clip}) << name;
    EXPECT_EQ(Last().volume, 1.0f) << name;
  }
  // An empty store plays effects too: only a stored "Off" silences them.
  quad::DeletePrefKey("SfxPref");
  backend->ClearRecordings();
  SFXController::PlaySound("dice");
  EXPECT_EQ(Effects(), std::vector<std::string>{"DiceClick_v1"});
}

}  // namespace
}  // namespace ludo::test
