// The cross-promotion feed against a server on 127.0.0.1: downloads, the cache and its refresh
// rule, offline runs, and a hostile server that must never crash the game, write outside its
// folder, open a forbidden address or replace good cached data with bad.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

#include "engine/headless/Headless.h"
#include "engine_io/TestHttpServer.h"
#include "engine_io/TestImages.h"
#include "platform/Engine.h"
#include "services/MoreAppThumbs.h"

namespace ludo {
namespace {

namespace fs = std::filesystem;
using quad::test::HttpReply;

// A PNG as a string, the form a reply's body takes; the zero bytes in it are kept because the
// string is built from a range.
std::string PngText(int w, int h) {
  auto bytes = quad::test::PngBytes(quad::test::Pattern(w, h, false));
  return {bytes.begin(), bytes.end()};
}

// The values go in without escaping, so a test can put a character reference such as &#7; into a
// name and have the XML reader meet it.
std::string Entry(const std::string& name, const std::string& img, const std::string& link) {
  return "<Link AppName=\"" + name + "\" ImgLink=\"" + img + "\" AppLink=\"" + link + "\"/>";
}

// A feed server whose replies a test sets by path, counting the requests of each path.
class FeedServer {
 public:
  FeedServer() : server_([this](const std::string& path) { return Reply(path); }, 60) {}
  void Set(const std::string& path, HttpReply reply) {
    std::lock_guard lock(mutex_);
    replies_[path] = std::move(reply);
  }
  int Count(const std::string& path) {
    std::lock_guard lock(mutex_);
    // A path nobody has asked for gets a new entry of 0, so this also answers for requests that
    // must not have happened.
    return counts_[path];
  }
  int Total() { return server_.RequestsServed(); }
  std::string Url(const std::string& path) const { return server_.Url(path); }

 private:
  // The server's callback. It counts before looking the path up, so requests answered with 404
  // count too, which the checks on /q.png and /gone.png rely on. The reply is copied while the
  // lock is held, so a later Set cannot change it halfway.
  HttpReply Reply(const std::string& path) {
    std::lock_guard lock(mutex_);
    ++counts_[path];
    auto it = replies_.find(path);
    return it == replies_.end() ? HttpReply{.status = 404, .body = "none"} : it->second;
  }
  // Guards both maps, which the test's own calls and the server's callback share.
  std::mutex mutex_;
  std::map<std::string, HttpReply> replies_;
  std::map<std::string, int> counts_;
  // Declared last, so the lock and the maps its callback uses are made before it and destroyed
  // after it.
  quad::test::TestHttpServer server_;
};

// Runs the feed component in a headless engine against a FeedServer. Two kinds of restart matter:
// StartFeed loads the scene again within the same run, while NewRun replaces the engine and clears
// the component's static state. The folder with the preferences and downloaded files survives
// both, which is how the tests tell what is cached on disk from what is remembered for a run.
class MoreAppFeedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "quad-feed-XXXXXX").string();
    // mkdtemp writes the final name over the X's, so it needs the string's own buffer; folder_ is
    // set from it afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    MoreAppThumbs::firstTime = false;
    MoreAppThumbs::skippedForRun.clear();
    NewRun();
    server.Set("/version.txt", {.body = "3\n"});
    server.Set("/a.png", {.body = PngText(16, 16)});
    server.Set("/b.png", {.body = PngText(8, 8)});
    // No reply is set for /q.png, so the game's own entry has a picture that answers 404.
    SetList(Entry("Quadrillo", Url("/q.png"), "market://details?id=q") +
            Entry("Alpha", Url("/a.png"), "market://details?id=com.example.alpha") +
            Entry("Beta", Url("/b.png"), "https://example.com/beta"));
  }
  void TearDown() override {
    // The engine goes first, since its preferences and data live in the folder removed next.
    backend.reset();
    fs::remove_all(folder_);
  }

  std::string Url(const std::string& path) const { return server.Url(path); }
  void SetList(const std::string& links) { server.Set("/list.xml", {.body = "<LOAD>" + links + "</LOAD>"}); }

  // A new run of the app: a fresh engine over the same folder.
  void NewRun() {
    // Ends the old engine before the new one is built; the assignment below alone would construct
    // the second while the first still existed.
    backend.reset();
    quad::engine::EngineConfig config;
    config.seed = 7;
    config.prefsDirectory = folder_;
    config.persistentDataPath = folder_;
    backend = std::make_unique<quad::engine::HeadlessBackend>(config);
    backend->SetInternetReachable(true);
    // These are static and outlive the engine, so a new run in the same process has to reset them
    // by hand.
    MoreAppThumbs::firstTime = false;
    MoreAppThumbs::skippedForRun.clear();
    // The builder is called when the scene loads, so each start gets a new component with its own
    // image and name objects. The button reaches the component by name: it calls Click on the
    // object that holds it.
    quad::SetSceneList({{"Feed", [this] {
                           quad::Object o = quad::CreateObject("MoreAppThumbs");
                           auto& feed = o.AddComponent<MoreAppThumbs>();
                           feed.TextLink = Url("/version.txt");
                           feed.XmlLink = Url("/list.xml");
                           feed.GameName = "Quadrillo";
                           feed.img = quad::CreateObject("MoreAppImage");
                           feed.img.AddSprite({.image = "", .size = {1, 1}});
                           feed.img.AddButton({.onClick = "Click", .target = o.Id()});
                           feed.GameText = quad::CreateObject("MoreAppName");
                           feed.GameText.AddText({});
                         }}});
  }
  // The first start in an engine goes through Start, later ones through LoadScene; an empty scene
  // name tells them apart. Both need the same two frames before the component has started.
  void StartFeed() {
    if (quad::ActiveSceneName().empty())
      backend->Start("Feed");
    else
      quad::LoadScene("Feed");
    backend->Step();  // the load, at the end of this frame
    backend->Step();  // the new component starts
  }
  // Frames with real pauses, so the server's replies arrive, until `done` or a real time limit.
  bool Pump(const std::function<bool()>& done, double seconds = 5) {
    // The condition is tested before each frame, so one that already holds costs no frame. A frame
    // moves the engine by 10 ms and sleeps at least 2 ms, so engine time runs at most about five
    // times as fast as real time: 0.6 s gives up to some 300 frames, or 3 s for the engine.
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      backend->Step(0.01);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  // Lets every download of this start end (the routines go quiet for a while).
  void Settle(double seconds = 0.6) {
    // The condition never holds, so this takes its full time; Pump's false is expected and
    // dropped.
    Pump([] { return false; }, seconds);
  }
  // Looked up at each call, because every start builds another component and a reference kept from
  // before would be to the old one.
  MoreAppThumbs& Feed() { return *quad::Find("MoreAppThumbs").GetComponent<MoreAppThumbs>(); }
  // A picture counts as shown when its object can be found alive.
  bool Shown() { return quad::Find("MoreAppImage").Alive(); }
  std::string ShownName() { return quad::Find("MoreAppName").GetText().text; }
  std::string Read(const std::string& file) {
    // A missing file reads as an empty string, which the comparisons in the tests then see as
    // different from any good content.
    std::ifstream in(folder_ + "/" + file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  bool Exists(const std::string& file) { return fs::exists(folder_ + "/" + file); }

  std::string folder_;
  FeedServer server;
  std::unique_ptr<quad::engine::HeadlessBackend> backend;
};

// Follows the refresh rule through three starts of one run: the first fetches the version, list
// and pictures, the second only the version, the third nothing. firstTime turns true in the
// second, once the version has been found unchanged.
TEST_F(MoreAppFeedTest, FreshDownloadThenTheSameVersionNeedsNoListAndThenNoRequestAtAll) {
  StartFeed();
  ASSERT_TRUE(Pump([&] { return Shown(); }));
  EXPECT_NE(ShownName(), "Quadrillo");
  EXPECT_EQ(server.Count("/version.txt"), 1);
  EXPECT_EQ(server.Count("/list.xml"), 1);
  EXPECT_EQ(server.Count("/a.png"), 1);
  EXPECT_EQ(server.Count("/q.png"), 1);  // its own entry's picture is fetched, never shown
  EXPECT_EQ(Read("MoreApp.xml").substr(0, 6), "<LOAD>");
  EXPECT_TRUE(Exists("Alpha.png") && Exists("Beta.png"));
  EXPECT_FALSE(Exists("Quadrillo.png")) << "a 404 is no picture";
  EXPECT_EQ(quad::GetPrefFloat("Version"), 3.0f);
  ASSERT_TRUE(backend->Click("MoreAppImage"));
  ASSERT_EQ(backend->OpenedAddresses().size(), 1u);
  EXPECT_EQ(backend->OpenedAddresses()[0], Feed().CurrentUrl());
  EXPECT_FALSE(MoreAppThumbs::firstTime) << "a fresh list is confirmed by the next start";

  StartFeed();  // the same version: no list download
  // Waits for the flag, not the picture, since the picture can come from the cache before the
  // version's reply has arrived.
  ASSERT_TRUE(Pump([&] { return MoreAppThumbs::firstTime; }));
  EXPECT_EQ(server.Count("/version.txt"), 2);
  EXPECT_EQ(server.Count("/list.xml"), 1);
  EXPECT_TRUE(Shown());

  // The total covers all paths, and the full wait gives an unwanted request time to show up.
  const int before = server.Total();
  StartFeed();  // confirmed in this run: no request at all
  Settle();
  EXPECT_EQ(server.Total(), before);
  EXPECT_TRUE(Shown());
  // Every pick in these starts left this app itself out.
  for (int i = 0; i < 20; ++i) {
    // Repeated because a single pick could avoid the game's own entry by luck.
    StartFeed();
    EXPECT_NE(ShownName(), "Quadrillo");
  }
}

TEST_F(MoreAppFeedTest, AChangedVersionDownloadsTheListAgain) {
  StartFeed();
  ASSERT_TRUE(Pump([&] { return Shown(); }));
  NewRun();
  // The spaces around the number must not matter. 3.5 has an exact float value, so it can be
  // compared for equality below.
  server.Set("/version.txt", {.body = " 3.5 "});
  SetList(Entry("Gamma", Url("/a.png"), "https://example.com/gamma"));
  StartFeed();
  // Being shown is not enough here: a cached entry of the old list would do for that, so the new
  // name is awaited as well.
  ASSERT_TRUE(Pump([&] { return Shown() && ShownName() == "Gamma"; }));
  EXPECT_EQ(server.Count("/list.xml"), 2);
  EXPECT_EQ(quad::GetPrefFloat("Version"), 3.5f);
}

TEST_F(MoreAppFeedTest, OfflineUsesTheCacheOrShowsNothing) {
  backend->SetInternetReachable(false);
  StartFeed();
  Settle(0.2);
  EXPECT_FALSE(Shown());
  // Called directly because there is no picture to click; without a current entry it must open
  // nothing.
  Feed().Click();
  EXPECT_TRUE(backend->OpenedAddresses().empty());
  EXPECT_EQ(server.Total(), 0);

  backend->SetInternetReachable(true);
  StartFeed();
  ASSERT_TRUE(Pump([&] { return Shown(); }));
  NewRun();
  backend->SetInternetReachable(false);
  const int before = server.Total();
  // No waiting follows: the cached entry has to be up within the two frames StartFeed runs.
  StartFeed();
  EXPECT_TRUE(Shown()) << "the cached list and pictures serve an offline run";
  EXPECT_EQ(server.Total(), before);
}

TEST_F(MoreAppFeedTest, ADeletedPictureIsDownloadedAgainBeforeItsEntryShows) {
  // Besides the game's own entry there is only Alpha, so deleting its picture leaves nothing else
  // to show.
  SetList(Entry("Quadrillo", Url("/q.png"), "x") + Entry("Alpha", Url("/a.png"), "https://example.com/a"));
  StartFeed();
  ASSERT_TRUE(Pump([&] { return Shown(); }));
  fs::remove(folder_ + "/Alpha.png");
  StartFeed();
  // Checked before further frames give the download time to finish.
  EXPECT_FALSE(Shown());
  ASSERT_TRUE(Pump([&] { return Shown(); }));
  EXPECT_EQ(server.Count("/a.png"), 2);
  EXPECT_TRUE(Exists("Alpha.png"));
}

// A server that sends rubbish where the list or a picture should be.
struct HostileCase {
  // Also the name of the generated test, so it must be unique and made of letters and digits.
  const char* what;
  // Changes the server's replies. The second argument turns a path into an address, which the
  // table cannot do itself, as it is built before a test's server exists.
  std::function<void(FeedServer&, const std::function<std::string(const std::string&)>&)> serve;
  bool shown;
  // Null where any entry may show, as when the earlier list stays in use and the pick is open.
  const char* shownName;  // when shown
};

class HostileFeedTest : public MoreAppFeedTest, public ::testing::WithParamInterface<HostileCase> {};

// Each case starts from a good cache, then a new run meets the bad replies. Good data may be kept
// or replaced by other sound data, but never by rubbish.
TEST_P(HostileFeedTest, NothingBadIsKeptOrShown) {
  // A good list and pictures cached by an earlier run, at version 3.
  StartFeed();
  ASSERT_TRUE(Pump([&] { return Shown(); }));
  const std::string goodList = Read("MoreApp.xml");
  const std::string goodPicture = Read("Alpha.png");
  NewRun();
  // The new version makes the feed ask for the list again. It is set before the case's own
  // replies, so a case can still replace the version itself.
  server.Set("/version.txt", {.body = "4"});
  GetParam().serve(server, [this](const std::string& p) { return Url(p); });
  StartFeed();
  // Waits the full time, because in many cases the right result is that nothing changes, and there
  // is no event to wait for.
  Settle(1.5);
  EXPECT_EQ(Shown(), GetParam().shown);
  if (GetParam().shown && GetParam().shownName) {
    EXPECT_EQ(ShownName(), GetParam().shownName);
  }
  // Nothing was written outside the folder, and nothing bad replaced good data.
  EXPECT_FALSE(fs::exists(fs::path(folder_).parent_path() / "evil.png"));
  // A file starting with a dot would be the .hidden entry's picture or some hidden leftover of a
  // download.
  for (const auto& entry : fs::directory_iterator(folder_)) {
    EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << entry.path();
  }
  // A list that has vanished reads as empty, so it enters this branch and fails; only another real
  // list may take the old one's place.
  if (Read("MoreApp.xml") != goodList) {
    EXPECT_EQ(Read("MoreApp.xml").substr(0, 5), "<LOAD");
  }
  // The picture may be gone, but if it is there and differs it must carry the letters PNG, which
  // follow the first byte of the signature.
  if (Exists("Alpha.png") && Read("Alpha.png") != goodPicture) {
    EXPECT_EQ(Read("Alpha.png").substr(1, 3), "PNG");
  }
  if (Shown()) {
    ASSERT_TRUE(backend->Click("MoreAppImage"));
    // The opener is asked once even for an address it refuses; the refusal shows as an empty
    // entry.
    ASSERT_EQ(backend->Platform().openerGiven.size(), 1u);
    if (Feed().CurrentUrl().starts_with("file:") || Feed().CurrentUrl().starts_with("javascript:")) {
      EXPECT_FALSE(backend->Platform().openerGiven[0].has_value()) << "refused by the opener";
    }
  }
}

using Link = std::function<std::string(const std::string&)>;
// 307200 bytes of filler. Wrapped in LOAD it is still well-formed, so the size alone is at fault;
// if it were accepted, the list would have no links and nothing would show, as in listEmpty.
const std::string kBig(300 * 1024, 'x');

// The cases with a bad version or an unusable list expect the cached entries to go on showing. An
// empty but valid list is different: it replaces the cached one, so nothing is shown.
INSTANTIATE_TEST_SUITE_P(
    Feed, HostileFeedTest,
    ::testing::Values(
        HostileCase{"version404",
                    [](FeedServer& s, const Link&) { s.Set("/version.txt", {.status = 404, .body = "5"}); },
                    true, nullptr},
        HostileCase{"versionNotANumber",
                    [](FeedServer& s, const Link&) { s.Set("/version.txt", {.body = "5 apples"}); }, true,
                    nullptr},
        HostileCase{"versionInfinite",
                    [](FeedServer& s, const Link&) { s.Set("/version.txt", {.body = "1e999"}); }, true,
                    nullptr},
        HostileCase{
            "list500",
            [](FeedServer& s, const Link&) { s.Set("/list.xml", {.status = 500, .body = "<LOAD/>"}); }, true,
            nullptr},
        HostileCase{
            "listOverCap",
            [](FeedServer& s, const Link&) { s.Set("/list.xml", {.body = "<LOAD>" + kBig + "</LOAD>"}); },
            true, nullptr},
        HostileCase{"listNotXml",
                    [](FeedServer& s, const Link&) { s.Set("/list.xml", {.body = "<LOAD><Link"}); }, true,
                    nullptr},
        HostileCase{"listEmpty", [](FeedServer& s, const Link&) { s.Set("/list.xml", {.body = "<LOAD/>"}); },
                    false, nullptr},
        HostileCase{"onlyItself",
                    [](FeedServer& s, const Link& u) {
                      // The picture address works, so only the name, equal to GameName, keeps this
                      // entry from showing.
                      s.Set("/list.xml",
                            {.body = "<LOAD>" + Entry("Quadrillo", u("/a.png"), "x") + "</LOAD>"});
                    },
                    false, nullptr},
        HostileCase{"unsafeNames",
                    [](FeedServer& s, const Link& u) {
                      // All entries share one working picture, so the name alone decides. The
                      // refused ones hold a parent folder, a leading dot, a slash, a control
                      // character given as a reference, and 101 characters; only Safe is left to
                      // pick.
                      s.Set("/list.xml",
                            {.body = "<LOAD>" + Entry("../evil", u("/a.png"), "x") +
                                     Entry(".hidden", u("/a.png"), "x") + Entry("a/b", u("/a.png"), "x") +
                                     Entry("bell&#7;", u("/a.png"), "x") +
                                     Entry(std::string(101, 'n'), u("/a.png"), "x") +
                                     Entry("Safe", u("/a.png"), "https://example.com/s") + "</LOAD>"});
                    },
                    true, "Safe"},
        HostileCase{"pictureMissingNeverLoops",
                    [](FeedServer& s, const Link& u) {
                      // This path has no reply set and gives 404, with no other entry to fall back
                      // on.
                      s.Set("/list.xml", {.body = "<LOAD>" + Entry("Gone", u("/gone.png"), "x") + "</LOAD>"});
                    },
                    false, nullptr},
        HostileCase{"pictureNotAnImage",
                    [](FeedServer& s, const Link& u) {
                      // Begins with the first four bytes of the PNG signature but not the rest, so
                      // a look at the opening letters would not be enough.
                      s.Set("/junk.png", {.body = "\x89PNG but not really"});
                      s.Set("/list.xml", {.body = "<LOAD>" + Entry("Junk", u("/junk.png"), "x") + "</LOAD>"});
                    },
                    false, nullptr},
        HostileCase{"pictureTooWide",
                    [](FeedServer& s, const Link& u) {
                      // A sound PNG, 1025 pixels wide and 2 high, so nothing but its width can be
                      // the ground for refusal.
                      s.Set("/wide.png", {.body = PngText(1025, 2)});
                      s.Set("/list.xml", {.body = "<LOAD>" + Entry("Wide", u("/wide.png"), "x") + "</LOAD>"});
                    },
                    false, nullptr},
        HostileCase{"fileLinkRefused",
                    [](FeedServer& s, const Link& u) {
                      // The entry is shown in spite of its link; the refusal comes only when the
                      // test clicks it and the opener judges the address.
                      s.Set(
                          "/list.xml",
                          {.body = "<LOAD>" + Entry("Local", u("/a.png"), "file:///etc/passwd") + "</LOAD>"});
                    },
                    true, "Local"},
        HostileCase{"javascriptLinkRefused",
                    [](FeedServer& s, const Link& u) {
                      s.Set("/list.xml",
                            {.body =
                                 "<LOAD>" + Entry("Script", u("/a.png"), "javascript:alert(1)") + "</LOAD>"});
                    },
                    true, "Script"}),
    [](const auto& testCase) { return std::string(testCase.param.what); });

TEST_F(MoreAppFeedTest, AMissingPictureIsAskedForAtMostTwicePerStart) {
  SetList(Entry("Gone", Url("/gone.png"), "x"));
  StartFeed();
  // Long enough for a third request to be seen if the feed went on asking.
  Settle(1.5);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(server.Count("/gone.png"), 2) << "the list's download, then one more from Prepare";
  // The same run goes on, as NewRun is not called, so skippedForRun still holds the entry and the
  // count must stay at 2.
  StartFeed();
  Settle(0.5);
  EXPECT_EQ(server.Count("/gone.png"), 2) << "skipped for the rest of the run";
}

}  // namespace
}  // namespace ludo
