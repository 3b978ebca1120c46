// One process-wide libcurl multi handle. Everything runs on the frame thread: StartWebRequest adds
// a transfer, PollWeb advances all of them without waiting (curl_multi_perform only). Names are
// resolved by libcurl's threaded resolver. Ending a transfer while its lookup runs would join
// that thread (seconds with a name server that does not answer), so every transfer is set to
// quick exit: the lookup thread is let go and ends on its own.
//
// libcurl is opened with the first request: most runs make none, and loading it with its TLS,
// name and directory libraries at start would cost megabytes of memory and milliseconds before
// the first frame.
#include "engine/WebClient.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <string_view>
#include <type_traits>
#include <vector>

namespace quad {

struct PendingWeb::Transfer {
  CURL* easy = nullptr;
  std::weak_ptr<PendingWeb> owner;  // a request nobody waits for any more is dropped
  std::string body;
  std::size_t maxBytes = 0;
  bool tooLarge = false;
  char errorBuffer[CURL_ERROR_SIZE] = {};
};

namespace {

using Transfer = PendingWeb::Transfer;

struct Client {
  CURLM* multi = nullptr;
  std::vector<Transfer*> transfers;
  std::string routeAll;  // "::127.0.0.1:PORT" while every host is routed to one local port
  curl_slist routeList{};
};

// Never destroyed: requests may still be in flight while the process exits. Made with the first
// request; until then every frame's poll finds none.
Client* theClient = nullptr;
Client& TheClient() {
  if (!theClient) theClient = new Client;
  return *theClient;
}

// The libcurl calls used here, found in the library once it is opened.
struct CurlLibrary {
#define QUAD_CURL_CALL(name) decltype(&curl_##name) name = nullptr;
  QUAD_CURL_CALL(global_init)
  QUAD_CURL_CALL(multi_init)
  QUAD_CURL_CALL(multi_add_handle)
  QUAD_CURL_CALL(multi_remove_handle)
  QUAD_CURL_CALL(multi_perform)
  QUAD_CURL_CALL(multi_info_read)
  QUAD_CURL_CALL(multi_strerror)
  QUAD_CURL_CALL(easy_init)
  QUAD_CURL_CALL(easy_setopt)
  QUAD_CURL_CALL(easy_getinfo)
  QUAD_CURL_CALL(easy_cleanup)
  QUAD_CURL_CALL(easy_strerror)
#undef QUAD_CURL_CALL
};

// Only called once OpenLib has succeeded.
CurlLibrary& Lib() {
  static CurlLibrary lib;
  return lib;
}

bool OpenLib() {
  void* handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
  if (!handle) return false;  // never closed: requests may run until the process exits
  CurlLibrary& lib = Lib();
  bool all = true;
  auto find = [&](auto& call, const char* name) {
    call = reinterpret_cast<std::remove_reference_t<decltype(call)>>(dlsym(handle, name));
    all = all && call != nullptr;
  };
#define QUAD_CURL_FIND(name) find(lib.name, "curl_" #name);
  QUAD_CURL_FIND(global_init)
  QUAD_CURL_FIND(multi_init)
  QUAD_CURL_FIND(multi_add_handle)
  QUAD_CURL_FIND(multi_remove_handle)
  QUAD_CURL_FIND(multi_perform)
  QUAD_CURL_FIND(multi_info_read)
  QUAD_CURL_FIND(multi_strerror)
  QUAD_CURL_FIND(easy_init)
  QUAD_CURL_FIND(easy_setopt)
  QUAD_CURL_FIND(easy_getinfo)
  QUAD_CURL_FIND(easy_cleanup)
  QUAD_CURL_FIND(easy_strerror)
#undef QUAD_CURL_FIND
  return all;
}

bool EnsureMulti() {
  static std::once_flag once;
  static bool globalOk = false;
  std::call_once(once, [] { globalOk = OpenLib() && Lib().global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
  if (!globalOk) return false;
  Client& c = TheClient();
  if (!c.multi) c.multi = Lib().multi_init();
  return c.multi != nullptr;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char a = text[i];
    if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
    if (a != prefix[i]) return false;
  }
  return true;
}

std::string TooLargeText(std::size_t maxBytes) {
  return "the reply is larger than " + std::to_string(maxBytes) + " bytes";
}

// Seconds to whole milliseconds, at least 1 (0 would mean "no limit" to libcurl).
long Milliseconds(double seconds) {
  double ms = std::ceil(seconds * 1000.0);
  constexpr double kMax = 24.0 * 3600.0 * 1000.0;
  return static_cast<long>(ms < 1 ? 1 : (ms > kMax ? kMax : ms));
}

std::shared_ptr<PendingWeb> FailedAtOnce(std::string error) {
  auto pending = std::make_shared<PendingWeb>();
  pending->finished = true;
  pending->response = WebResponse{false, 0, {}, std::move(error)};
  return pending;
}

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  std::size_t n = size * count;
  if (n > t->maxBytes - t->body.size()) {  // body.size() never exceeds maxBytes
    t->tooLarge = true;
    return 0;  // aborts the transfer
  }
  t->body.append(data, n);
  return n;
}

void Destroy(Transfer* t) {
  Client& c = TheClient();
  if (t->easy) {
    // A handle that cannot be removed is still removed by its cleanup; neither waits for a lookup.
    if (c.multi) (void)Lib().multi_remove_handle(c.multi, t->easy);
    Lib().easy_cleanup(t->easy);
  }
  delete t;
}

WebResponse ResponseFor(Transfer& t, CURLcode result) {
  WebResponse r;
  if (Lib().easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status) != CURLE_OK) r.status = 0;
  if (t.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
    r.error = TooLargeText(t.maxBytes);
  } else if (result == CURLE_HTTP_RETURNED_ERROR ||
             (result == CURLE_OK && (r.status < 200 || r.status > 299))) {
    r.error = "HTTP status " + std::to_string(r.status);
  } else if (result != CURLE_OK) {
    r.error = Lib().easy_strerror(result);
    if (t.errorBuffer[0]) r.error += std::string(": ") + t.errorBuffer;
  } else {
    r.ok = true;
    r.body = std::move(t.body);
  }
  return r;
}

// Every option of a transfer; the text of the first that libcurl refused, or empty.
std::string SetUp(Transfer& t, const WebRequest& request) {
  CURL* e = t.easy;
  CURLcode failed = CURLE_OK;
  const char* which = "";
  auto set = [&](CURLoption option, const char* name, auto value) {
    if (failed != CURLE_OK) return;
    if (CURLcode r = Lib().easy_setopt(e, option, value); r != CURLE_OK) {
      failed = r;
      which = name;
    }
  };
#define QUAD_SET(option, value) set(option, #option, value)
  QUAD_SET(CURLOPT_URL, request.url.c_str());
  QUAD_SET(CURLOPT_PROTOCOLS_STR, "http,https");
  // A secure address is never followed to a plain one.
  QUAD_SET(CURLOPT_REDIR_PROTOCOLS_STR, StartsWithNoCase(request.url, "https://") ? "https" : "http,https");
  QUAD_SET(CURLOPT_FOLLOWLOCATION, 1L);
  QUAD_SET(CURLOPT_MAXREDIRS, 3L);
  QUAD_SET(CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(request.connectTimeoutSeconds));
  QUAD_SET(CURLOPT_TIMEOUT_MS, Milliseconds(request.totalTimeoutSeconds));
  QUAD_SET(CURLOPT_QUICK_EXIT, 1L);  // see the top of this file
  QUAD_SET(CURLOPT_SSL_VERIFYPEER, 1L);
  QUAD_SET(CURLOPT_SSL_VERIFYHOST, 2L);
  QUAD_SET(CURLOPT_NOSIGNAL, 1L);
  QUAD_SET(CURLOPT_FAILONERROR, 1L);  // an error page is never read as content
  if (request.maxBytes < static_cast<std::size_t>(std::numeric_limits<curl_off_t>::max()))
    QUAD_SET(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBytes));
  QUAD_SET(CURLOPT_WRITEFUNCTION, &OnBody);
  QUAD_SET(CURLOPT_WRITEDATA, &t);
  QUAD_SET(CURLOPT_PRIVATE, &t);
  QUAD_SET(CURLOPT_ERRORBUFFER, t.errorBuffer);
  QUAD_SET(CURLOPT_USERAGENT, "Quadrillo/1.0");
  if (Client& c = TheClient(); !c.routeAll.empty()) {
    c.routeList = curl_slist{c.routeAll.data(), nullptr};
    QUAD_SET(CURLOPT_CONNECT_TO, &c.routeList);  // an address that needs no lookup
  }
#undef QUAD_SET
  if (failed == CURLE_OK) return {};
  return std::string(which) + ": " + Lib().easy_strerror(failed);
}

}  // namespace

std::shared_ptr<PendingWeb> StartWebRequest(const WebRequest& request) {
  if (!StartsWithNoCase(request.url, "http://") && !StartsWithNoCase(request.url, "https://"))
    return FailedAtOnce("only http and https addresses are fetched");
  for (unsigned char ch : request.url)
    if (ch <= 0x20 || ch == 0x7F) return FailedAtOnce("the address contains spaces or control characters");
  if (!(request.connectTimeoutSeconds > 0) || !(request.totalTimeoutSeconds > 0) ||
      !std::isfinite(request.connectTimeoutSeconds) || !std::isfinite(request.totalTimeoutSeconds))
    return FailedAtOnce("the time-outs must be positive numbers of seconds");
  if (!EnsureMulti()) return FailedAtOnce("the web client could not start");

  auto pending = std::make_shared<PendingWeb>();
  auto* t = new Transfer;
  t->owner = pending;
  t->maxBytes = request.maxBytes;
  t->easy = Lib().easy_init();
  if (!t->easy) {
    Destroy(t);
    return FailedAtOnce("the web client could not start a request");
  }
  if (std::string why = SetUp(*t, request); !why.empty()) {
    Destroy(t);
    return FailedAtOnce("the web client could not set up the request: " + why);
  }
  if (CURLMcode m = Lib().multi_add_handle(TheClient().multi, t->easy); m != CURLM_OK) {
    Destroy(t);
    return FailedAtOnce(std::string("the web client could not queue the request: ") +
                        Lib().multi_strerror(m));
  }
  TheClient().transfers.push_back(t);
  pending->transfer = t;
  return pending;
}

bool WebRequestFinished(const PendingWeb& pending) {
  return pending.finished;
}

WebResponse TakeWebResponse(PendingWeb& pending) {
  if (!pending.finished) return WebResponse{false, 0, {}, "the request has not finished"};
  return std::exchange(pending.response,
                       WebResponse{false, pending.response.status, {}, "the response was already taken"});
}

namespace {

void FailAll(const std::string& error) {
  Client& c = TheClient();
  for (Transfer* t : c.transfers) {
    if (auto owner = t->owner.lock()) {
      owner->response = WebResponse{false, 0, {}, error};
      owner->finished = true;
      owner->transfer = nullptr;
    }
    Destroy(t);
  }
  c.transfers.clear();
}

}  // namespace

namespace engine {

namespace {
void PollTransfers(Client& c);
}

// Every frame asks; almost none has a request in flight, so that answer costs no more than a look.
void PollWeb() {
  if (theClient && !theClient->transfers.empty()) PollTransfers(*theClient);
}

namespace {

[[gnu::noinline]] void PollTransfers(Client& c) {
  // Requests whose waiter has gone are dropped first.
  std::erase_if(c.transfers, [](Transfer* t) {
    if (!t->owner.expired()) return false;
    Destroy(t);
    return true;
  });
  if (c.transfers.empty()) return;

  int running = 0;
  if (CURLMcode m = Lib().multi_perform(c.multi, &running); m != CURLM_OK) {
    // The multi handle is broken: every request fails now rather than hang.
    FailAll(std::string("the web client failed: ") + Lib().multi_strerror(m));
    return;
  }
  int left = 0;
  while (CURLMsg* msg = Lib().multi_info_read(c.multi, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    Transfer* t = nullptr;
    if (Lib().easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t) != CURLE_OK || !t) continue;
    CURLcode result = msg->data.result;  // read before the handle goes away
    if (auto owner = t->owner.lock()) {
      owner->response = ResponseFor(*t, result);
      owner->finished = true;
      owner->transfer = nullptr;
    }
    std::erase(c.transfers, t);
    Destroy(t);
  }
}

}  // namespace

bool WebBusy() {
  Client& c = TheClient();
  for (Transfer* t : c.transfers)
    if (!t->owner.expired()) return true;
  return false;
}

void CancelAllWeb() {
  FailAll("cancelled");
}

void RouteAllWebTo(int localPort) {
  Client& c = TheClient();
  c.routeAll = localPort > 0 ? "::127.0.0.1:" + std::to_string(localPort) : std::string();
}

}  // namespace engine
}  // namespace quad
