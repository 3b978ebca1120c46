// Whether two names are the same, compared inline: the names that states, triggers, parameters
// and operations are found by are a few letters long, and a compare of two words (the first and
// the last bytes, overlapping) beats a call to the library's memory compare on every look-up.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace quad {

namespace detail {
template <class Word>
inline bool SameEnds(const char* a, const char* b, std::size_t n) {
  Word x, y, u, v;
  std::memcpy(&x, a, sizeof(Word));
  std::memcpy(&y, b, sizeof(Word));
  std::memcpy(&u, a + n - sizeof(Word), sizeof(Word));
  std::memcpy(&v, b + n - sizeof(Word), sizeof(Word));
  return ((x ^ y) | (u ^ v)) == 0;
}
}  // namespace detail

[[gnu::always_inline]] inline bool SameName(std::string_view a, std::string_view b) {
  const std::size_t n = a.size();
  if (n != b.size()) return false;
  if (n >= 8) {
    if (n > 16) return std::memcmp(a.data(), b.data(), n) == 0;
    return detail::SameEnds<std::uint64_t>(a.data(), b.data(), n);
  }
  if (n >= 4) return detail::SameEnds<std::uint32_t>(a.data(), b.data(), n);
  for (std::size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

}  // namespace quad
