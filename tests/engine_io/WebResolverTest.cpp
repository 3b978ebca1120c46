// Web requests while the name server never answers: nothing the frame calls may wait for the
// lookup. The test runs in a child process with a network of its own, whose resolver is pointed
// at a UDP socket on 127.0.0.1 that reads nothing and answers nothing (the machine's own
// resolver settings are untouched). Where the machine cannot make such a child, it is skipped.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <net/if.h>
#include <sched.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "engine/WebClient.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kSkip = 77;
// The resolver waits this long for an answer; a frame that joined the lookup would wait as long.
constexpr int kResolverSeconds = 10;
// Far below the resolver's wait, far above any frame.
constexpr double kLongestCall = 2.0;

double Since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

bool WriteText(const char* path, const std::string& text) {
  int fd = ::open(path, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  return ::close(fd) == 0 && ok;
}

// In the child: a network and mounts of its own, a silent name server. False when not possible.
bool MakeSilentNameServer(const std::string& scratch) {
  uid_t uid = ::geteuid();
  gid_t gid = ::getegid();
  if (uid != 0) {
    if (::unshare(CLONE_NEWUSER) != 0) return false;
    WriteText("/proc/self/setgroups", "deny");
    if (!WriteText("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
        !WriteText("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
      return false;
  }
  if (::unshare(CLONE_NEWNS | CLONE_NEWNET) != 0) return false;
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
  std::string conf = scratch + "/resolv.conf";
  std::FILE* f = std::fopen(conf.c_str(), "w");
  if (!f) return false;
  std::fprintf(f, "nameserver 127.0.0.1\noptions timeout:%d attempts:1\n", kResolverSeconds);
  if (std::fclose(f) != 0) return false;
  if (::mount(conf.c_str(), "/etc/resolv.conf", nullptr, MS_BIND, nullptr) != 0) return false;
  int s = ::socket(AF_INET, SOCK_DGRAM, 0);
  ifreq ifr{};
  std::snprintf(ifr.ifr_name, IFNAMSIZ, "lo");
  if (s < 0 || ::ioctl(s, SIOCGIFFLAGS, &ifr) != 0) return false;
  ifr.ifr_flags |= IFF_UP;
  if (::ioctl(s, SIOCSIFFLAGS, &ifr) != 0) return false;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(53);
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Bound and never read: every question is received and dropped.
  return ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
}

// Runs `body` in such a child; its failures come back as text. Skips where it cannot be made.
void RunWithSilentNameServer(const std::function<std::string()>& body) {
  char pattern[] = "/tmp/quadrillo-dns-XXXXXX";
  ASSERT_TRUE(::mkdtemp(pattern));
  std::string scratch = pattern;
  int out[2];
  ASSERT_EQ(::pipe(out), 0);
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::close(out[0]);
    int code = kSkip;
    std::string failures = "cannot make a private network with a silent name server here";
    if (MakeSilentNameServer(scratch)) {
      failures = body();
      code = failures.empty() ? 0 : 1;
    }
    (void)!::write(out[1], failures.data(), failures.size());
    std::_Exit(code);  // lookup threads that were let go still wait; they end with the process
  }
  ::close(out[1]);
  std::string text;
  char buf[512];
  for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) text.append(buf, std::size_t(n));
  ::close(out[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  std::remove((scratch + "/resolv.conf").c_str());
  ::rmdir(scratch.c_str());
  ASSERT_TRUE(WIFEXITED(status)) << "the child died: " << text;
  if (WEXITSTATUS(status) == kSkip) GTEST_SKIP() << text;
  EXPECT_EQ(WEXITSTATUS(status), 0) << text;
}

// Polls like the frame loop for `seconds`, returning the longest single call.
double PollFor(double seconds) {
  double longest = 0;
  for (auto start = Clock::now(); Since(start) < seconds;) {
    auto call = Clock::now();
    quad::engine::PollWeb();
    longest = std::max(longest, Since(call));
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return longest;
}

std::string Check(bool ok, const std::string& what) {
  return ok ? std::string() : what + "\n";
}

TEST(WebResolver, NoFrameWaitsForANameServerThatDoesNotAnswer) {
  RunWithSilentNameServer([] {
    std::string failures;
    const quad::WebRequest slowName{.url = "http://quadrillo.test/", .connectTimeoutSeconds = 30};

    // A request whose owner went away is dropped while its lookup is still running.
    auto dropped = quad::StartWebRequest(slowName);
    double longest = PollFor(0.3);
    failures += Check(quad::engine::WebBusy(), "the lookup ended at once: the test proves nothing");
    dropped.reset();
    auto call = Clock::now();
    quad::engine::PollWeb();
    double dropTime = Since(call);
    failures += Check(dropTime < kLongestCall,
                      "dropping a request held the frame " + std::to_string(dropTime) + " s");
    failures += Check(!quad::engine::WebBusy(), "the dropped request is still busy");

    // A time-out ends the request within its time plus a frame, without a long call.
    const quad::WebRequest shortWait{
        .url = "http://quadrillo.test/", .connectTimeoutSeconds = 0.5, .totalTimeoutSeconds = 0.5};
    auto timed = quad::StartWebRequest(shortWait);
    auto start = Clock::now();
    while (!quad::WebRequestFinished(*timed) && Since(start) < 8) longest = std::max(longest, PollFor(0.01));
    double ended = Since(start);
    failures += Check(quad::WebRequestFinished(*timed), "the time-out never ended the request");
    failures += Check(ended < 0.5 + kLongestCall,
                      "the time-out of 0.5 s ended after " + std::to_string(ended) + " s");
    if (quad::WebRequestFinished(*timed))
      failures += Check(!quad::TakeWebResponse(*timed).ok, "a lookup that never answered succeeded");

    // Shutdown with a lookup in flight.
    auto kept = quad::StartWebRequest(slowName);
    longest = std::max(longest, PollFor(0.3));
    call = Clock::now();
    quad::engine::CancelAllWeb();
    double cancelTime = Since(call);
    failures += Check(cancelTime < kLongestCall, "shutdown took " + std::to_string(cancelTime) + " s");
    failures += Check(quad::WebRequestFinished(*kept), "shutdown left the request unfinished");
    failures += Check(longest < kLongestCall, "a poll took " + std::to_string(longest) + " s");
    return failures;
  });
}

}  // namespace
