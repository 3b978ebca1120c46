// The match trace: one JSON object per line, for tools outside the game to check a match.
// Every line has "event" and "t" (seconds of match time since the match start) first.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "match/MatchObserver.h"

namespace ludo::app {

// Appends `text` to `out` as a JSON string, quotes included.
void AppendJsonString(std::string& out, std::string_view text);

class TraceWriter : public MatchObserver {
 public:
  // What the "match" line reports besides what the match registries hold.
  struct Run {
    std::uint64_t seed = 0;
    int index = 0;  // the match's number in this run, from 0
  };

  // Lines go to the end of `out`; the owner drains it as it likes.
  explicit TraceWriter(std::string& out) : out_(out) {}

  // Called before each match scene loads. Events that arrive before the match start has
  // finished (the first turn is given during it) are held and written after the "match" line.
  void BeginMatch(Run run);

  void OnMatchStart() override;
  void OnThrow(const ThrowReport& report) override;
  void OnEligible(const std::string& team, PieceNames pieces) override;
  void OnMove(const std::string& piece, int from, int to) override;
  void OnArrive(const std::string& piece, int step, const std::string& square) override;
  void OnCapture(const std::string& piece, const std::string& victim, const std::string& square) override;
  void OnYard(const std::string& piece) override;
  void OnHome(const std::string& piece) override;
  void OnFinish(const std::string& team) override;
  void OnTurn(const std::string& team, const std::string& why) override;
  void OnVictory(const std::string& winner, const std::vector<std::string>& order) override;

 private:
  struct Held {
    std::string event;
    double time;
    std::string fields;
  };

  // A line is its event, then fields added with Field(), then End().
  void Begin(std::string_view event);
  void Field(std::string_view name, std::string_view text);
  void Field(std::string_view name, const char* text) { Field(name, std::string_view(text)); }
  void Field(std::string_view name, long long number);
  void Field(std::string_view name, bool flag);
  void Field(std::string_view name, const std::vector<std::string>& list);
  void Field(std::string_view name, PieceNames list);
  template <typename List>
  void ListField(std::string_view name, const List& list);
  void End();
  void Write(std::string_view event, double t, std::string_view fields);

  std::string& out_;
  std::string event_;
  std::string fields_;
  std::vector<Held> held_;
  Run run_;
  bool started_ = false;
  double startTime_ = 0;
};

}  // namespace ludo::app
