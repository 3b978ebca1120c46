#include "match/SceneObjects.h"

#include <vector>

#include "platform/Engine.h"

namespace ludo {

quad::Object FindActive(const std::string& name) {
  // A dozen names at most: a short list compared by length first beats hashing every name.
  struct Found {
    std::string name;
    quad::Object object;
  };
  static std::vector<Found> found;
  for (Found& f : found) {
    if (f.name != name) continue;
    const quad::Object& o = f.object;
    if (!(o.Alive() && o.ActiveInHierarchy() && o.Name() == name)) f.object = quad::Find(name);
    return f.object;
  }
  found.push_back({name, quad::Find(name)});
  return found.back().object;
}

}  // namespace ludo
