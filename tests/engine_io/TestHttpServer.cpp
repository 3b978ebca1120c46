/*
 * Answers HTTP requests on the loopback address from one background thread. The constructor binds
 * and listens before it starts the thread, so a client can connect as soon as it returns. Run
 * waits for connections and passes each to Serve, which reads the request head, asks the handler
 * for a reply and sends it whole, late or stalled. The handler runs on that thread, not on the
 * test's. The stop flag and the deadline are looked at between bounded waits, which is how the
 * thread comes to an end.
 */
#include "engine_io/TestHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

namespace quad::test {
namespace {

// A steady clock keeps the deadline in place when the system time is changed.
double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// One send may take only part of the data, so it repeats from where the last one ended.
// MSG_NOSIGNAL turns a closed connection into an error instead of a SIGPIPE that would end the
// test program.
bool SendAll(int fd, const std::string& data) {
  std::size_t sent = 0;
  while (sent < data.size()) {
    ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;  // the client hung up
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

const char* Reason(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 302:
      return "Found";
    case 404:
      return "Not Found";
    case 500:
      return "Internal Server Error";
    default:
      return "Status";
  }
}

}  // namespace

// On failure no thread starts and listenFd_ stays -1, which Listening() reports.
TestHttpServer::TestHttpServer(Handler handler, double lifetimeSeconds)
    : handler_(std::move(handler)), deadline_(Now() + lifetimeSeconds) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;  // any free port
  socklen_t len = sizeof addr;
  // Binding to port 0 lets the system choose; getsockname then reads back which port it chose.
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 16) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    ::close(fd);
    return;
  }
  // Set before the thread starts, because Run reads it without a lock.
  listenFd_ = fd;
  port_ = ntohs(addr.sin_port);
  thread_ = std::thread([this] { Run(); });
}

TestHttpServer::~TestHttpServer() {
  // The order matters: the thread must be done before the socket closes, or it could poll a
  // descriptor that is closed or already used for something else.
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  if (listenFd_ >= 0) ::close(listenFd_);
}

std::string TestHttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

bool TestHttpServer::ShouldStop() const {
  return stop_.load() || Now() >= deadline_;
}

bool TestHttpServer::Pause(double seconds) const {
  double until = Now() + seconds;
  while (Now() < until) {
    if (ShouldStop()) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

void TestHttpServer::Run() {
  while (!ShouldStop()) {
    // Waits at most 20 ms at a time, so a stop is noticed soon even when nobody connects.
    pollfd p{listenFd_, POLLIN, 0};
    if (::poll(&p, 1, 20) <= 0) continue;
    int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    Serve(fd);
    ::close(fd);
  }
}

void TestHttpServer::Serve(int fd) {
  // Read the request head; a client that sends nothing for a while is dropped.
  std::string head;
  // A blank line ends the head. The size is checked before each read, so the head can pass 16384
  // by less than one buffer.
  while (head.find("\r\n\r\n") == std::string::npos && head.size() < 16384) {
    pollfd p{fd, POLLIN, 0};
    if (ShouldStop() || ::poll(&p, 1, 2000) <= 0) return;
    char buf[2048];
    ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) return;
    head.append(buf, static_cast<std::size_t>(n));
  }
  // For "GET /ok HTTP/1.1" the spaces are at 3 and 7, so the handler gets the three characters
  // from 4: "/ok".
  std::size_t sp1 = head.find(' ');
  std::size_t sp2 = sp1 == std::string::npos ? sp1 : head.find(' ', sp1 + 1);
  if (sp2 == std::string::npos) return;
  // Counted before the handler and the delay, so a request whose client gives up still counts.
  served_++;
  HttpReply reply = handler_(head.substr(sp1 + 1, sp2 - sp1 - 1));
  if (reply.delaySeconds > 0 && !Pause(reply.delaySeconds)) return;

  std::string out =
      "HTTP/1.1 " + std::to_string(reply.status) + " " + Reason(reply.status) + "\r\nConnection: close\r\n";
  for (const std::string& h : reply.headers) out += h + "\r\n";
  if (reply.chunked) {
    out += "Transfer-Encoding: chunked\r\n\r\n";
    // Each piece is preceded by its size in hex: a full one of 4096 bytes starts with "1000". An
    // empty body sends no piece, just the end mark.
    for (std::size_t at = 0; at < reply.body.size(); at += 4096) {
      std::string piece = reply.body.substr(at, 4096);
      char size[32];
      std::snprintf(size, sizeof size, "%zx\r\n", piece.size());
      out += size + piece + "\r\n";
    }
    // Without the zero-size chunk the client cannot tell that the body is over and keeps waiting.
    if (!reply.stallAfterBody) out += "0\r\n\r\n";
  } else {
    long long length =
        reply.declaredLength >= 0 ? reply.declaredLength : static_cast<long long>(reply.body.size());
    out += "Content-Length: " + std::to_string(length) + "\r\n\r\n" + reply.body;
  }
  if (!SendAll(fd, out) || !reply.stallAfterBody) return;

  // Hold the reply open until the client gives up or the server stops.
  while (!ShouldStop()) {
    pollfd p{fd, POLLIN, 0};
    // Data from the client is read and dropped; a result of zero or less means it closed the
    // connection.
    if (::poll(&p, 1, 20) > 0) {
      char buf[512];
      if (::recv(fd, buf, sizeof buf, 0) <= 0) return;
    }
  }
}

}  // namespace quad::test
