// The lines of the event log that makes the window scriptable: one line per scene load, panel
// shown or hidden, sound, address opened, preference written, and the list of what can be
// clicked, by name and window rectangle. Every line the log writes is formatted here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quad::engine {

inline constexpr std::string_view kEventPrefix = "event: ";

// An enabled click area that takes clicks, with its rectangle in whole window pixels (top-left
// origin, y down).
struct Clickable {
  std::string name;
  std::string operation;  // the button's onClick, or "OnPointerClick" for a plain click area
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  friend bool operator==(const Clickable&, const Clickable&) = default;
};

namespace event_line {
std::string Scene(std::string_view name);
std::string Panel(std::string_view name, bool shown);
std::string Sound(std::string_view clip, std::string_view object);
std::string Open(std::string_view address);
std::string Pref(std::string_view key, std::string_view value);
std::string Screen(int width, int height);
// "clickables", then one "click <name> <operation> <x> <y> <w> <h>" line each.
std::vector<std::string> Clickables(const std::vector<Clickable>& list);
}  // namespace event_line

}  // namespace quad::engine
