// Plays the people's seats of a simulated match as a person would: clicks the die when a
// person's throw is due, and, when a person must choose among several pieces, clicks one of
// them picked with the game's one random source. Clicks go through the real hit test.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "match/MatchObserver.h"
#include "platform/Object.h"

namespace ludo::app {

class AutoPlayer : public MatchObserver {
 public:
  // Sends a click at the object and runs one frame; true when the hit test picked it.
  using ClickFn = std::function<bool(quad::Object object)>;

  explicit AutoPlayer(ClickFn click) : click_(std::move(click)) {}

  // Clicks if a click is due and possible now. True when it ran a frame.
  bool Act();
  // Clicks tried in a row that changed nothing; the simulator gives up when this grows.
  int FailedClicks() const { return failedClicks_; }
  // What the player waits to do, for messages.
  std::string Waiting() const;

  void OnMatchStart() override;
  void OnTurn(const std::string& team, const std::string& why) override;
  void OnEligible(const std::string& team, PieceNames pieces) override;
  void OnMove(const std::string& piece, int from, int to) override;

 private:
  bool DieReady() const;
  quad::Object Piece(std::string_view name, std::size_t& from) const;

  ClickFn click_;
  quad::Object die_;                                          // found once per match
  std::vector<std::pair<std::string, quad::Object>> pieces_;  // by name, found once per match
  bool throwDue_ = false;
  std::vector<quad::Object> choice_;  // pieces offered to a person, in the order offered
  int failedClicks_ = 0;
};

}  // namespace ludo::app
