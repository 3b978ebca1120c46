// A headless match to script: choose the mode through the selection screen, place pieces on
// named squares, set the number, step the clock and look at what happened.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/headless/Headless.h"
#include "match/GameVariables.h"
#include "match/MatchObserver.h"

namespace ludo::test {

// A test name made of a case's description.
std::string CaseName(const char* what);

// Resets the class-wide state of every controller, as a fresh run of the game has it.
void ResetAllControllers();

// The names of the tweens running on an object, oldest first. The tween facility offers no
// query by name, so this reads the engine's own list.
std::vector<std::string> RunningTweenNames(quad::Object object);

// Records the match's events as short lines, e.g. "turn Blue next", with their times.
class EventLog : public MatchObserver {
 public:
  struct Entry {
    double time;
    std::string line;
  };
  std::vector<Entry> entries;

  void OnMatchStart() override;
  void OnThrow(const ThrowReport& r) override;
  void OnEligible(const std::string& team, PieceNames pieces) override;
  void OnMove(const std::string& piece, int from, int to) override;
  void OnArrive(const std::string& piece, int step, const std::string& square) override;
  void OnCapture(const std::string& piece, const std::string& victim, const std::string& square) override;
  void OnYard(const std::string& piece) override;
  void OnHome(const std::string& piece) override;
  void OnFinish(const std::string& team) override;
  void OnTurn(const std::string& team, const std::string& why) override;
  void OnVictory(const std::string& winner, const std::vector<std::string>& order) override;

  // The time of the first line starting with `prefix`, or -1.
  double TimeOf(const std::string& prefix) const;
  bool Has(const std::string& prefix) const { return TimeOf(prefix) >= 0; }
  std::vector<std::string> Lines() const;

 private:
  void Add(std::string line);
};

class MatchFixture : public ::testing::Test {
 protected:
  // Tween steps of 0.03, 0.1 and 0.2 s are whole numbers of these frames.
  static constexpr double kFrame = 0.01;

  void SetUp() override;
  void TearDown() override;

  // Opens the selection screen, clicks the mode's button and steps until the match has started.
  void StartMatch(const std::string& modeButton);
  // A fresh engine with another seed (the Quick2 seating draw).
  void Restart(std::uint64_t seed);

  PlayerRef Piece(const std::string& name) const;
  // Puts a piece on its team's step (0: back in its yard), where the game would have left it.
  void PlaceAtStep(const std::string& name, int step);
  // Puts a piece on a square by the square's name.
  void PlaceOn(const std::string& name, const std::string& square);
  // The number of a throw, shown at once: the eligible pieces are chosen from it.
  void Throw(int number);

  void Advance(double seconds) { backend->Advance(seconds, kFrame); }
  bool RunUntil(const std::function<bool()>& done, double maxSeconds = 10) {
    return backend->RunUntil(done, maxSeconds, kFrame);
  }
  double Now() const { return quad::Time(); }
  bool DiceClickable() const;

  std::unique_ptr<quad::engine::HeadlessBackend> backend;
  EventLog log;
};

}  // namespace ludo::test
