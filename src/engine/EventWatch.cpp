// The event log's view of each frame, taken after the frame's work: panels that were shown or
// hidden since the last frame, and what can be clicked whenever that changes. A list that only
// moves (a tweened piece, a sliding pop-up) is written once it has come to rest.
#include <algorithm>

#include "engine/EngineImpl.h"

namespace quad::engine {

namespace {

bool SameMembers(const std::vector<Clickable>& a, const std::vector<Clickable>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Clickable& x, const Clickable& y) {
    return x.name == y.name && x.operation == y.operation;
  });
}

}  // namespace

void Engine::Impl::WatchPass() {
  if (!sceneStarted) return;  // the next frame shows the new scene started; it is told then

  // Panels: hidden ones first (a pop-up replacing another reads in the order it happened).
  std::vector<std::pair<std::uint64_t, std::string>> shown;
  for (const ObjectRecord* r : order)
    if (r && r->panel && Live(r)) shown.emplace_back(r->id, r->name);
  for (const auto& [id, name] : panelsShown)
    if (std::none_of(shown.begin(), shown.end(), [id = id](const auto& s) { return s.first == id; }))
      Event(event_line::Panel(name, false));
  for (const auto& [id, name] : shown)
    if (std::none_of(panelsShown.begin(), panelsShown.end(),
                     [id = id](const auto& s) { return s.first == id; }))
      Event(event_line::Panel(name, true));
  panelsShown = std::move(shown);

  // Clickables: at once when the set or the screen changes, after moving once at rest.
  std::vector<Clickable> now = ListClickables();
  const int w = ScreenW(), h = ScreenH();
  const bool resized = w != listedWidth || h != listedHeight;
  const bool changed = !SameMembers(now, clickablesListed) || resized;
  const bool settled = now == clickablesSeen && now != clickablesListed;
  if (resized) Event(event_line::Screen(w, h));
  if (changed || settled) {
    for (const std::string& line : event_line::Clickables(now)) Event(line);
    clickablesListed = now;
    listedWidth = w;
    listedHeight = h;
  }
  clickablesSeen = std::move(now);
}

}  // namespace quad::engine
