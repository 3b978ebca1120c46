// Every match start asks the ad gateway, kept from an earlier scene, for one interstitial.
#include "game/MatchFixture.h"
#include "platform/Engine.h"
#include "services/AdHandler.h"

namespace ludo::test {
namespace {

using MatchStartAdTest = MatchFixture;

TEST_F(MatchStartAdTest, EachMatchStartAsksForOneInterstitial) {
  backend->Start("GameSelection");
  quad::CreateObject("AdHandler").AddComponent<AdHandler>();
  ASSERT_NE(AdHandler::Instance, nullptr);
  AdHandler::interstitialRequests = 0;
  StartMatch("Quick4PGame");
  EXPECT_EQ(AdHandler::interstitialRequests, 1);
  Advance(1);  // nothing later in the turn asks again
  EXPECT_EQ(AdHandler::interstitialRequests, 1);
  StartMatch("TwoPlayerPvPGame");
  EXPECT_EQ(AdHandler::interstitialRequests, 2);
}

}  // namespace
}  // namespace ludo::test
