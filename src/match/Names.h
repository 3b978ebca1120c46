// Name tests the rules make many times a throw. Names of teams, squares and scene objects are a
// few letters long: compared in place, without a library call.
#pragma once

#include <cstddef>
#include <string_view>

namespace ludo {

inline bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

}  // namespace ludo
