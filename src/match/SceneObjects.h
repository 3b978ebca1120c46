// Scene objects the match asks for by name on every turn ("Dice", "Dice_<Team>", "NoMove_<Team>").
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/Engine.h"
#include "platform/Object.h"

namespace ludo {

// quad::Find with a memory: the object found last time for this name while it is alive, active
// and still so named; otherwise a new search. Names in the match scene are unique, so the answer
// is the one quad::Find gives.
quad::Object FindActive(const std::string& name);

// A name asked for again and again: it finds its place in FindActive's memory once, and later
// asks need no string but the check that the object still bears it.
class ActiveName {
 public:
  explicit ActiveName(std::string name) : name_(std::move(name)) {}
  const std::string& Name() const { return name_; }
  // FindActive(Name()). Asked several times a turn, mostly of an object found before that still
  // lives, is active and was renamed by nobody: that look is inline.
  [[gnu::always_inline]] quad::Object Find() const {
    if (found_ && found_->namesAt == quad::NameChanges() && found_->object.Alive() &&
        found_->object.ActiveInHierarchy())
      return found_->object;
    return Search();
  }

  // Its entry in FindActive's memory.
  struct Found {
    std::string name;
    quad::Object object;
    std::uint64_t namesAt = ~std::uint64_t{0};  // quad::NameChanges() when it last bore the name
  };

 private:
  quad::Object Search() const;  // Find, when the object last found may be gone or renamed

  std::string name_;
  mutable Found* found_ = nullptr;
};

// The object named prefix + team for each team, e.g. "Dice_Blue": the four teams' names are made
// once; any other team's name is made when asked for.
class TeamObjects {
 public:
  explicit TeamObjects(std::string_view prefix);
  quad::Object Find(const std::string& team) const;  // FindActive(prefix + team)
  // The teams in the order Blue, Yellow, Green, Red.
  static constexpr int kTeams = 4;
  // 0 to 3 in that order; -1 for any other name. Asked on every turn and throw: the four names
  // differ in length, so one comparison answers.
  [[gnu::always_inline]] static int IndexOf(std::string_view team) {
    const char* p = team.data();
    switch (team.size()) {  // a comparison of a fixed length is a load or two
      case 4:
        return std::memcmp(p, "Blue", 4) == 0 ? 0 : -1;
      case 6:
        return std::memcmp(p, "Yellow", 6) == 0 ? 1 : -1;
      case 5:
        return std::memcmp(p, "Green", 5) == 0 ? 2 : -1;
      case 3:
        return std::memcmp(p, "Red", 3) == 0 ? 3 : -1;
      default:
        return -1;
    }
  }
  static std::string_view NameOf(int team) { return kNames[team]; }  // the team's name, for 0 to 3
  quad::Object At(int team) const { return names_[team].Find(); }

 private:
  static constexpr std::string_view kNames[kTeams] = {"Blue", "Yellow", "Green", "Red"};
  std::string prefix_;
  ActiveName names_[kTeams];
};

}  // namespace ludo
