// The victory screen: for now the winner, the finishing order and the two ways out (replay and
// home); the podium and the rating pop-up come with the rest of the screen.
#pragma once

#include <string>

#include "platform/Component.h"

namespace ludo {

class VictoryController : public quad::Component {
 public:
  void ReplayGame();
  void ReturnHome();

  // The line the screen shows: "Blue wins" or, in a quick match, the finishing order.
  static std::string ResultText();

  void Awake() override;
  void Start() override;
  const quad::OperationTable* Operations() const override;
};

}  // namespace ludo
