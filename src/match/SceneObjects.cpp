#include "match/SceneObjects.h"

#include <deque>

#include "match/Names.h"
#include "platform/Engine.h"

namespace ludo {
namespace {

// A dozen names at most: a short list compared by length first beats hashing every name. Entries
// never move, so an ActiveName keeps its place.
struct Found {
  std::string name;
  quad::Object object;
  std::uint64_t namesAt = ~std::uint64_t{0};  // quad::NameChanges() when it last bore the name
};
std::deque<Found> memory;  // asked for many times a turn: a plain object, no guarded local

std::size_t PlaceOf(const std::string& name) {
  std::deque<Found>& found = memory;
  for (std::size_t i = 0; i < found.size(); ++i)
    if (SameName(found[i].name, name)) return i;
  found.push_back({name, quad::Find(name), quad::NameChanges()});
  return found.size() - 1;
}

quad::Object Recall(std::size_t place) {
  Found& f = memory[place];
  const quad::Object& o = f.object;
  const std::uint64_t names = quad::NameChanges();
  if (!(o.Alive() && o.ActiveInHierarchy() && (f.namesAt == names || SameName(o.Name(), f.name))))
    f.object = quad::Find(f.name);
  f.namesAt = names;
  return f.object;
}

constexpr const char* kTeamNames[TeamObjects::kTeams] = {"Blue", "Yellow", "Green", "Red"};

}  // namespace

quad::Object FindActive(const std::string& name) {
  return Recall(PlaceOf(name));
}

quad::Object ActiveName::Find() const {
  if (place_ == ~std::size_t{0}) place_ = PlaceOf(name_);
  return Recall(place_);
}

TeamObjects::TeamObjects(std::string_view prefix)
    : prefix_(prefix),
      names_{ActiveName(prefix_ + kTeamNames[0]), ActiveName(prefix_ + kTeamNames[1]),
             ActiveName(prefix_ + kTeamNames[2]), ActiveName(prefix_ + kTeamNames[3])} {}

quad::Object TeamObjects::Find(const std::string& team) const {
  for (int i = 0; i < kTeams; ++i)
    if (SameName(team, kTeamNames[i])) return names_[i].Find();
  return FindActive(prefix_ + team);
}

}  // namespace ludo
