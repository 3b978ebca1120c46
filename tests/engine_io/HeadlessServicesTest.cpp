// What the headless backend records of the platform's services, and the settings it answers.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Settings.h"
#include "engine/headless/Headless.h"
#include "platform/Engine.h"

namespace quad::engine {
namespace {

// Compares two records of the same three calls: the addresses as the game gave them, and what the
// opener was given for each, after rewriting or refusal.
TEST(HeadlessServices, AddressesAreRecordedAsHandedOverWithTheOpenersVerdict) {
  HeadlessBackend backend;
  std::vector<std::string> log;
  // The sink gets a view, so the line is copied into a string that can be read after the call.
  backend.GetEngine().SetLogSink([&](std::string_view line) { log.emplace_back(line); });
  const std::string store = "market://details?id=" + PackageId();
  const std::string mail = "mailto:" + Setting("feedbackMailAddress") + "?subject=Hi there&body=";
  OpenUrl(store);
  OpenUrl(mail);
  OpenUrl("file:///etc/passwd");
  EXPECT_EQ(backend.OpenedAddresses(), (std::vector<std::string>{store, mail, "file:///etc/passwd"}));
  // A refused address still has its entry, an empty optional, so the indexes here match the order
  // of the OpenUrl calls.
  const auto& given = backend.Platform().openerGiven;
  ASSERT_EQ(given.size(), 3u);
  EXPECT_EQ(given[0], "appstream://com.quadrillo.ludo");
  EXPECT_EQ(given[1], "mailto:" + Setting("feedbackMailAddress") + "?subject=Hi%20there&body=");
  EXPECT_EQ(given[2], std::nullopt);
  // Only the refusal is logged; the two addresses that were passed on add no line.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("refused 'file:///etc/passwd'"), std::string::npos) << log[0];
}

TEST(HeadlessServices, SleepAndReachabilityAreTheTestsToSetAndRead) {
  HeadlessBackend backend;
  EXPECT_FALSE(InternetReachable()) << "offline unless a test says otherwise";
  backend.SetInternetReachable(true);
  EXPECT_TRUE(InternetReachable());
  EXPECT_FALSE(backend.SleepTimeoutNeverAsked());
  SetSleepTimeoutNever();
  EXPECT_TRUE(backend.SleepTimeoutNeverAsked());
  backend.ClearRecordings();
  EXPECT_FALSE(backend.SleepTimeoutNeverAsked());
}

TEST(HeadlessServices, SettingsSetForATestLastAsLongAsItsEngine) {
  // Read before any backend exists, so this is the value without a test's override.
  const std::string builtIn = Setting("puzzleGameLink");
  {
    HeadlessBackend backend;
    EXPECT_TRUE(SetSetting("puzzleGameLink", ""));
    EXPECT_EQ(Setting("puzzleGameLink"), "");
  }
  HeadlessBackend next;
  EXPECT_EQ(Setting("puzzleGameLink"), builtIn);
  // If the built-in value were empty too, the comparison above would hold even with the override
  // still in force.
  EXPECT_FALSE(builtIn.empty());
}

}  // namespace
}  // namespace quad::engine
