// Checks that must hold through every match, fed by the match's reports and by a look at the
// board after every frame:
//   - every piece is in its yard or on a square of its own team's path;
//   - no step is beyond home (57);
//   - the team on turn is seated;
//   - a team that has finished never throws again.
// The first violation is kept as a readable message; the simulator stops on it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "match/MatchObserver.h"

namespace ludo::app {

class MatchInvariants : public MatchObserver {
 public:
  // Empty while everything holds.
  const std::string& Violation() const { return violation_; }
  bool Holds() const { return violation_.empty(); }

  // The board after a frame; call only while a match scene is running.
  void CheckBoard();

  void OnMatchStart() override;
  void OnThrow(const ThrowReport& report) override;
  void OnMove(const std::string& piece, int from, int to) override;
  void OnArrive(const std::string& piece, int step, const std::string& square) override;
  void OnFinish(const std::string& team) override;
  void OnTurn(const std::string& team, const std::string& why) override;

 private:
  void Fail(std::string what);
  bool Seated(std::string_view team) const;
  bool Finished(std::string_view team) const;

  std::string violation_;
  bool started_ = false;
  std::vector<std::string> finished_;
  // Per team code: the square object ids of its path and their step numbers.
  std::unordered_map<std::string, std::unordered_map<std::uint64_t, int>> paths_;
};

}  // namespace ludo::app
