/*
 * Plays whole matches on a headless engine and sums them up. RunSimulate parses the options, hands
 * them to SimulateInJobs and prints the table; Simulate plays a run of matches one after another
 * on a single backend. There the game's reports go through FanOut to the tally, the automatic
 * player and, when asked for, the trace and the board checks, while the loop lets the player act
 * or steps the clock until the tally has seen a victory. Each match is reseeded from the run's
 * seed and its own index. The first text in report.error ends the run.
 */
#include "app/Simulate.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <map>
#include <memory>
#include <type_traits>

#include "app/AutoPlayer.h"
#include "app/Commands.h"
#include "app/MatchInvariants.h"
#include "app/Options.h"
#include "app/SimulateJobs.h"
#include "app/TraceWriter.h"
#include "content/Scenes.h"
#include "content/SoundClips.h"
#include "engine/Engine.h"
#include "engine/SafeFile.h"
#include "engine/headless/Headless.h"
#include "match/GameSelection.h"
#include "match/GameVariables.h"
#include "platform/Engine.h"
#include "screens/TransitionManager.h"

namespace ludo::app {

namespace {

constexpr int kMaxMatches = 10'000'000;
constexpr int kMaxJobs = 1024;
constexpr double kMaxLoadSeconds = 30;  // from a scene request to the match start
// A match still running after two hours of game time is stuck, whatever the frame time; at coarse
// frames every wait lasts a whole frame, so a match is also given this many frames at least.
constexpr int kMaxCoastedFrames = 1 << 20;
constexpr double kMaxMatchSeconds = 2 * 3600;
constexpr long kMinMatchFrames = 20'000;
// The events of a match do not depend on the frame time up to this step at least (traces compared).
constexpr double kMaxFrameSeconds = 10;
// Below a millisecond a match takes millions of frames and the clock's sums lose their meaning.
constexpr double kMinFrameSeconds = 0.001;
constexpr int kMaxFailedClicks = 1000;
constexpr int kLogLinesShown = 10;
const char* const kModes[] = {"2Player", "Quick2", "Quick3", "Quick4", "QuickAI2p", "QuickAI"};
const char* const kTeamOrder[] = {"Blue", "Red", "Green", "Yellow"};

// The mode button of the selection screen that sets up this run's mode.
std::string ModeButton(const SimulateOptions& o) {
  if (o.mode == "2Player") return o.computer ? "TwoPlayerAIGame" : "TwoPlayerPvPGame";
  // The two AI modes are answered before the general rule below, which would turn "QuickAI" into
  // "QuickAIPGame".
  if (o.mode == "QuickAI2p") return "QuickAI2pGame";
  if (o.mode == "QuickAI") return "QuickAIGame";
  return o.mode + "PGame";  // Quick2PGame, Quick3PGame, Quick4PGame
}

// Hands every report to each listener in turn, in the order they were added. A listener is
// asked only for the reports its own type takes: one that keeps a report's empty default is left
// out of that report's list (most reports come many times a match and most listeners take few).
class FanOut : public MatchObserver {
 public:
  // T: the listener's own type, whose declarations say which reports it takes.
  template <class T>
  void Add(T* o) {
    // With T as MatchObserver itself, each pair of types below would be equal and the listener
    // would silently land in no list.
    static_assert(!std::is_same_v<T, MatchObserver>, "a listener is added as its own type");
    using M = MatchObserver;
    // Tally overrides OnMatchStart, so the two pointer types differ and it joins matchStart_. It
    // has no OnMove of its own, so &Tally::OnMove has the type of MatchObserver's member and it
    // stays out of move_. A new kind of report needs a line here, a list and an override below, or
    // it reaches no listener.
    Join<decltype(&T::OnMatchStart), decltype(&M::OnMatchStart)>(matchStart_, o);
    Join<decltype(&T::OnThrow), decltype(&M::OnThrow)>(throw_, o);
    Join<decltype(&T::OnEligible), decltype(&M::OnEligible)>(eligible_, o);
    Join<decltype(&T::OnMove), decltype(&M::OnMove)>(move_, o);
    Join<decltype(&T::OnArrive), decltype(&M::OnArrive)>(arrive_, o);
    Join<decltype(&T::OnCapture), decltype(&M::OnCapture)>(capture_, o);
    Join<decltype(&T::OnYard), decltype(&M::OnYard)>(yard_, o);
    Join<decltype(&T::OnHome), decltype(&M::OnHome)>(home_, o);
    Join<decltype(&T::OnFinish), decltype(&M::OnFinish)>(finish_, o);
    Join<decltype(&T::OnTurn), decltype(&M::OnTurn)>(turn_, o);
    Join<decltype(&T::OnVictory), decltype(&M::OnVictory)>(victory_, o);
  }
  void OnMatchStart() override {
    for (auto* o : matchStart_) o->OnMatchStart();
  }
  void OnThrow(const ThrowReport& r) override {
    for (auto* o : throw_) o->OnThrow(r);
  }
  void OnEligible(const std::string& team, PieceNames pieces) override {
    for (auto* o : eligible_) o->OnEligible(team, pieces);
  }
  void OnMove(const std::string& piece, int from, int to) override {
    for (auto* o : move_) o->OnMove(piece, from, to);
  }
  void OnArrive(const std::string& piece, int step, const std::string& square) override {
    for (auto* o : arrive_) o->OnArrive(piece, step, square);
  }
  void OnCapture(const std::string& piece, const std::string& victim, const std::string& square) override {
    for (auto* o : capture_) o->OnCapture(piece, victim, square);
  }
  void OnYard(const std::string& piece) override {
    for (auto* o : yard_) o->OnYard(piece);
  }
  void OnHome(const std::string& piece) override {
    for (auto* o : home_) o->OnHome(piece);
  }
  void OnFinish(const std::string& team) override {
    for (auto* o : finish_) o->OnFinish(team);
  }
  void OnTurn(const std::string& team, const std::string& why) override {
    for (auto* o : turn_) o->OnTurn(team, why);
  }
  void OnVictory(const std::string& winner, const std::vector<std::string>& order) override {
    for (auto* o : victory_) o->OnVictory(winner, order);
  }

 private:
  using List = std::vector<MatchObserver*>;
  // A member's pointer names the class that declares it: the default's type when T does not.
  template <class Own, class Default>
  static void Join(List& list, MatchObserver* o) {
    // The choice is made at compile time. The list keeps a plain pointer and owns nothing, so a
    // listener must live as long as reports can arrive.
    if constexpr (!std::is_same_v<Own, Default>) list.push_back(o);
  }
  List matchStart_, throw_, eligible_, move_, arrive_, capture_, yard_, home_, finish_, turn_, victory_;
};

// Counts what the summary reports.
class Tally : public MatchObserver {
 public:
  // The summaries go straight into the caller's vector, which must outlive the tally. It grows by
  // one at a match start, and Simulate watches its size to learn that the match has begun.
  explicit Tally(std::vector<MatchSummary>& out) : out_(out) {}
  bool Over() const { return over_; }
  // Game time since the last match start, by the engine's clock and not the wall clock.
  double MatchTime() const { return quad::Time() - start_; }

  void OnMatchStart() override {
    out_.emplace_back();
    out_.back().teams = GameVariables::teams;
    start_ = quad::Time();
    // Over() stays true from one victory until the next match start; clearing it here lets the
    // loop in Simulate run for the new match.
    over_ = false;
  }
  void OnThrow(const ThrowReport&) override { ++Current().throws; }
  void OnCapture(const std::string&, const std::string&, const std::string&) override {
    ++Current().captures;
  }
  void OnFinish(const std::string& team) override { Current().finished.push_back(team); }
  void OnVictory(const std::string& winner, const std::vector<std::string>& order) override {
    MatchSummary& m = Current();
    m.winner = winner;
    m.order = order;
    m.seconds = MatchTime();
    for (const PlayerRef& p : GameVariables::allPlayerObjects) {
      // An empty entry gives an empty square, which fails the next test first, so p is not used
      // when it is null. A piece counts as home when its square's name is its team code followed
      // by "57_".
      const quad::Object square = p ? p->GetPlayerBlock() : quad::Object{};
      if (square && p->GetTeamName() == winner && square.Name() == p->GetTeamCode() + "57_")
        ++m.winnerPiecesHome;
    }
    over_ = true;
  }

 private:
  MatchSummary& Current() {
    if (out_.empty()) out_.emplace_back();  // reports before a match start still count somewhere
    return out_.back();
  }
  std::vector<MatchSummary>& out_;
  double start_ = 0;
  bool over_ = false;
};

// When to try to run quiet frames together. A try that finds none costs a look at every part of
// the scene, and at coarse frame times nearly every frame has a tween's end or a routine in it:
// after kMisses tries in a row that found none, only every kGap-th frame is tried, until a try
// finds some again. Frames not tried run one by one, to the same end.
class CoastTries {
 public:
  // While there are fewer than six misses the left side is true and skipped_ does not move. After
  // that, calls are counted and those that bring skipped_ to a multiple of 16 are due. skipped_ is
  // not reset by a success, so the first try of a later dry spell may come after fewer than 16
  // calls.
  bool Due() { return misses_ < kMisses || ++skipped_ % kGap == 0; }
  // Must be told the result of each try that Due() allowed, as it alone moves the miss count. It
  // returns its argument so that the call can stand inside a sum.
  int Found(int frames) {
    if (frames > 0)
      misses_ = 0;
    else
      ++misses_;
    return frames;
  }

 private:
  static constexpr int kMisses = 6;
  static constexpr unsigned kGap = 16;
  int misses_ = 0;
  unsigned skipped_ = 0;
};

// Restores the silent listener however the run ends.
struct ObserverScope {
  // The listener is not owned. In Simulate the scope is declared after the listeners, so it is
  // destroyed first and no report can reach one that is gone.
  explicit ObserverScope(MatchObserver* o) { SetObserver(o); }
  ~ObserverScope() { SetObserver(nullptr); }
  ObserverScope(const ObserverScope&) = delete;
  ObserverScope& operator=(const ObserverScope&) = delete;
};

// "1/60" is split at the first slash into 1 and 60 and gives about 0.0167. A second slash stays in
// the right part and fails the character test there, and a zero divisor leaves the value empty.
std::optional<double> ParseSeconds(const std::string& text) {
  // A decimal ("0.05") or a fraction ("1/60").
  const auto slash = text.find('/');
  auto number = [](const std::string& s) -> std::optional<double> {
    // strtod by itself would also take leading blanks, signs, exponents, hexadecimal, "inf" and
    // "nan"; letting in only digits and points keeps these out.
    if (s.empty() || s.find_first_not_of("0123456789.") != std::string::npos) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    // For "1.2.3" strtod stops before the second point, so end falls short of the end of the text
    // and the value is refused.
    if (end != s.c_str() + s.size()) return std::nullopt;
    return v;
  };
  std::optional<double> value;
  if (slash == std::string::npos) {
    value = number(text);
  } else {
    auto a = number(text.substr(0, slash)), b = number(text.substr(slash + 1));
    if (a && b && *b > 0) value = *a / *b;
  }
  // The lower limit is written as a negated >= so that NaN fails it too. Two numbers too long for
  // a double both become infinity, and their quotient is NaN.
  if (!value || !(*value >= kMinFrameSeconds) || *value > kMaxFrameSeconds) return std::nullopt;
  return value;
}

// Serves both the parsing and the help text. The modes in the help come from kModes, the same
// array the given mode is checked against, so a mode added there shows up in both.
OptionParser SimulateParser() {
  std::string modes;
  for (const char* m : kModes) modes += (modes.empty() ? "" : ", ") + std::string(m);
  return OptionParser(
      "quadrillo simulate",
      {{"--mode", "MODE", "the mode to play: " + modes + " (required)"},
       {"--computer", "", "give 2Player its computer seats (as the 'vs computer' button)"},
       {"--matches", "N", "matches to play one after another, as replays (default 1)"},
       {"--first-match", "K",
        "number the first match K (default 0): with the same --seed it "
        "plays as match K of a longer run, so --first-match K --matches 1 replays that match alone"},
       {"--jobs", "N",
        "share the matches among N processes (default: one per core); the table and the trace are the same "
        "whatever N"},
       {"--seed", "S", "seed of the random source (default: from the clock; printed)"},
       {"--trace", "FILE", "write every match event to FILE, one JSON object per line"},
       {"--frame-time", "SECONDS", "the clock step, from 0.001 to 10, e.g. 0.05 or 1/60 (default 1/60)"},
       {"--check-invariants", "", "check the board after every frame; stop at a violation"}});
}

}  // namespace

// Depends on the two arguments alone, so match 5 gets the same seed whether it is the sixth of a
// run or the only one. The arithmetic is unsigned and wraps. The + 1 matters for run seed 0 and
// index 0, where the mixing below would otherwise turn zero into zero.
std::uint64_t MatchSeed(std::uint64_t runSeed, int index) {
  // SplitMix64 of the run seed stepped `index + 1` times: neighbouring seeds and indexes give
  // unrelated sources.
  std::uint64_t z = runSeed + 0x9E3779B97F4A7C15ull * (std::uint64_t(index) + 1);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// An empty result has two meanings: help was asked for, with *help set to true, or the arguments
// are wrong, with the message in *error. error must point to a string, since fail writes to it
// unchecked; help may be null.
std::optional<SimulateOptions> ParseSimulateOptions(std::span<const std::string> args, std::string* error,
                                                    bool* help) {
  const OptionParser parser = SimulateParser();
  auto parsed = parser.Parse(args, error);
  if (!parsed) return std::nullopt;
  // Comes before the checks below, so --help works without the required --mode.
  if (parsed->help) {
    if (help) *help = true;
    return std::nullopt;
  }
  auto fail = [&](const std::string& what) {
    *error = parser.Error(what);
    return std::nullopt;
  };
  SimulateOptions o;
  o.mode = parsed->Get("--mode");
  if (o.mode.empty()) return fail("--mode MODE is required");
  if (std::find(std::begin(kModes), std::end(kModes), o.mode) == std::end(kModes))
    return fail("unknown mode " + QuotedValue(o.mode));
  o.computer = parsed->Has("--computer");
  if (o.computer && o.mode != "2Player") return fail("--computer applies to the 2Player mode only");
  if (parsed->Has("--matches")) {
    auto n = ParseUnsigned(parsed->Get("--matches"), kMaxMatches);
    if (!n || *n == 0)
      return fail("--matches needs a count from 1 to " + std::to_string(kMaxMatches) + ", not " +
                  QuotedValue(parsed->Get("--matches")));
    o.matches = int(*n);
  }
  // The default, replaced when --jobs is given.
  o.jobs = AvailableCores();
  if (parsed->Has("--jobs")) {
    auto j = ParseUnsigned(parsed->Get("--jobs"), kMaxJobs);
    if (!j || *j == 0)
      return fail("--jobs needs a count from 1 to " + std::to_string(kMaxJobs) + ", not '" +
                  parsed->Get("--jobs") + "'");
    o.jobs = int(*j);
  }
  if (parsed->Has("--first-match")) {
    // An index may be zero, unlike the counts above, so only an empty result is refused. The
    // highest index a run can reach is 9,999,999 + 9,999,999 = 19,999,998, which fits an int.
    auto k = ParseUnsigned(parsed->Get("--first-match"), kMaxMatches - 1);
    if (!k)
      return fail("--first-match needs an index from 0 to " + std::to_string(kMaxMatches - 1) + ", not '" +
                  parsed->Get("--first-match") + "'");
    o.firstMatch = int(*k);
  }
  if (parsed->Has("--seed")) {
    auto s = ParseUnsigned(parsed->Get("--seed"), std::numeric_limits<std::uint64_t>::max());
    if (!s) return fail("--seed needs a whole number, not " + QuotedValue(parsed->Get("--seed")));
    o.seed = *s;
  } else {
    // The clock's value is kept in the options, so the summary prints it and the same run can be
    // asked for again with --seed.
    o.seed = std::uint64_t(std::chrono::system_clock::now().time_since_epoch().count());
  }
  if (parsed->Has("--frame-time")) {
    auto dt = ParseSeconds(parsed->Get("--frame-time"));
    if (!dt)
      return fail("--frame-time needs seconds from 0.001 to 10, not " +
                  QuotedValue(parsed->Get("--frame-time")));
    o.frameTime = *dt;
  }
  if (parsed->Has("--trace")) {
    o.tracePath = parsed->Get("--trace");
    // Simulate takes an empty tracePath to mean that no trace is wanted, so an empty name would
    // otherwise be ignored without a word.
    if (o.tracePath.empty()) return fail("--trace needs a file name");
  }
  o.checkInvariants = parsed->Has("--check-invariants");
  return o;
}

// Plays the matches in index order. A failure does not throw the earlier results away: the report
// comes back with the matches started so far and the reason in error.
SimulateReport Simulate(const SimulateOptions& options) {
  SimulateReport report;
  // The trace is put in place once every match is over (also after a failed one: it shows why).
  quad::engine::SafeFileWriter traceFile;
  const bool tracing = !options.tracePath.empty();
  // Opened before the engine is set up, so a path that cannot be written ends the run before a
  // match is played.
  if (tracing && !traceFile.Open(options.tracePath)) {
    report.error = "the trace: " + traceFile.Error();
    return report;
  }

  GameSelection::InitAllVariables();  // the mode state as the program starts
  quad::engine::EngineConfig config;
  config.seed = options.seed;
  config.settings = quad::engine::LoadSettings();
  quad::engine::HeadlessBackend backend(config);
  backend.SetFrameTime(options.frameTime);
  int logLines = 0;
  // Every line is counted but only the first ten are printed; the number of the others is given
  // after the run. The line is a view that need not end in a null character, so its length is
  // passed along.
  backend.GetEngine().SetLogSink([&logLines](std::string_view line) {
    if (++logLines <= kLogLinesShown) std::fprintf(stderr, "%.*s\n", int(line.size()), line.data());
  });
  content::RegisterGameSoundsUnheard();
  content::RegisterGameScenes();
  backend.Start("GameSelection");

  std::string traceText;
  TraceWriter trace(traceText);
  // The tally fills report.matches directly, so the loop below can read the current match from
  // there at any moment.
  Tally tally(report.matches);
  AutoPlayer player([&backend](quad::Object object) { return backend.Click(object); });
  MatchInvariants invariants;
  FanOut listeners;
  // Reports are heard in the order of these calls, so the tally has opened the new summary before
  // the listeners after it hear of the same match start.
  listeners.Add(&tally);
  listeners.Add(&player);
  if (tracing || options.traceOut || options.traceStream) listeners.Add(&trace);
  if (options.checkInvariants) listeners.Add(&invariants);
  ObserverScope scope(&listeners);

  // Hands the text gathered so far to each target that wants it, then empties it, so that memory
  // holds the trace of one match at a time, unless traceOut collects them all. A failed write is
  // noted only when there is no earlier error, so the first cause is kept.
  auto drainTrace = [&] {
    if (tracing && !traceFile.Write(traceText) && report.error.empty())
      report.error = "the trace: " + traceFile.Error();
    if (options.traceStream) std::fwrite(traceText.data(), 1, traceText.size(), options.traceStream);
    if (options.traceOut) *options.traceOut += traceText;
    traceText.clear();
  };

  const auto wallStart = std::chrono::steady_clock::now();
  for (int played = 0; played < options.matches && report.error.empty(); ++played) {
    const int index = options.firstMatch + played;
    const std::string which = "match " + std::to_string(index) + " (" + options.mode + ")";
    trace.BeginMatch({options.seed, index});
    // The size before the click; the match has started once the vector is longer than this.
    const std::size_t started = report.matches.size();
    // Done before the click that starts the match, so that numbers drawn while it is being set up
    // also come from this match's seed.
    backend.GetEngine().Reseed(MatchSeed(options.seed, index));
    // The first match starts from a mode button of the selection scene. Later ones start from the
    // victory screen, which the end of the previous pass has waited for.
    if (played == 0) {
      const std::string button = ModeButton(options);
      if (!backend.Click(button)) {
        report.error = "the selection screen has no button '" + button + "' to click";
        break;
      }
    } else if (!backend.RunUntil(TransitionManager::SceneClickable, kMaxLoadSeconds) ||
               !backend.Click("ReplayGame")) {  // the victory screen's replay button
      report.error = which + ": the victory screen has no replay button to click";
      break;
    }
    if (!backend.RunUntil([&] { return report.matches.size() > started; }, kMaxLoadSeconds)) {
      report.error = which + " did not start; the active scene is '" + quad::ActiveSceneName() + "'";
      break;
    }
    long frames = 0;
    CoastTries coast;
    for (; !tally.Over(); ++frames) {
      // The frames in which nothing but the clock would move run together: nobody watches them,
      // and the player has nothing to do in them.
      if (!player.Act()) {
        // The clock is stepped here only when the player had nothing to do. Either way the pass
        // counts as one frame in the loop's header.
        backend.Step();
        // Left out when the board is checked, because frames run together would go by without a
        // check of their own. The coasted frames are added to the pass's own: one step and 40
        // coasted frames count as 41.
        if (!options.checkInvariants && coast.Due()) frames += coast.Found(backend.Coast(kMaxCoastedFrames));
      }
      if (options.checkInvariants) {
        invariants.CheckBoard();
        if (!invariants.Holds()) {
          report.error = which + ": " + invariants.Violation();
          break;
        }
      }
      // Gives up at the 1001st failed click, rather than going on until the time limit below.
      if (player.FailedClicks() > kMaxFailedClicks) {
        report.error = which + ": the automatic player cannot make " + player.Waiting() + " count";
        break;
      }
      // Both limits must be passed. At 10 s a frame two hours are over after 720 frames, and the
      // match still gets more than 20,000; at 1/60 s they take 432,000 frames, so there the time
      // decides.
      if (tally.MatchTime() > kMaxMatchSeconds && frames > kMinMatchFrames) {
        report.error = which + " did not end within " + std::to_string(int(kMaxMatchSeconds)) +
                       " s of game time (" + std::to_string(frames) + " frames); waiting for " +
                       player.Waiting();
        break;
      }
    }
    // The breaks above lead here too, so a failed match keeps its frame count and its trace.
    // back() is valid because the wait above saw the vector grow.
    report.matches.back().frames = frames;
    drainTrace();
    if (!report.error.empty()) break;
    // The replay button of the next pass is on this screen. The last match of a run is held to the
    // same condition.
    if (!backend.RunUntil([] { return quad::ActiveSceneName() == "VictoryScreen"; }, kMaxLoadSeconds))
      report.error = which + " was won but the victory screen did not follow";
  }
  report.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  report.engineErrors = backend.GetEngine().ReportedErrors();
  if (logLines > kLogLinesShown)
    std::fprintf(stderr, "(%d more log lines not shown)\n", logLines - kLogLinesShown);
  // Commit runs after a failed match as well. If a write had already failed, drainTrace has put
  // the writer's message in the report, and the search keeps it from appearing twice; otherwise
  // the message is joined to the earlier error with "; ".
  if (tracing && !traceFile.Commit() && report.error.find(traceFile.Error()) == std::string::npos) {
    const std::string why = "the trace: " + traceFile.Error();
    report.error = report.error.empty() ? why : report.error + "; " + why;
  }
  return report;
}

std::string SummaryTable(const SimulateOptions& o, const SimulateReport& r) {
  std::string out;
  auto row = [&out](const std::string& label, const std::string& value) {
    // Values line up in one column: "throws" has 6 letters and gets 7 blanks, while a label of 13
    // or more gets a single one.
    out += "  " + label + std::string(label.size() < 13 ? 13 - label.size() : 1, ' ') + value + "\n";
  };
  char buf[128];
  std::snprintf(buf, sizeof buf, "%.4f", o.frameTime);
  out += "quadrillo simulate: " + o.mode + (o.computer ? " with computer seats" : "") + ", seed " +
         std::to_string(o.seed) + ", frame time " + buf + " s\n";

  const std::size_t n = r.matches.size();
  std::size_t won = 0;
  for (const auto& m : r.matches) won += !m.winner.empty();
  // A match that was started but broken off has no winner, so five matches with the last one
  // failed read "4 won of 5 started".
  row("matches", std::to_string(won) + (won < n ? " won of " + std::to_string(n) + " started" : ""));

  // Teams ever seated, in the order of the ring.
  std::vector<std::string> teams;
  for (const char* t : kTeamOrder)
    for (const auto& m : r.matches)
      if (std::find(m.teams.begin(), m.teams.end(), t) != m.teams.end()) {
        // The break after the first match that seats the team keeps it from being listed again.
        // The outer loop runs over kTeamOrder, so the seating order of a match does not matter.
        teams.emplace_back(t);
        break;
      }
  // Calls count for each seated team and joins the results, as in "Blue 3, Red 2"; with no team
  // seated the cell is "-".
  auto perTeam = [&](auto count) {
    std::string s;
    for (const auto& t : teams) s += (s.empty() ? "" : ", ") + t + " " + std::to_string(count(t));
    return s.empty() ? std::string("-") : s;
  };
  // The first team home wins the match; later places follow. winningTeam is the game's own
  // record of the match's end: the first home in 2Player, the last to finish in a quick match.
  std::size_t places = 0;
  // The longest list of finishers decides how many place rows are printed. Matches with fewer
  // finishers add nothing to the later rows, as the size is tested before the index is used.
  for (const auto& m : r.matches) places = std::max(places, m.finished.size());
  const char* ordinal[] = {"1st", "2nd", "3rd", "4th"};
  for (std::size_t k = 0; k < places && k < 4; ++k)
    row(std::string(ordinal[k]) + " home",
        perTeam([&](const std::string& t) {
          return std::count_if(r.matches.begin(), r.matches.end(), [&](const MatchSummary& m) {
            return m.finished.size() > k && m.finished[k] == t;
          });
        }) + (k == 0 ? "  (the winners)" : ""));
  row("winningTeam", perTeam([&](const std::string& t) {
                       return std::count_if(r.matches.begin(), r.matches.end(),
                                            [&](const MatchSummary& m) { return m.winner == t; });
                     }) + (o.mode == "2Player" ? "  (the first home)" : "  (the last team to finish)"));

  double throws = 0, captures = 0, seconds = 0;
  for (const auto& m : r.matches) {
    throws += m.throws;
    captures += m.captures;
    seconds += m.seconds;
  }
  // With no matches the factor is 0, so the means below print as zero instead of dividing by zero.
  const double per = n ? 1.0 / double(n) : 0;
  std::snprintf(buf, sizeof buf, "%.1f per match (mean)", throws * per);
  row("throws", buf);
  std::snprintf(buf, sizeof buf, "%.0f (%.2f per match)", captures, captures * per);
  row("captures", buf);
  std::snprintf(buf, sizeof buf, "%.1f s per match (mean, game clock)", seconds * per);
  row("match time", buf);
  double frames = 0;
  for (const auto& m : r.matches) frames += double(m.frames);
  std::snprintf(buf, sizeof buf, "%.0f per match (mean)", frames * per);
  row("frames", buf);
  std::snprintf(buf, sizeof buf, "%.3f s", r.wallSeconds);
  row("wall time", buf);
  // Counts won matches only, so one that was broken off adds its time but not itself; a wall time
  // of zero prints 0.0.
  std::snprintf(buf, sizeof buf, "%.1f", r.wallSeconds > 0 ? double(won) / r.wallSeconds : 0.0);
  row("matches/s", buf);
  if (r.engineErrors) row("engine errors", std::to_string(r.engineErrors));
  return out;
}

// Help and the table go to stdout, error messages to stderr, so the table can be redirected alone.
int RunSimulate(std::span<const std::string> args) {
  std::string error;
  bool help = false;
  auto options = ParseSimulateOptions(args, &error, &help);
  // Tested before the options, which are empty after --help as well; the other order would report
  // a usage error with an empty message.
  if (help) {
    std::fputs(SimulateParser()
                   .Help("quadrillo simulate --mode MODE [--computer] [--matches N] [--first-match K] "
                         "[--jobs N] [--seed S] "
                         "[--trace FILE] [--frame-time SECONDS] [--check-invariants]",
                         "Plays whole matches without a window; people's seats are played by an automatic "
                         "player that clicks the die and a piece. The same seed gives the same trace. Each "
                         "match draws from its own random source, made from the seed and the match's index "
                         "(the trace's \"match\" line gives both): --seed S --first-match K --matches 1 "
                         "replays match K of a run alone.")
                   .c_str(),
               stdout);
    return kExitOk;
  }
  if (!options) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return kExitUsage;
  }
  const SimulateReport report = SimulateInJobs(*options);
  std::fputs(SummaryTable(*options, report).c_str(), stdout);
  // The table is already printed at this point, so a failed run still shows the matches it did
  // play.
  if (!report.error.empty()) {
    std::fprintf(stderr, "quadrillo simulate: %s\n", report.error.c_str());
    return kExitFailed;
  }
  return kExitOk;
}

}  // namespace ludo::app
