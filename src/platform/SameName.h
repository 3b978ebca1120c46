// Whether two names are the same, compared in place: the names that states, triggers, operations,
// squares and scene objects are found by are a few letters long, and comparing them a machine word
// at a time beats a call to the library's memory compare on every look-up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace quad {

namespace detail {
template <class Word>
inline Word LoadWord(const char* at) {
  Word w;
  std::memcpy(&w, at, sizeof w);  // one unaligned load
  return w;
}
}  // namespace detail

// Always inline: called out of line, the call costs as much as the comparison.
[[gnu::always_inline]] inline bool SameName(std::string_view a, std::string_view b) {
  using detail::LoadWord;
  const std::size_t n = a.size();
  if (n != b.size()) return false;
  const char* p = a.data();
  const char* q = b.data();
  if (n >= 8) {
    // Whole words; the last one may overlap the one before it.
    for (std::size_t i = 0; i + 8 < n; i += 8)
      if (LoadWord<std::uint64_t>(p + i) != LoadWord<std::uint64_t>(q + i)) return false;
    return LoadWord<std::uint64_t>(p + n - 8) == LoadWord<std::uint64_t>(q + n - 8);
  }
  if (n >= 4)
    return LoadWord<std::uint32_t>(p) == LoadWord<std::uint32_t>(q) &&
           LoadWord<std::uint32_t>(p + n - 4) == LoadWord<std::uint32_t>(q + n - 4);
  for (std::size_t i = 0; i < n; ++i)
    if (p[i] != q[i]) return false;
  return true;
}

}  // namespace quad
