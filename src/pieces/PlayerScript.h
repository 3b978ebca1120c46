// One move of one piece, square by square. One instance sits on every piece and receives its
// clicks; automatic and computer moves run on an instance of their own, kept alive by the
// callbacks of its steps.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "match/Player.h"
#include "platform/Component.h"

namespace ludo {

class PlayerScript : public quad::Component, public std::enable_shared_from_this<PlayerScript> {
 public:
  static constexpr double kStepSeconds = 0.2;

  static std::shared_ptr<PlayerScript> Create() { return std::make_shared<PlayerScript>(); }

  PlayerRef currentPlayerObj;
  int currentPosition = 0;  // the step reached in this move; 0 in the yard
  int finalPosition = 0;
  int checkScale = 0;  // steps begun in this move
  quad::Object previousBlock;

  void OnPointerClick() override;
  // Starts a move of the given piece, or of the piece a click has chosen when given none.
  void InitMove(const PlayerRef& piece);
  void MovePlayer(quad::Object piece, bool jump);
  // Puts the piece on the square of its current step, when there is one; returns that square.
  quad::Object SetBlock();
  void TweenMove(quad::Object piece, quad::Vec2 start, quad::Vec2 end, double time, bool jump);

 private:
  void Arrive();
  // Home's step number as text: an arrival on a square whose name holds it is at home.
  static const std::string& HomeNumber();
  // Whether the square's name holds it, remembered by the square's object slot until the square,
  // a name or the number changes: the last look at every arrival.
  static bool IsHome(quad::Object square);
  // The movers walking now, from their first step until the walk is over or their piece is gone:
  // so a step's completion holds no owner and is kept without an allocation.
  static inline std::vector<std::shared_ptr<PlayerScript>> walking_;
  bool StartWalking(quad::Object piece);  // false for a mover that is not shared
  void StopWalking();                     // may end this mover: the last thing done with it
  bool inWalk_ = false;
  bool stepStarted_ = false;  // by the step that is completing
  bool inStep_ = false;       // a step's completion runs
  quad::Object walker_;       // the piece walking
};

}  // namespace ludo
