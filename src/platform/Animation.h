// Animators: content defines states (clips), triggers and integer parameters; game code fires
// triggers, plays states and sets integers. Requests take effect in the next animator step; an
// event fires once when the clip time passes it and calls the named operation on the components
// of the animator's object.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/SameName.h"

namespace quad {

struct AnimationEvent {
  double time = 0;
  std::string operation;  // looked up in the operation tables of the object's components
};

// A keyframed property, sampled linearly between keys.
struct AnimationTrack {
  enum class Property { Alpha, OffsetX, OffsetY, ScaleFactor };
  Property property = Property::Alpha;
  std::vector<std::pair<double, float>> keys;  // (time, value), ascending time
};

struct AnimationClip {
  std::string name;  // the state name
  double length = 0;
  bool loop = false;
  std::vector<std::string> frames;  // sprite images shown in turn over the length; empty: untouched
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;
};

struct AnimatorController {
  std::vector<AnimationClip> states;
  std::string initialState;
  std::map<std::string, std::string, std::less<>> triggers;  // trigger name -> state name
  std::map<std::string, int, std::less<>> integers;          // parameter name -> initial value

  const AnimationClip* FindState(std::string_view name) const {
    for (const auto& s : states)
      if (SameName(s.name, name)) return &s;
    return nullptr;
  }
};

// An animator is a plain value: its states are kept as pointers into its own controller, which it
// shares, so a copy points into the same controller and stays valid for as long as it lives.
class Animator {
 public:
  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimatorController> controller);
  Animator(const Animator&) = default;
  Animator(Animator&&) = default;
  // An animator put in another's place starts its state afresh at its next step, as a new one.
  Animator& operator=(const Animator& other);
  Animator& operator=(Animator&& other) noexcept;

  // Unknown names are reported to the log and counted (see engine diagnostics); nothing changes.
  void SetTrigger(std::string_view trigger);
  void Play(std::string_view state);
  void SetInteger(std::string_view parameter, int value);
  int GetInteger(std::string_view parameter) const;
  // A parameter by its place, for a reader that asks many times a frame: an animator's parameters
  // are its controller's, so a place found once holds for as long as the controller is the same.
  // IntegerIndex is -1 for an unknown name (reported as GetInteger reports it).
  int IntegerIndex(std::string_view parameter) const;
  int IntegerAt(int index) const { return integers_[std::size_t(index)]; }
  void SetIntegerAt(int index, int value) { integers_[std::size_t(index)] = value; }
  // A state by its place among the controller's states, kept as a parameter's place is, for a
  // caller that plays the same few on every turn. StateIndex is -1 for an unknown name (reported
  // as Play reports it); PlayAt(StateIndex(name)) is Play(name).
  int StateIndex(std::string_view state) const;
  void PlayAt(int index);

  const std::string& CurrentState() const { return *current_.name; }
  double StateTime() const { return time_; }
  const AnimatorController* Controller() const { return controller_.get(); }
  // Held by a reader that keeps a parameter's place, so that the controller it was found in
  // cannot go and another take its address.
  const std::shared_ptr<const AnimatorController>& SharedController() const { return controller_; }
  // The clip of the current state; none when the controller has no state by its name.
  const AnimationClip* CurrentClip() const { return current_.clip; }

  // The engine advances the state through AnimatorAccess, which it defines.
 private:
  friend struct AnimatorAccess;
  // A state by its name in the controller (a trigger may name one that is not there: no clip).
  struct StateRef {
    const std::string* name = &kNoState;
    const AnimationClip* clip = nullptr;
  };
  static inline const std::string kNoState;
  std::shared_ptr<const AnimatorController> controller_;
  StateRef current_;
  StateRef pending_;  // state requested for the next step; none while its name is empty
  double time_ = 0;
  std::vector<int> integers_;  // the values of the controller's parameters, in its order
};

}  // namespace quad
