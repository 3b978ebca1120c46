// Components: the game's behaviour on scene objects.
//
// Moments: Awake when created (all objects of a scene exist by then), Start before the first
// frame it gets, Update once per frame, OnDestroy when its object goes. OnPointerClick when its
// object's click area is clicked. Operations bound to controls and animation events are looked
// up by name in the class's OperationTable (one table for the class, for good: the engine
// remembers what it found).
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/SameName.h"

namespace quad {

class Component;

// An operation bound to a control or an animation event. A control may pass one whole number
// (a star button its count, a yes/no control 1 or 0); operations without a parameter ignore it.
class OperationTable {
 public:
  using Call = std::function<void(Component&, int)>;
  OperationTable() = default;
  explicit OperationTable(std::vector<std::pair<std::string_view, Call>> ops) : ops_(std::move(ops)) {}

  const Call* Find(std::string_view name) const {
    for (const auto& [n, c] : ops_)
      if (SameName(n, name)) return &c;
    return nullptr;
  }
  std::vector<std::string_view> Names() const {
    std::vector<std::string_view> names;
    for (const auto& op : ops_) names.push_back(op.first);
    return names;
  }

 private:
  std::vector<std::pair<std::string_view, Call>> ops_;
};

// One entry of a class's table: an operation without a parameter, or with an int or a bool.
template <class T>
struct Operation {
  std::string_view name;
  OperationTable::Call call;
  Operation(std::string_view n, void (T::*m)())
      : name(n), call([m](Component& c, int) { (static_cast<T&>(c).*m)(); }) {}
  Operation(std::string_view n, void (T::*m)(int))
      : name(n), call([m](Component& c, int a) { (static_cast<T&>(c).*m)(a); }) {}
  Operation(std::string_view n, void (T::*m)(bool))
      : name(n), call([m](Component& c, int a) { (static_cast<T&>(c).*m)(a != 0); }) {}
};

// Builds a class's table once:
//   const OperationTable* Operations() const override {
//     static const auto table = MakeOperations<DiceController>({{"SetDice", &DiceController::SetDice}});
//     return &table;
//   }
template <class T>
OperationTable MakeOperations(std::initializer_list<Operation<T>> ops) {
  std::vector<std::pair<std::string_view, OperationTable::Call>> calls;
  for (const auto& op : ops) calls.emplace_back(op.name, op.call);
  return OperationTable(std::move(calls));
}

class Component {
 public:
  virtual ~Component() = default;

  Object GameObject() const { return object_; }  // none for a component made on its own

  virtual void Awake() {}
  virtual void Start() {}
  virtual void Update() {}
  // True when Update would change nothing now, and would go on changing nothing while only the
  // clock, the clips and the tweens move on (no click, back key, animation event, completion,
  // routine or new screen size). The headless simulator then runs such frames without calling
  // Update, to the same end. A component is never idle unless its class says so.
  virtual bool UpdateIsIdle() const { return false; }
  virtual void OnDestroy() {}
  virtual void OnPointerClick() {}
  virtual const OperationTable* Operations() const { return nullptr; }

  // A kept component survives scene loads; when a scene holding a second copy is entered again,
  // that copy's object removes itself before its Awake.
  virtual bool KeptAcrossScenes() const { return false; }

  // Runs the routine up to its first co_await; it then resumes between frames while this
  // component's object is alive and active. On a component without an object it does nothing.
  void StartRoutine(Routine routine);
  void StopAllRoutines();
  std::size_t RunningRoutines() const { return routines_.size(); }

  bool enabled = true;

  // What the Update of a class reacts to, when it reacts to one thing only: the engine then calls
  // it, and asks UpdateIsIdle, only in the frames where that thing may have changed. The other
  // frames' calls would change nothing, so every frame ends as it would with them.
  enum class UpdatesOn : std::uint8_t {
    EveryFrame,
    ScreenChanges,  // ScreenChanges() moved on since the last call
    BackKey,        // BackKeyDown()
  };

 protected:
  void SetUpdatesOn(UpdatesOn on) { updatesOn_ = on; }

 private:
  friend struct ComponentAccess;
  Object object_;
  bool started_ = false;
  bool awoken_ = false;
  bool updates_ = true;  // false when its class keeps the empty Update: no per-frame call
  UpdatesOn updatesOn_ = UpdatesOn::EveryFrame;
  std::uint64_t updatedAt_ = ~std::uint64_t{0};  // ScreenChanges() at the last call
  std::vector<Routine> routines_;
};

}  // namespace quad
