// Name tests the rules make many times a throw. Names of teams, squares and scene objects are a
// few letters long: compared in place, a machine word at a time, without a library call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace ludo {

namespace names_detail {
template <typename Word>
inline Word Load(const char* at) {
  Word w;
  std::memcpy(&w, at, sizeof w);  // one unaligned load
  return w;
}
}  // namespace names_detail

// Always inline: called out of line, the call costs as much as the comparison.
[[gnu::always_inline]] inline bool SameName(std::string_view a, std::string_view b) {
  using names_detail::Load;
  const std::size_t n = a.size();
  if (n != b.size()) return false;
  const char* p = a.data();
  const char* q = b.data();
  if (n >= 8) {
    // Whole words; the last one may overlap the one before it.
    for (std::size_t i = 0; i + 8 < n; i += 8)
      if (Load<std::uint64_t>(p + i) != Load<std::uint64_t>(q + i)) return false;
    return Load<std::uint64_t>(p + n - 8) == Load<std::uint64_t>(q + n - 8);
  }
  if (n >= 4)
    return Load<std::uint32_t>(p) == Load<std::uint32_t>(q) &&
           Load<std::uint32_t>(p + n - 4) == Load<std::uint32_t>(q + n - 4);
  for (std::size_t i = 0; i < n; ++i)
    if (p[i] != q[i]) return false;
  return true;
}

}  // namespace ludo
