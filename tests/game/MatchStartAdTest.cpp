// Every match start asks the ad gateway, kept from an earlier scene, for one interstitial.
#include <algorithm>

#include "game/MatchFixture.h"
#include "platform/Engine.h"
#include "services/AdHandler.h"

namespace ludo::test {
namespace {

using MatchStartAdTest = MatchFixture;

int InterstitialRequests(const std::vector<std::string>& calls) {
  return int(std::count(calls.begin(), calls.end(), "ShowDefaultInterstitial Automatic"));
}

TEST_F(MatchStartAdTest, EachMatchStartAsksForOneInterstitial) {
  backend->Start("GameSelection");
  quad::CreateObject("AdHandler").AddComponent<AdHandler>();
  ASSERT_NE(AdHandler::Instance, nullptr);
  backend->AdCalls().Clear();
  StartMatch("Quick4PGame");
  EXPECT_EQ(InterstitialRequests(backend->AdLog()), 1);
  Advance(1);  // nothing later in the turn asks again
  EXPECT_EQ(InterstitialRequests(backend->AdLog()), 1);
  StartMatch("TwoPlayerPvPGame");
  EXPECT_EQ(InterstitialRequests(backend->AdLog()), 2);
}

}  // namespace
}  // namespace ludo::test
