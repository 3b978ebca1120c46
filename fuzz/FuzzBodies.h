// What the fuzz targets do with one input, shared with the replay test of the normal suite.
// Each returns false when a property that must hold for every input was broken (the fuzz
// entry points then trap, so the fuzzer keeps the input).
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/Options.h"
#include "app/Play.h"
#include "app/Screenshot.h"
#include "app/Simulate.h"
#include "engine/ImageDecode.h"
#include "engine/IoPrefsFormat.h"
#include "engine/WebClient.h"

namespace quad::fuzz {

// Any bytes: either a picture within the limits with exactly width*height*4 bytes of pixels, or a
// refusal with a reason.
inline bool CheckImageInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> bytes(data, size);
  const engine::ImageLimits limits{.maxBytes = 1 << 20, .maxWidth = 512, .maxHeight = 512};
  std::string why;
  auto image = engine::DecodeImageBytes(bytes, &why, limits);
  if (!image) return !why.empty();
  return engine::DetectImageFormat(bytes) != engine::ImageFormat::Unknown && image->width > 0 &&
         image->height > 0 && image->width <= limits.maxWidth && image->height <= limits.maxHeight &&
         image->rgba.size() == std::size_t(image->width) * std::size_t(image->height) * 4;
}

inline bool SameValue(const engine::prefs_format::Value& a, const engine::prefs_format::Value& b) {
  if (a.index() != b.index()) return false;
  if (const float* fa = std::get_if<float>(&a)) {
    float fb = std::get<float>(b);
    if (std::isnan(*fa) || std::isnan(fb)) return std::isnan(*fa) && std::isnan(fb);
    return std::memcmp(fa, &fb, sizeof fb) == 0;  // keeps the sign of zero
  }
  return a == b;
}

// Any text as a preferences file: a refused file gives no values; an accepted one, written out
// and read again, gives back the same values with nothing skipped.
inline bool CheckPrefsInput(const std::uint8_t* data, std::size_t size) {
  namespace pf = engine::prefs_format;
  pf::ParseResult first = pf::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!first.accepted) return first.values.empty() && !first.refusal.empty();
  pf::ParseResult again = pf::Parse(pf::Format(first.values));
  if (!again.accepted || again.skippedLines != 0 || again.values.size() != first.values.size()) return false;
  for (auto a = first.values.begin(), b = again.values.begin(); a != first.values.end(); ++a, ++b)
    if (a->first != b->first || !SameValue(a->second, b->second)) return false;
  return true;
}

// An error line of the command line: one line, of a readable length however long the input.
inline bool ReadableErrorLine(const std::string& error) {
  return !error.empty() && error.size() < 400 && error.find('\n') == std::string::npos;
}

// Any bytes as a command line: the first byte picks the command (simulate, screenshot, play),
// the rest are arguments separated by NUL bytes. Each is parsed (never run): either options or
// one readable error line. Simulate's checked values must lie within their bounds.
inline bool CheckCommandLineInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return true;
  std::vector<std::string> args(1);
  for (std::size_t i = 1; i < size; ++i) {
    if (data[i] == 0)
      args.emplace_back();
    else
      args.back().push_back(char(data[i]));
  }
  std::string error;
  switch (data[0] % 3) {
    case 0: {
      bool help = false;
      auto o = ludo::app::ParseSimulateOptions(args, &error, &help);
      if (help) return !o;
      if (!o) return ReadableErrorLine(error);
      return o->matches >= 1 && o->frameTime >= 0.001 && o->frameTime <= 10 && !o->mode.empty();
    }
    case 1: {
      auto o = ludo::app::ScreenshotOptions().Parse(args, &error);
      if (!o) return ReadableErrorLine(error);
      if (o->Has("--size")) {
        auto s = ludo::app::ParseSize(o->Get("--size"));
        if (s && (s->width < 1 || s->height < 1 || s->width > 8192 || s->height > 8192)) return false;
      }
      return true;
    }
    default: {
      auto o = ludo::app::PlayOptions().Parse(args, &error);
      return o ? true : ReadableErrorLine(error);
    }
  }
}

// A listening socket on 127.0.0.1 that every web request of the check is routed to. The kernel
// completes the connection; the check accepts it between polls and writes the reply.
inline int ReplyListener(int* port) {
  static int fd = -1, listenPort = 0;
  if (fd < 0) {
    fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), len) != 0 || ::listen(fd, 16) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
      return -1;
    listenPort = ntohs(addr.sin_port);
  }
  *port = listenPort;
  return fd;
}

// Any bytes as the server's reply to a GET: the request ends within a bounded number of polls,
// and is either a 2xx reply within the size cap or a failure with a reason and no body.
// Connections after the first (redirects) get an empty reply.
inline bool CheckWebReplyInput(const std::uint8_t* data, std::size_t size, WebResponse* seen = nullptr) {
  constexpr std::size_t kCap = 4096;
  int port = 0;
  int listener = ReplyListener(&port);
  if (listener < 0) return true;  // no loopback here: nothing to check
  engine::RouteAllWebTo(port);
  WebRequest request{.url = "http://reply.test/page",
                     .connectTimeoutSeconds = 5,
                     .totalTimeoutSeconds = 5,
                     .maxBytes = kCap};
  auto pending = StartWebRequest(request);
  std::vector<int> accepted;
  std::span<const std::uint8_t> left(data, size);
  for (int i = 0; i < 20000 && !WebRequestFinished(*pending); ++i) {
    engine::PollWeb();
    for (int fd; (fd = ::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0;) {
      if (!accepted.empty()) ::shutdown(fd, SHUT_WR);
      accepted.push_back(fd);
    }
    if (accepted.size() == 1 && !left.empty()) {
      ssize_t n = ::send(accepted[0], left.data(), left.size(), MSG_NOSIGNAL);
      if (n > 0) left = left.subspan(std::size_t(n));
      if (n < 0 && errno != EAGAIN) left = {};
      if (left.empty()) ::shutdown(accepted[0], SHUT_WR);  // the end of the reply
    } else if (accepted.size() == 1 && size == 0) {
      ::shutdown(accepted[0], SHUT_WR);
    }
    if (!WebRequestFinished(*pending)) ::usleep(20);
  }
  bool finished = WebRequestFinished(*pending);
  if (!finished) engine::CancelAllWeb();
  engine::RouteAllWebTo(0);
  for (int fd : accepted) ::close(fd);
  if (!finished) return false;
  WebResponse r = TakeWebResponse(*pending);
  if (seen) *seen = r;
  if (r.ok) return r.status >= 200 && r.status <= 299 && r.body.size() <= kCap && r.error.empty();
  return r.body.empty() && !r.error.empty();
}

}  // namespace quad::fuzz
