// The die's face follows its animator's "DiceValue", also once the die is given an animator of
// another controller, where the value stands in another place among the parameters.
#include "content/DiceFace.h"
#include "engine/EngineFixture.h"

namespace ludo::content {
namespace {

std::shared_ptr<const quad::AnimatorController> Controller(std::map<std::string, int, std::less<>> integers) {
  auto c = std::make_shared<quad::AnimatorController>();
  c->states = {quad::AnimationClip{.name = "rest", .length = 1}};
  c->initialState = "rest";
  c->integers = std::move(integers);
  return c;
}

class DiceFaceTest : public quad::engine::test::EngineTest {
 protected:
  void SetUp() override {
    OneScene([this] {
      die_ = quad::CreateObject("Dice");
      die_.AddSprite({.image = DiceFace::kRestingImage});
      die_.AddAnimator(Controller({{"DiceValue", 0}}));
      die_.AddComponent<DiceFace>();
    });
    Frame(0.1);
  }
  std::string Face() const { return die_.GetSprite().image; }
  quad::Object die_;
};

TEST_F(DiceFaceTest, TheFaceFollowsTheValueWhereverTheControllerKeepsIt) {
  die_.GetAnimator().SetInteger("DiceValue", 3);
  Frame(0.1);
  EXPECT_EQ(Face(), "dice_3");
  // "Alpha" and "Bravo" come first: "DiceValue" is the third parameter here.
  die_.AddAnimator(Controller({{"Alpha", 5}, {"Bravo", 6}, {"DiceValue", 2}}));
  Frame(0.1);
  EXPECT_EQ(Face(), "dice_2");
  die_.GetAnimator().SetInteger("Alpha", 4);
  die_.GetAnimator().SetInteger("DiceValue", 6);
  Frame(0.1);
  EXPECT_EQ(Face(), "dice_6");
  die_.GetAnimator().SetInteger("DiceValue", 9);  // no face of its own: the die at rest
  Frame(0.1);
  EXPECT_EQ(Face(), DiceFace::kRestingImage);
}

TEST_F(DiceFaceTest, AControllerWithoutTheValueIsReportedEveryFrameAndShowsTheDieAtRest) {
  die_.GetAnimator().SetInteger("DiceValue", 4);
  Frame(0.1);
  die_.AddAnimator(Controller({{"Other", 4}}));
  const int before = Errors();
  Frame(0.1);
  const int afterOne = Errors();
  Frame(0.1);
  EXPECT_GT(afterOne, before);
  EXPECT_EQ(Errors() - afterOne, afterOne - before);
  EXPECT_EQ(Face(), DiceFace::kRestingImage);
}

}  // namespace
}  // namespace ludo::content
