/*
 * Builds the text of event lines from names, addresses and numbers. The functions return strings
 * and write nothing, so the caller decides when a line goes out. Text passes through Word on its
 * way in, which keeps a field from breaking the line apart.
 */
#include "engine/EventLog.h"

namespace quad::engine::event_line {

namespace {

// A value that would break the one-line format (a name or an address from outside) keeps to
// its line; an empty one stays visible as a word.
std::string Word(std::string_view value, bool spacesAllowed) {
  if (value.empty()) return "-";
  std::string out(value);
  for (char& ch : out)
    if (ch == '\n' || ch == '\r' || (!spacesAllowed && (ch == ' ' || ch == '\t'))) ch = '_';
  return out;
}

}  // namespace

std::string Scene(std::string_view name) {
  return "scene " + Word(name, false);
}

std::string Panel(std::string_view name, bool shown) {
  return (shown ? "shown " : "hidden ") + Word(name, false);
}

std::string Sound(std::string_view clip, std::string_view object) {
  return "sound " + Word(clip, false) + " on " + Word(object, false);
}

std::string Open(std::string_view address) {
  return "open " + Word(address, false);
}

std::string Pref(std::string_view key, std::string_view value) {
  // The value stands last on its line, so it may keep its spaces. An empty value gives "pref key="
  // with nothing after it, while an empty key still becomes "-".
  return "pref " + Word(key, false) + "=" + (value.empty() ? std::string() : Word(value, true));
}

std::string Screen(int width, int height) {
  return "screen " + std::to_string(width) + "x" + std::to_string(height);
}

std::vector<std::string> Clickables(const std::vector<Clickable>& list) {
  std::vector<std::string> lines;
  // One more than the list, for the heading, which is returned even when nothing can be clicked.
  lines.reserve(list.size() + 1);
  lines.emplace_back("clickables");
  for (const Clickable& c : list)
    lines.push_back("click " + Word(c.name, false) + " " + Word(c.operation, false) + " " +
                    std::to_string(c.x) + " " + std::to_string(c.y) + " " + std::to_string(c.w) + " " +
                    std::to_string(c.h));
  return lines;
}

}  // namespace quad::engine::event_line
