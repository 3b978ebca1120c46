// Advertising with consent and the version check, headless: the first run's question, the runs
// after it, the reward with and without the network, the exit ad, and the update offer.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "../../fuzz/FuzzOnline.h"
#include "content/Scenes.h"
#include "engine/EngineExtras.h"
#include "engine/headless/Headless.h"
#include "platform/Engine.h"
#include "services/AdHandler.h"
#include "services/VersionUpdate.h"

namespace ludo {
namespace {

namespace fs = std::filesystem;
using Calls = std::vector<std::string>;

// Counts whole lines that match exactly; a line with further arguments does not count.
int Count(const Calls& calls, const std::string& line) {
  return int(std::count(calls.begin(), calls.end(), line));
}

// Every test plays one or more runs of the app. Run() builds a new backend over the same temporary
// folder, so what one run saves the next one finds, and the statics that a real launch would start
// afresh are reset by hand. Log() tells which ad calls were made, Ads() what is on screen, and the
// tests move time on with Step() and Advance().
class OnlineServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "quad-ads-XXXXXX").string();
    // mkdtemp writes the final name over the X's in place, so it needs the string's own buffer;
    // folder_ is set once the directory exists.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    // The backend goes first because its preferences and data live in the folder removed below.
    // Instance is static and would otherwise carry over into the next test.
    backend.reset();
    AdHandler::Instance = nullptr;
    fs::remove_all(folder_);
  }
  // A run of the app on the home screen, over the same data folder.
  void Run(bool online, const std::string& appVersion = "1.0.0", const char* remoteVersion = nullptr,
           bool answered = false) {
    // Ends the old run before the new one is built. The assignment below alone would construct the
    // new backend while the old one still existed.
    backend.reset();
    AdHandler::Instance = nullptr;
    // Static as well: without this the version check would count as done from the second run on.
    VersionUpdate::firstTime = true;
    quad::engine::EngineConfig config;
    config.prefsDirectory = folder_;
    config.persistentDataPath = folder_;
    config.appVersion = appVersion;
    backend = std::make_unique<quad::engine::HeadlessBackend>(config);
    backend->SetInternetReachable(online);
    // Remote value and consent answer need a backend to be stored in, and must be there before
    // Start() opens the home screen that reads them.
    if (remoteVersion) quad::engine::SetRemoteSetting("version", remoteVersion);
    if (answered) quad::SetPrefInt("GDPRConsentShown", 1);
    content::RegisterGameScenes();
    backend->Start("HomeScreen");
    backend->Step();
  }
  // The name may be a path: "updatePanel/no" is the object "no" under the panel.
  bool Active(const char* name) { return quad::Find(name).Alive(); }
  const Calls& Log() { return backend->AdLog(); }
  quad::engine::HeadlessAds& Ads() { return backend->AdCalls(); }

  // Shared by all runs of one test and removed after it.
  std::string folder_;
  std::unique_ptr<quad::engine::HeadlessBackend> backend;
};

TEST_F(OnlineServicesTest, TheFirstRunAsksAndRequestsNoAdThenLaterRunsShowSplashAndBanner) {
  Run(true);
  EXPECT_TRUE(Active("GDPRConsentPanel"));
  EXPECT_TRUE(Log().empty()) << "no ad before the answer";
  // Waiting longer than the 1.5 s a banner is given below shows that it is held back by the
  // missing answer and not merely still loading.
  backend->Advance(2);
  EXPECT_FALSE(Ads().BannerShown());

  ASSERT_TRUE(backend->Click("ConsentAgree"));
  EXPECT_FALSE(Active("GDPRConsentPanel"));
  // rfind with position 0 tests for a prefix. The line ends in a timestamp that differs from run
  // to run, so the rest is not compared.
  EXPECT_EQ(Log()[0].rfind("SetUserConsent pas true ", 0), 0u) << Log()[0];
  // Everything after the consent line is compared exactly, so a splash or a second banner request
  // would fail, and so would consent sent after an ad request.
  EXPECT_EQ(Calls(Log().begin() + 1, Log().end()),
            (Calls{"ShowDefaultBanner Bottom", "CreateInterstitial", "Interstitial.Load RewardedVideo"}))
      << "no splash in the run that asked";
  EXPECT_FALSE(Ads().BannerShown()) << "the banner takes a moment to load";
  backend->Advance(1.5);
  EXPECT_TRUE(Ads().BannerShown());
  EXPECT_GT(quad::BannerReservedHeight(), 0.0f);
  EXPECT_TRUE(fs::exists(folder_ + "/" + quad::engine::kConsentFileName));

  quad::SavePrefs();  // as the store does when the app closes
  Run(true);          // the next launch: no panel, the splash, the banner
  EXPECT_FALSE(Active("GDPRConsentPanel"));
  ASSERT_FALSE(Log().empty());
  EXPECT_EQ(Log()[0].rfind("ShowSplash", 0), 0u);
  EXPECT_EQ(Count(Log(), "DisableReturnAds"), 1);
  EXPECT_EQ(Count(Log(), "ShowDefaultBanner Bottom"), 1);
  EXPECT_EQ(Ads().Shown(), quad::engine::ShownAd::Splash);
  // Just past the limit of 3 s.
  backend->Advance(3.1);
  EXPECT_EQ(Ads().Shown(), quad::engine::ShownAd::None) << "the splash stays at most 3 s";
}

TEST_F(OnlineServicesTest, DecliningStoresTheAnswerTooAndTheBannerStillComes) {
  // Offline the banner is still requested, which is what the count at the end checks; whether it
  // loads is not looked at.
  Run(false);
  // The clock is read on both sides of the click, so the timestamp sent with the answer must lie
  // between the two readings.
  const auto before = std::chrono::system_clock::now();
  ASSERT_TRUE(backend->Click("ConsentDecline"));
  const auto after = std::chrono::system_clock::now();
  EXPECT_TRUE(quad::HasPrefKey("GDPRConsentShown"));
  ASSERT_FALSE(Log().empty());
  const std::string& consent = Log()[0];
  ASSERT_EQ(consent.rfind("SetUserConsent pas false ", 0), 0u) << consent;
  // The timestamp is the last word of the line, in milliseconds since the epoch.
  const long long stamp = std::stoll(consent.substr(consent.rfind(' ') + 1));
  using std::chrono::duration_cast, std::chrono::milliseconds;
  // The cast drops the fraction of a millisecond just as the timestamp does, so the bounds hold
  // even when all three moments fall within one millisecond.
  EXPECT_GE(stamp, duration_cast<milliseconds>(before.time_since_epoch()).count());
  EXPECT_LE(stamp, duration_cast<milliseconds>(after.time_since_epoch()).count());
  EXPECT_EQ(Count(Log(), "ShowDefaultBanner Bottom"), 1);
}

TEST(ConsentTimestamp, IsTruncatedNeverRounded) {
  // Rounding would give ...124, a moment that has not come yet. A double of this size still
  // resolves about 0.0002, so the .999 does reach the function.
  EXPECT_EQ(AdHandler::ConsentTimestamp(1700000000123.999), 1700000000123);
  EXPECT_EQ(AdHandler::ConsentTimestamp(0.9), 0);
  EXPECT_EQ(AdHandler::ConsentTimestamp(1.0), 1);
}

TEST_F(OnlineServicesTest, TheRewardOfflineShowsTheNoAdPanelAndRegistersNothing) {
  Run(false);
  backend->Click("ConsentAgree");
  // Drops the calls made by the consent click, so the empty log below speaks for the reward alone.
  Ads().Clear();
  AdHandler::Instance->ShowRewardAd();
  EXPECT_TRUE(Active("NoAdPanel"));
  EXPECT_TRUE(Log().empty());
  ASSERT_TRUE(backend->Click("NoAdOk"));
  EXPECT_FALSE(Active("NoAdPanel"));
}

TEST_F(OnlineServicesTest, TwoRewardCallsBeforeACompletionBothRunAndEachReloads) {
  Run(true);
  backend->Click("ConsentAgree");
  backend->Advance(1.5);  // the rewarded video has loaded
  Ads().Clear();
  AdHandler::Instance->ShowRewardAd();
  EXPECT_EQ(Ads().Shown(), quad::engine::ShownAd::RewardedVideo);
  AdHandler::Instance->ShowRewardAd();  // a second call while it is on screen: one more handler
  EXPECT_EQ(Count(Log(), "CreateInterstitial"), 1) << "the second call falls back";
  // Removes the fallback's own CreateInterstitial, leaving the reloads after the completion to be
  // counted.
  Ads().Clear();
  // Each ShowRewardAd call added a handler and none was taken away, so this single completion runs
  // both and causes two reloads.
  backend->Advance(5.1);  // the countdown ends: the video is watched
  EXPECT_EQ(Count(Log(), "CreateInterstitial"), 2) << "each handler reloads the rewarded video";
  EXPECT_EQ(Count(Log(), "Interstitial.Load RewardedVideo"), 2);
  // The end of the countdown does not close the video; it stays until it is closed here.
  ASSERT_TRUE(backend->Click("HouseAdClose"));
  EXPECT_EQ(Ads().Shown(), quad::engine::ShownAd::None);
}

TEST_F(OnlineServicesTest, ClosingTheRewardedVideoEarlyIsNoCompletion) {
  Run(true);
  backend->Click("ConsentAgree");
  backend->Advance(1.5);
  AdHandler::Instance->ShowRewardAd();
  Ads().Clear();
  Ads().CloseShown();
  // Longer than the countdown of about 5 s, so a completion that still fired after the early close
  // would show up as a reload.
  backend->Advance(6);
  EXPECT_EQ(Count(Log(), "CreateInterstitial"), 0);
}

TEST_F(OnlineServicesTest, TheExitAdStandsOverTheHomeScreenThenTheAppEnds) {
  Run(true);
  backend->Click("ConsentAgree");
  // Gives the ad time to load; with none ready the app would end at once, as in the offline run
  // below.
  backend->Advance(1.5);
  AdHandler::Instance->ShowExitAd();
  EXPECT_EQ(Ads().Shown(), quad::engine::ShownAd::Exit);
  // The quit must wait for the ad: not requested while it has just appeared, requested once its 3
  // s are over.
  EXPECT_FALSE(backend->Platform().quitRequested);
  backend->Advance(3);
  EXPECT_TRUE(backend->Platform().quitRequested);

  Run(false);  // offline no ad is ready: the app ends at once
  AdHandler::Instance->ShowExitAd();
  EXPECT_TRUE(backend->Platform().quitRequested);
}

// Scripts that drive the window know the ads by the event log alone: the banner comes and goes
// as a panel, and each full-screen ad is named by its kind.
TEST_F(OnlineServicesTest, TheEventLogNamesTheBannerAndEachFullScreenAdByItsKind) {
  // The consent is marked as answered, so this first run already brings the splash and the banner.
  Run(true, "1.0.0", nullptr, true);
  std::vector<std::string> events;
  backend->GetEngine().SetEventLog([&](std::string_view line) {
    // Other events are left out, so the list below holds panels and ads alone. The text is copied
    // into a string because the view is good for the length of the call only.
    if (line.starts_with("shown ") || line.starts_with("hidden ")) events.emplace_back(line);
  });
  backend->Advance(3.1);  // the banner loads under the splash, then the splash ends
  AdHandler::Instance->ShowInterstitialAd();
  // One frame, so that the new ad gets its "shown" line before it is closed.
  backend->Step();
  ASSERT_TRUE(backend->Click("HouseAdClose"));
  backend->Advance(1.5);  // the provider's own ad loads again
  AdHandler::Instance->ShowExitAd();
  backend->Step();
  // The order matters: the banner appears before the splash is hidden.
  EXPECT_EQ(events, (Calls{"shown HouseAdSplash", "shown HouseAdBanner", "hidden HouseAdSplash",
                           "shown HouseAdInterstitial", "hidden HouseAdInterstitial", "shown HouseAdExit"}));
}

struct UpdateCase {
  const char* app;
  // A version, optionally followed by '#' and a word; "force" takes away the button that declines.
  const char* remote;  // nullptr: no remote value
  bool panel;
  // Checked for cases with a panel only, so its value means nothing where panel is false.
  bool noButton;
};

class VersionUpdateTest : public OnlineServicesTest, public ::testing::WithParamInterface<UpdateCase> {};

TEST_P(VersionUpdateTest, OffersForcesOrStaysHidden) {
  const UpdateCase& c = GetParam();
  // Offline and with the consent already answered, so the update panel is tested without the
  // consent panel.
  Run(false, c.app, c.remote, true);
  EXPECT_EQ(Active("updatePanel"), c.panel);
  if (!c.panel) return;
  EXPECT_EQ(Active("updatePanel/no"), c.noButton);
  ASSERT_TRUE(backend->Click("UpdateClicked"));
  EXPECT_EQ(backend->OpenedAddresses().back(), "market://details?id=" + quad::PackageId());
  EXPECT_TRUE(Active("updatePanel")) << "the panel stays";
  if (c.noButton) {
    ASSERT_TRUE(backend->Click("updatePanel/no"));
    EXPECT_FALSE(Active("updatePanel"));
  }
  // Loads the scene again within the same run. Unlike Run(), this leaves firstTime alone, so even
  // a forced update must not be offered a second time.
  quad::LoadScene("HomeScreen");  // once per run
  backend->Step();
  backend->Step();
  EXPECT_FALSE(Active("updatePanel"));
}

// The first two cases have no remote value and rest on the built-in one: read without dots it must
// lie above 10 and not above 100. Then 106 beats 105 and the suffix decides about the button,
// while an equal version, a letter in the number or a number too large for 32 bits offers nothing,
// "#force" or not.
INSTANTIATE_TEST_SUITE_P(Remote, VersionUpdateTest,
                         ::testing::Values(UpdateCase{"1.0", nullptr, true, true},
                                           UpdateCase{"1.0.0", nullptr, false, false},
                                           UpdateCase{"1.0.5", "1.0.6#force", true, false},
                                           UpdateCase{"1.0.5", "1.0.6#normal", true, true},
                                           UpdateCase{"1.0.5", "1.0.6", true, true},
                                           UpdateCase{"1.0.5", "1.0.5#force", false, false},
                                           UpdateCase{"1.0.5", "1.0.x#force", false, false},
                                           UpdateCase{"1.0.5", "99999999999#force", false, false}));

// The installed version comes first, the offered one second. Dropping the dots means that more
// digits usually win, and that "0.1.1" counts as 11, which is less than 100.
TEST(IsUpdateAvailable, ComparesTheNumbersWithoutDots) {
  EXPECT_TRUE(VersionUpdate::IsUpdateAvailable("1.2", "1.1.1"));     // 12 < 111
  EXPECT_TRUE(VersionUpdate::IsUpdateAvailable("1.9.9", "1.10.0"));  // 199 < 1100
  EXPECT_FALSE(VersionUpdate::IsUpdateAvailable("1.0.0", "0.1.1"));
  // From here on the text itself decides: an empty string, a sign, a leading space or a number one
  // past 2147483647 gives no update, while 2147483647 itself is still accepted.
  EXPECT_FALSE(VersionUpdate::IsUpdateAvailable("", "1"));
  EXPECT_FALSE(VersionUpdate::IsUpdateAvailable("1", "-2"));
  EXPECT_FALSE(VersionUpdate::IsUpdateAvailable("1", "2147483648"));
  EXPECT_TRUE(VersionUpdate::IsUpdateAvailable("1", "2147483647"));
  EXPECT_FALSE(VersionUpdate::IsUpdateAvailable("1", " 2"));
}

// The fuzz targets' checks over their seed inputs.
TEST(OnlineFuzzReplay, Seeds) {
  using namespace std::string_literals;
  // The length is passed along with the pointer, so seeds with zero bytes inside reach the check
  // whole.
  auto run = [](bool (*check)(const std::uint8_t*, std::size_t), const std::vector<std::string>& seeds) {
    for (const std::string& s : seeds)
      EXPECT_TRUE(check(reinterpret_cast<const std::uint8_t*>(s.data()), s.size())) << s;
  };
  // One complete feed, then entries with an odd name or no attributes, a cut-off tag, another root
  // element, empty input and an entity declaration.
  run(fuzz::CheckFeedList, {"<LOAD><Link AppName=\"A\" ImgLink=\"i\" AppLink=\"l\"/></LOAD>",
                            "<LOAD><Link AppName=\"../x\"/><Link/></LOAD>", "<LOAD", "<OTHER/>", "",
                            "<!DOCTYPE LOAD [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><LOAD>&e;</LOAD>"});
  // Besides plain numbers: surrounding white space, the words strtod would accept, hexadecimal, a
  // value beyond the range of double, nothing at all, and two numbers in one file.
  run(fuzz::CheckVersionFile, {"3", " 2.5\n", "inf", "nan", "0x10", "1e999", "", "3 4"});
  // A zero byte separates the two versions. The literals are split after "\0" because a digit
  // right behind it would be read as part of the octal escape, and the s suffix keeps the text
  // after the zero. "\0"s and "abc" are seeds of their own: a separator with nothing around it,
  // and no separator.
  run(fuzz::CheckVersionStrings, {"1.0.5\0"s
                                  "1.0.6",
                                  "1.2\0"s
                                  "1.1.1",
                                  "\0"s, "abc",
                                  "99999999999\0"s
                                  "1"});
  // A normal line, one without a key, a very long one without '=', and a value with a zero byte
  // inside.
  run(fuzz::CheckRemoteSettings, {"version = 1.0.6#force\n", "=x\n", std::string(5000, 'a'), "a=b\0c"s});
  // A normal entry, an unknown key, a key without '=' and a comment line.
  run(fuzz::CheckSettingsFile, {"TextLink = http://x\n", "unknown = 1\n", "GameName\n", "# c\n"});
}

}  // namespace
}  // namespace ludo
