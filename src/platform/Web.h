// Web requests for text, bytes and pictures. Asynchronous: a frame never waits for the network.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/Routine.h"

namespace quad {

struct WebRequest {
  std::string url;  // http:// or https:// only; anything else fails at once
  double connectTimeoutSeconds = 10;
  double totalTimeoutSeconds = 30;
  std::size_t maxBytes = 8 * 1024 * 1024;  // a longer body fails the request
};

struct WebResponse {
  bool ok = false;    // true only for a completed 2xx reply within the size cap
  long status = 0;    // HTTP status, 0 when no reply arrived
  std::string body;   // empty unless ok
  std::string error;  // why it failed, for the log
};

// Starts a request; the engine polls it between frames. Implemented by the engine.
std::shared_ptr<PendingWeb> StartWebRequest(const WebRequest& request);
bool WebRequestFinished(const PendingWeb& pending);
WebResponse TakeWebResponse(PendingWeb& pending);

// co_await Fetch(request) inside a Routine gives the WebResponse:
//   quad::WebRequest request{.url = "https://..."};
//   quad::WebResponse r = co_await quad::Fetch(request);
// The request must be a named variable that outlives the wait. g++ 12 destroys a temporary that
// has a destructor inside a co_await expression twice, so Fetch holds nothing with a destructor
// and refuses a temporary request at compile time.
class Fetch {
 public:
  explicit Fetch(const WebRequest& request) : request_(&request) {}
  Fetch(WebRequest&&) = delete;

  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) {
    h.promise().web = StartWebRequest(*request_);
    h.promise().wait = Routine::promise_type::Wait::Web;
    handle_ = h;
  }
  WebResponse await_resume() {
    std::shared_ptr<PendingWeb> pending = std::move(handle_.promise().web);
    handle_.promise().web.reset();
    return pending ? TakeWebResponse(*pending) : WebResponse{false, 0, {}, "not started"};
  }

 private:
  const WebRequest* request_;
  Routine::Handle handle_;
};

}  // namespace quad
