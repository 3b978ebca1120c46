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

// Tests and fuzzing only: every transfer started from now on connects to this port on 127.0.0.1
// instead of looking up its host (redirects too). 0 restores normal connections. Only called
// while no request is in flight.
void RouteAllWebTo(int localPort);

}  // namespace engine
}  // namespace quad
