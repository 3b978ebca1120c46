/*
 * Runs the web client against a local server whose answers depend on the path. Requests are
 * started, moved along by PollWeb and then taken as a response, all on the test's thread, while
 * the server answers from its own. The table covers how replies, redirects, time-outs and the size
 * cap turn into responses. The remaining tests cover addresses refused before any transfer, and
 * requests that are dropped or cancelled halfway.
 */
#include <curl/curl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <thread>

#include "engine/WebClient.h"
#include "engine_io/TestHttpServer.h"

namespace {

using quad::WebRequest;
using quad::WebResponse;
using quad::test::HttpReply;
using quad::test::TestHttpServer;

// The body limit for the table's requests: a body of exactly this size passes, a larger one fails.
constexpr std::size_t kCap = 16 * 1024;

// Called on the server's thread; it keeps no state.
HttpReply Route(const std::string& path) {
  if (path == "/ok") return {.status = 200, .body = "hello world"};
  if (path == "/missing") return {.status = 404, .body = "no such page"};
  if (path == "/slow") return {.status = 200, .body = "late", .delaySeconds = 5};
  if (path == "/at-cap") return {.status = 200, .body = std::string(kCap, 'a')};
  // Four times the cap and never finished, so the client cannot wait for the end before it checks
  // the size.
  if (path == "/huge-chunked")
    return {.status = 200, .body = std::string(4 * kCap, 'b'), .chunked = true, .stallAfterBody = true};
  // Only 1024 bytes arrive, well under the cap, so the request can fail as too large only by the
  // declared length.
  if (path == "/huge-declared")
    return {.status = 200,
            .body = std::string(1024, 'c'),
            .declaredLength = 100 * 1024 * 1024,
            .stallAfterBody = true};
  if (path == "/moved") return {.status = 302, .headers = {"Location: /ok"}};
  if (path == "/loop") return {.status = 302, .headers = {"Location: /loop"}};
  // The first address is allowed and the redirect's is not, so the scheme has to be checked again
  // on each hop.
  if (path == "/to-file") return {.status = 302, .headers = {"Location: file:///etc/hostname"}};
  return {.status = 500, .body = "unexpected path"};
}

// Polls the way the engine does between frames, with small sleeps, for a bounded while.
WebResponse Await(const std::shared_ptr<quad::PendingWeb>& pending) {
  // At least 15 seconds in all (3000 rounds of 5 ms), longer than the 10-second time-out the table
  // sets, so the client's own limit ends a request first.
  for (int i = 0; i < 3000 && !quad::WebRequestFinished(*pending); ++i) {
    quad::engine::PollWeb();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(quad::WebRequestFinished(*pending)) << "request never finished";
  return quad::TakeWebResponse(*pending);
}

struct WebCase {
  const char* path;
  bool ok;
  long status;
  std::string body;           // expected body when ok
  const char* errorContains;  // expected in the error when not ok
  // Makes a failure show the path instead of a dump of the whole struct.
  friend void PrintTo(const WebCase& c, std::ostream* os) { *os << c.path; }
};

class WebClientTest : public ::testing::TestWithParam<WebCase> {};

TEST_P(WebClientTest, ReplyBecomesResponse) {
  const WebCase& c = GetParam();
  TestHttpServer server(&Route);
  ASSERT_TRUE(server.Listening());
  WebRequest request{
      .url = server.Url(c.path), .connectTimeoutSeconds = 5, .totalTimeoutSeconds = 0.5, .maxBytes = kCap};
  // "/slow" answers after 5 seconds and keeps the half-second limit, so it must time out. The
  // others get ample time, so a busy machine does not fail them.
  if (std::string(c.path) != "/slow") request.totalTimeoutSeconds = 10;
  WebResponse r = Await(quad::StartWebRequest(request));

  EXPECT_EQ(r.ok, c.ok) << r.error;
  // The status is that of the last reply received: 0 when none came, and 302 when a redirect was
  // not followed to its end.
  EXPECT_EQ(r.status, c.status);
  if (c.ok) {
    EXPECT_EQ(r.body, c.body);
    EXPECT_TRUE(r.error.empty());
  } else {
    EXPECT_TRUE(r.body.empty()) << "a failed request must not carry a body";
    // An empty expected text is found in any string, so those cases do not check the wording.
    EXPECT_NE(r.error.find(c.errorContains), std::string::npos) << r.error;
  }
  EXPECT_FALSE(quad::engine::WebBusy());
}

INSTANTIATE_TEST_SUITE_P(
    Replies, WebClientTest,
    ::testing::Values(WebCase{"/ok", true, 200, "hello world", ""},
                      WebCase{"/missing", false, 404, "", "404"},
                      WebCase{"/slow", false, 0, "", ""},  // the total time-out ends it
                      WebCase{"/at-cap", true, 200, std::string(kCap, 'a'), ""},
                      // cut off while receiving: with the cap unchecked, this would end as a time-out
                      WebCase{"/huge-chunked", false, 200, "", "larger than"},
                      WebCase{"/huge-declared", false, 200, "", "larger than"},
                      WebCase{"/moved", true, 200, "hello world", ""}, WebCase{"/loop", false, 302, "", ""},
                      WebCase{"/to-file", false, 302, "", ""}),
    [](const auto& param) {
      // Test names may hold only letters, digits and underscores: the leading slash is skipped and
      // "/at-cap" becomes "at_cap".
      std::string name;
      for (const char* p = param.param.path + 1; *p; ++p) name += (*p == '-') ? '_' : *p;
      return name;
    });

// With a blocking resolver, looking up a slow host name would hold a whole frame.
TEST(WebClient, LibcurlResolvesNamesWithoutBlocking) {
  const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
  EXPECT_TRUE(info->features & CURL_VERSION_ASYNCHDNS);
}

TEST(WebClient, RefusesOtherSchemesAndBadRequestsAtOnce) {
  // PollWeb is not called in this test, so each of these must be finished when StartWebRequest
  // returns.
  for (const char* url :
       {"file:///etc/passwd", "FILE:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/", "",
        "127.0.0.1/ok", "javascript:alert(1)", "http://bad host/"}) {
    auto pending = quad::StartWebRequest({.url = url});
    // A refused request still gives an object to ask, and it must be there before it is used
    // below.
    ASSERT_TRUE(pending);
    EXPECT_TRUE(quad::WebRequestFinished(*pending)) << url;
    WebResponse r = quad::TakeWebResponse(*pending);
    EXPECT_FALSE(r.ok) << url;
    EXPECT_TRUE(r.body.empty());
    EXPECT_FALSE(r.error.empty()) << url;
  }
  auto noTime = quad::StartWebRequest({.url = "http://127.0.0.1:1/", .totalTimeoutSeconds = 0});
  EXPECT_TRUE(quad::WebRequestFinished(*noTime)) << "a zero time-out would mean waiting forever";
  EXPECT_FALSE(quad::engine::WebBusy());
}

// The server takes one connection at a time and may still be waiting out the two "/slow" replies
// when "/ok" is asked for. That is up to about ten seconds, within the bound in Await.
TEST(WebClient, AbandonedAndCancelledRequestsStopTheTransfer) {
  TestHttpServer server(&Route);
  ASSERT_TRUE(server.Listening());
  auto dropped = quad::StartWebRequest({.url = server.Url("/slow")});
  quad::engine::PollWeb();
  EXPECT_TRUE(quad::engine::WebBusy());
  // Letting go of the last pointer is how a caller gives up; the next PollWeb notices it and ends
  // the transfer.
  dropped.reset();  // nobody waits for it any more
  quad::engine::PollWeb();
  EXPECT_FALSE(quad::engine::WebBusy());

  auto kept = quad::StartWebRequest({.url = server.Url("/slow")});
  quad::engine::PollWeb();
  // Unlike a dropped request, this one still has an owner, so it must end at once as a failure,
  // with no further poll.
  quad::engine::CancelAllWeb();
  EXPECT_FALSE(quad::engine::WebBusy());
  ASSERT_TRUE(quad::WebRequestFinished(*kept));
  WebResponse r = quad::TakeWebResponse(*kept);
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.body.empty());

  // The client still works after a cancel.
  EXPECT_TRUE(Await(quad::StartWebRequest({.url = server.Url("/ok")})).ok);
}

}  // namespace
