// The home screen: for now only its play button; settings, links and the exit pop-up come with
// the rest of the screen.
#pragma once

#include "platform/Component.h"

namespace ludo {

class HomeScreen : public quad::Component {
 public:
  void PlayClicked();

  void Awake() override;
  const quad::OperationTable* Operations() const override;
};

}  // namespace ludo
