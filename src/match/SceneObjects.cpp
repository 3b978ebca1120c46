#include "match/SceneObjects.h"

#include <deque>

#include "match/Names.h"
#include "platform/Engine.h"

namespace ludo {

namespace {

// A dozen names at most: a short list compared by length first beats hashing every name.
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

}  // namespace

quad::Object FindActive(const std::string& name) {
  return Recall(EntryFor(name));
}

quad::Object ActiveName::Search() const {
  if (!found_) found_ = &EntryFor(name_);
  return Recall(*found_);
}

TeamObjects::TeamObjects(std::string_view prefix)
    : prefix_(prefix),
      names_{ActiveName(prefix_ + std::string(kNames[0])), ActiveName(prefix_ + std::string(kNames[1])),
             ActiveName(prefix_ + std::string(kNames[2])), ActiveName(prefix_ + std::string(kNames[3]))} {}

quad::Object TeamObjects::Find(const std::string& team) const {
  const int i = IndexOf(team);
  return i >= 0 ? names_[i].Find() : FindActive(prefix_ + team);
}

}  // namespace ludo
