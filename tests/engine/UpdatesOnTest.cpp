// An Update that reacts to one thing only is called in the frames where that thing may have
// changed, and the frames between count as idle for running frames together.
#include "engine/EngineFixture.h"

namespace quad::engine::test {
namespace {

// Counts its calls; reacts to what it is made for.
class Reactor : public Component {
 public:
  explicit Reactor(UpdatesOn on) { SetUpdatesOn(on); }
  void Update() override { ++calls; }
  int calls = 0;
};

class UpdatesOnTest : public EngineTest {
 protected:
  void SetUp() override {
    OneScene([this] {
      Object o = CreateObject("Reactors");
      screen_ = &o.AddComponent<Reactor>(Component::UpdatesOn::ScreenChanges);
      back_ = &o.AddComponent<Reactor>(Component::UpdatesOn::BackKey);
      every_ = &o.AddComponent<Reactor>(Component::UpdatesOn::EveryFrame);
    });
    Frame();
  }
  Reactor* screen_ = nullptr;
  Reactor* back_ = nullptr;
  Reactor* every_ = nullptr;
};

TEST_F(UpdatesOnTest, EachIsCalledOnlyWhenWhatItReactsToMayHaveChanged) {
  EXPECT_EQ(screen_->calls, 1);  // the first frame it gets
  EXPECT_EQ(back_->calls, 0);
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(screen_->calls, 1);
  EXPECT_EQ(back_->calls, 0);
  EXPECT_EQ(every_->calls, 4);

  backend_.SetScreenSize(720, 1280);
  Frame();
  EXPECT_EQ(screen_->calls, 2);
  SetCameraOrthographicSize(7);
  Frame();
  Frame();
  EXPECT_EQ(screen_->calls, 3) << "the camera's size moves the screen's count on too";

  backend_.PressBack();
  EXPECT_EQ(back_->calls, 1);
  Frame();
  EXPECT_EQ(back_->calls, 1) << "only in the frame the key went down";
  EXPECT_EQ(screen_->calls, 3);
}

TEST_F(UpdatesOnTest, TheFramesBetweenRunTogether) {
  every_->enabled = false;  // its Update is never idle
  EXPECT_GT(backend_.Coast(10), 0);
  backend_.SetScreenSize(720, 1280);
  EXPECT_EQ(backend_.Coast(10), 0) << "the screen's new size is for the next frame to take in";
  Frame();
  EXPECT_EQ(screen_->calls, 2);
  EXPECT_GT(backend_.Coast(10), 0);
}

}  // namespace
}  // namespace quad::engine::test
