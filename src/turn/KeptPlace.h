// A name's place in an animator's controller, for the few the turn asks for on every turn.
#pragma once

#include <memory>
#include <string_view>

#include "platform/Animation.h"

namespace ludo {

// The place (a state, a parameter, the state a trigger asks for) found again only when the
// controller is another, held so that no other can take its address. A controller without the
// name is asked every time, so a finder that reports an unknown name reports it every time, as a
// call by name would.
class KeptPlace {
 public:
  using Finder = int (*)(const quad::Animator&, std::string_view);
  constexpr KeptPlace(std::string_view name, Finder find) : name_(name), find_(find) {}
  int In(const quad::Animator& animator) {
    if (!in_ || animator.Controller() != in_.get()) {
      at_ = find_(animator, name_);
      in_ = at_ >= 0 ? animator.SharedController() : nullptr;
    }
    return at_;
  }

 private:
  std::string_view name_;
  Finder find_;
  std::shared_ptr<const quad::AnimatorController> in_;
  int at_ = -1;
};

inline int StatePlace(const quad::Animator& animator, std::string_view state) {
  return animator.StateIndex(state);
}
inline int IntegerPlace(const quad::Animator& animator, std::string_view parameter) {
  return animator.IntegerIndex(parameter);
}

}  // namespace ludo
