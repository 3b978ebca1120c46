// Asynchronous web requests over libcurl's multi interface: started from a routine, advanced by
// PollWeb() once per frame, never blocking a frame.
#pragma once

#include "platform/Web.h"

namespace quad {

// The engine-side state of one request.
class PendingWeb {
 public:
  bool finished = false;
  WebResponse response;
  struct Transfer;  // libcurl state, owned by the web client
  Transfer* transfer = nullptr;
};

namespace engine {

// Advances every request in flight; cheap when there is none. Called by the engine each frame.
void PollWeb();
// True while a request is in flight (the window keeps waking up).
bool WebBusy();
// Drops every request in flight (engine shutdown). Never waits for a name lookup.
void CancelAllWeb();

// Tests and fuzzing only: while set, every transfer talks over a socket that `source` returns
// (already connected; the transfer closes it) instead of looking up and connecting to its host.
// -1 from the source fails the connection. Null restores normal connections.
using WebSocketSource = int (*)(void* user);
void SetWebSocketSource(WebSocketSource source, void* user);

}  // namespace engine
}  // namespace quad
