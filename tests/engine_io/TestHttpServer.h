// A tiny HTTP/1.1 server for web client tests: listens on 127.0.0.1 on a free port, answers one
// connection at a time from a handler, closes every connection after its reply, and stops by
// itself when its lifetime is over (or when destroyed).
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace quad::test {

struct HttpReply {
  int status = 200;
  std::string body;
  std::vector<std::string> headers;  // extra "Name: value" lines
  double delaySeconds = 0;           // wait this long before answering
  bool chunked = false;              // send the body in chunks with no declared length
  long long declaredLength = -1;     // Content-Length to claim; -1 means the body's true size
  bool stallAfterBody = false;       // keep the connection open, never finishing the reply
};

class TestHttpServer {
 public:
  using Handler = std::function<HttpReply(const std::string& path)>;

  explicit TestHttpServer(Handler handler, double lifetimeSeconds = 20);
  ~TestHttpServer();
  TestHttpServer(const TestHttpServer&) = delete;
  TestHttpServer& operator=(const TestHttpServer&) = delete;

  bool Listening() const { return listenFd_ >= 0; }
  int Port() const { return port_; }
  std::string Url(const std::string& path) const;
  int RequestsServed() const { return served_.load(); }

 private:
  void Run();
  void Serve(int fd);
  bool ShouldStop() const;
  bool Pause(double seconds) const;  // false when told to stop meanwhile

  Handler handler_;
  int listenFd_ = -1;
  int port_ = 0;
  double deadline_ = 0;  // steady-clock seconds
  std::atomic<bool> stop_{false};
  std::atomic<int> served_{0};
  std::thread thread_;
};

}  // namespace quad::test
