#include "match/SceneObjects.h"

#include <deque>

#include "match/Names.h"
#include "platform/Engine.h"

namespace ludo {

// A dozen names at most: a short list compared by length first beats hashing every name.
struct ActiveName::Found {
  std::string name;
  quad::Object object;
  std::uint64_t namesAt = ~std::uint64_t{0};  // quad::NameChanges() when it last bore the name
};

namespace {

// Entries never move (a deque grows at its end without moving them), so an ActiveName keeps a
// pointer to its own. Asked for many times a turn: a plain object, no guarded local.
std::deque<ActiveName::Found> memory;

ActiveName::Found& EntryFor(const std::string& name) {
  for (ActiveName::Found& f : memory)
    if (SameName(f.name, name)) return f;
  return memory.emplace_back(ActiveName::Found{name, quad::Find(name), quad::NameChanges()});
}

quad::Object Recall(ActiveName::Found& f) {
  const quad::Object& o = f.object;
  const std::uint64_t names = quad::NameChanges();
  if (!(o.Alive() && o.ActiveInHierarchy() && (f.namesAt == names || SameName(o.Name(), f.name))))
    f.object = quad::Find(f.name);
  f.namesAt = names;
  return f.object;
}

// Views, so that a comparison knows their lengths without counting them.
constexpr std::string_view kTeamNames[TeamObjects::kTeams] = {"Blue", "Yellow", "Green", "Red"};

}  // namespace

quad::Object FindActive(const std::string& name) {
  return Recall(EntryFor(name));
}

quad::Object ActiveName::Find() const {
  if (!found_) found_ = &EntryFor(name_);
  return Recall(*found_);
}

TeamObjects::TeamObjects(std::string_view prefix)
    : prefix_(prefix),
      names_{ActiveName(prefix_ + std::string(kTeamNames[0])),
             ActiveName(prefix_ + std::string(kTeamNames[1])),
             ActiveName(prefix_ + std::string(kTeamNames[2])),
             ActiveName(prefix_ + std::string(kTeamNames[3]))} {}

std::string_view TeamObjects::NameOf(int team) {
  return kTeamNames[team];
}

int TeamObjects::IndexOf(const std::string& team) {
  for (int i = 0; i < kTeams; ++i)
    if (SameName(team, kTeamNames[i])) return i;
  return -1;
}

quad::Object TeamObjects::Find(const std::string& team) const {
  const int i = IndexOf(team);
  return i >= 0 ? names_[i].Find() : FindActive(prefix_ + team);
}

}  // namespace ludo
