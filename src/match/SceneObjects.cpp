#include "match/SceneObjects.h"

#include <unordered_map>

#include "platform/Engine.h"

namespace ludo {

quad::Object FindActive(const std::string& name) {
  static std::unordered_map<std::string, quad::Object> found;
  auto it = found.find(name);
  if (it != found.end() && it->second.Alive() && it->second.ActiveInHierarchy() && it->second.Name() == name)
    return it->second;
  const quad::Object object = quad::Find(name);
  found[name] = object;
  return object;
}

}  // namespace ludo
