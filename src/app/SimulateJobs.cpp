#include "app/SimulateJobs.h"

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/Art.h"
#include "content/SoundClips.h"
#include "engine/SafeFile.h"

namespace ludo::app {

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const {
    if (f) std::fclose(f);
  }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// A worker hands its report back through a file in this plain layout: strings as
// "<length>:<bytes>", numbers in decimal, times with every digit that they need.
void PutString(std::FILE* f, const std::string& s) {
  std::fprintf(f, "%zu:", s.size());
  std::fwrite(s.data(), 1, s.size(), f);
  std::fputc('\n', f);
}

void PutList(std::FILE* f, const std::vector<std::string>& list) {
  std::fprintf(f, "%zu\n", list.size());
  for (const auto& s : list) PutString(f, s);
}

void PutReport(std::FILE* f, const SimulateReport& r) {
  PutString(f, r.error);
  std::fprintf(f, "%d %zu\n", r.engineErrors, r.matches.size());
  for (const MatchSummary& m : r.matches) {
    PutList(f, m.teams);
    PutList(f, m.finished);
    PutString(f, m.winner);
    PutList(f, m.order);
    std::fprintf(f, "%d %d %d %.17g %ld\n", m.winnerPiecesHome, m.throws, m.captures, m.seconds, m.frames);
  }
}

bool GetString(std::FILE* f, std::string* s) {
  std::size_t n = 0;
  if (std::fscanf(f, "%zu:", &n) != 1 || n > (std::size_t(1) << 20)) return false;
  s->resize(n);
  return std::fread(s->data(), 1, n, f) == n && std::fgetc(f) == '\n';
}

bool GetList(std::FILE* f, std::vector<std::string>* list) {
  std::size_t n = 0;
  if (std::fscanf(f, "%zu\n", &n) != 1 || n > 64) return false;
  list->resize(n);
  for (auto& s : *list)
    if (!GetString(f, &s)) return false;
  return true;
}

bool GetReport(std::FILE* f, SimulateReport* r) {
  std::size_t n = 0;
  if (!GetString(f, &r->error) || std::fscanf(f, "%d %zu\n", &r->engineErrors, &n) != 2) return false;
  r->matches.resize(n);
  for (MatchSummary& m : r->matches)
    if (!GetList(f, &m.teams) || !GetList(f, &m.finished) || !GetString(f, &m.winner) ||
        !GetList(f, &m.order) ||
        std::fscanf(f, "%d %d %d %lg %ld\n", &m.winnerPiecesHome, &m.throws, &m.captures, &m.seconds,
                    &m.frames) != 5)
      return false;
  return true;
}

// Hands the whole file to `take` in pieces; false when reading fails or `take` does.
template <typename Take>
bool ReadAll(std::FILE* from, Take take) {
  std::rewind(from);
  char buf[1 << 16];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, from)) > 0;)
    if (!take(std::string_view(buf, n))) return false;
  return !std::ferror(from);
}

struct Worker {
  int first = 0, count = 0;
  pid_t pid = -1;
  File report, trace;
};

// Runs in the forked worker: its range of matches, the report and trace into its files.
[[noreturn]] void WorkerMain(const SimulateOptions& options, Worker& w) {
  SimulateOptions mine = options;
  mine.firstMatch = w.first;
  mine.matches = w.count;
  mine.jobs = 1;
  mine.tracePath.clear();
  mine.traceOut = nullptr;
  mine.traceStream = w.trace.get();
  const SimulateReport r = Simulate(mine);
  PutReport(w.report.get(), r);
  const bool written = std::fflush(w.report.get()) == 0 && (!w.trace || std::fflush(w.trace.get()) == 0);
  std::fflush(stderr);
  _exit(written ? 0 : 1);  // leaves the parent's exit handlers and buffers alone
}

std::string WorkerFailure(const Worker& w, int status) {
  const std::string which = "the worker playing matches " + std::to_string(w.first) + " to " +
                            std::to_string(w.first + w.count - 1);
  if (WIFSIGNALED(status)) return which + " was ended by signal " + std::to_string(WTERMSIG(status));
  return which + " did not hand back its report";
}

}  // namespace

int AvailableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  return int(std::max(1L, sysconf(_SC_NPROCESSORS_ONLN)));
}

SimulateReport SimulateInJobs(const SimulateOptions& options) {
  const int n = std::clamp(options.jobs, 1, options.matches);
  if (n == 1) return Simulate(options);

  SimulateReport report;
  const auto wallStart = std::chrono::steady_clock::now();
  // As with one process, the trace is put in place once every worker is done.
  quad::engine::SafeFileWriter traceFile;
  const bool toFile = !options.tracePath.empty();
  if (toFile && !traceFile.Open(options.tracePath)) {
    report.error = "the trace: " + traceFile.Error();
    return report;
  }
  const bool tracing = toFile || options.traceOut || options.traceStream;
  auto takeTrace = [&](std::string_view piece) {
    if (toFile && !traceFile.Write(piece)) return false;
    if (options.traceStream &&
        std::fwrite(piece.data(), 1, piece.size(), options.traceStream) != piece.size())
      return false;
    if (options.traceOut) options.traceOut->append(piece);
    return true;
  };

  std::vector<Worker> workers(static_cast<std::size_t>(n));
  int next = options.firstMatch;
  for (int i = 0; i < n; ++i) {
    Worker& w = workers[std::size_t(i)];
    w.first = next;
    w.count = options.matches / n + (i < options.matches % n ? 1 : 0);
    next += w.count;
    w.report.reset(std::tmpfile());
    if (tracing) w.trace.reset(std::tmpfile());
    if (!w.report || (tracing && !w.trace)) {
      report.error = "cannot make a temporary file for a worker's results";
      break;
    }
  }
  // The art and the effects are made once per process: made here, every worker starts with them
  // (the tune is silence in a simulation).
  content::RegisterMatchArt();
  content::MakeGameEffects();
  std::fflush(stdout);
  std::fflush(stderr);
  for (Worker& w : workers) {
    if (!report.error.empty()) break;
    w.pid = fork();
    if (w.pid == 0) WorkerMain(options, w);
    if (w.pid < 0) report.error = std::string("cannot start a worker process: ") + std::strerror(errno);
  }

  // Every started worker is waited for; their results are taken in match order up to the first
  // failed match, as one process would have stopped there.
  bool stopped = !report.error.empty();
  for (Worker& w : workers) {
    if (w.pid <= 0) continue;
    int status = 0;
    while (waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (stopped) continue;
    SimulateReport part;
    std::rewind(w.report.get());
    if (!WIFEXITED(status) || !GetReport(w.report.get(), &part)) {
      report.error = WorkerFailure(w, status);
      stopped = true;
      continue;
    }
    report.matches.insert(report.matches.end(), part.matches.begin(), part.matches.end());
    report.engineErrors += part.engineErrors;
    if (w.trace && !ReadAll(w.trace.get(), takeTrace) && part.error.empty())
      part.error = "the trace: " +
                   (traceFile.Error().empty() ? "a worker's share could not be copied" : traceFile.Error());
    if (!part.error.empty()) {
      report.error = part.error;
      stopped = true;
    }
  }
  if (toFile && !traceFile.Commit() && report.error.find(traceFile.Error()) == std::string::npos) {
    const std::string why = "the trace: " + traceFile.Error();
    report.error = report.error.empty() ? why : report.error + "; " + why;
  }
  report.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  return report;
}

}  // namespace ludo::app
