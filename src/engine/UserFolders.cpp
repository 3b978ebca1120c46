/*
 * Picks the folder for the player's files from the environment. UserFolder tries the XDG variable
 * first and HOME second, passing both through SafeAbsolutePath, and an empty string is the sign
 * that neither will do.
 */
#include "engine/UserFolders.h"

#include <cstdlib>
#include <string_view>

namespace quad::engine {

std::string SafeAbsolutePath(const char* value) {
  if (!value || value[0] != '/') return {};
  std::string path = value;
  for (unsigned char c : path)
    if (c < 0x20 || c == 0x7F) return {};
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  std::size_t start = 0;
  // Whole parts are compared, so "/a/../b" is refused while "/a..b" passes.
  while (start < path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    std::string_view part(path.data() + start, end - start);
    if (part == "." || part == "..") return {};
    start = end + 1;
  }
  if (path.find_first_not_of('/') == std::string::npos) return {};  // "/" or "//"
  return path;
}

std::string UserFolder(const char* xdgVariable, const char* homeFallback) {
  std::string base = SafeAbsolutePath(std::getenv(xdgVariable));
  if (!base.empty()) return base + "/quadrillo";
  base = SafeAbsolutePath(std::getenv("HOME"));
  if (!base.empty()) return base + "/" + homeFallback + "/quadrillo";
  return {};
}

}  // namespace quad::engine
