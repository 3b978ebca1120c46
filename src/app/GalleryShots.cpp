/*
 * Builds the gallery's list of shots as plain data; nothing is played here. Small helpers each
 * make one step, IntoMatch strings them into the common way from the home screen into a match, and
 * With adds what a particular shot needs after that. Each script starts from the app's first
 * scene, because the runner gives each shot a new engine. The order of the list is therefore only
 * the order on the index page.
 */
#include "app/GalleryShots.h"

namespace ludo::app {

namespace {

using Kind = GalleryStep::Kind;

GalleryStep Start(std::string scene) {
  return {Kind::Start, std::move(scene)};
}
GalleryStep Click(std::string name) {
  return {Kind::Click, std::move(name)};
}
GalleryStep Call(std::string object, std::string operation) {
  return {Kind::Call, std::move(object), std::move(operation)};
}
GalleryStep Back() {
  return {Kind::Back};
}
GalleryStep Wait(double seconds) {
  // The two empty strings fill a and b, so that the number lands in the seconds field, which comes
  // last.
  return {Kind::Wait, {}, {}, seconds};
}
GalleryStep PlayUntil(std::string moment) {
  return {Kind::PlayUntil, std::move(moment)};
}
GalleryStep Offline() {
  return {Kind::Offline};
}

// The seven match set-ups: the selection screen's button for each.
struct SetUp {
  // The start of the picture's file name, to which the runner adds the size, so it must differ
  // from every other shot's or one picture overwrites the other.
  const char* file;
  const char* caption;
  const char* button;
};
constexpr SetUp kSetUps[] = {
    {"match-classic-computer", "Classic game against three computers", "TwoPlayerAIGame"},
    {"match-classic-people", "Classic game, four people", "TwoPlayerPvPGame"},
    {"match-quick-computer", "Quick game against the computer", "QuickAI2pGame"},
    {"match-quick-3-computers", "Quick game against three computers", "QuickAIGame"},
    {"match-quick-2", "Quick game, two people", "Quick2PGame"},
    {"match-quick-3", "Quick game, three people", "Quick3PGame"},
    {"match-quick-4", "Quick game, four people", "Quick4PGame"},
};

// From the home screen into a match of this set-up, its overlay opened.
std::vector<GalleryStep> IntoMatch(const char* button) {
  // The waits give each screen time to settle before the next click. Clicks go through the hit
  // test, and one that finds no target fails the whole shot, so shortening a wait can break all
  // the match shots.
  return {Start("HomeScreen"), Wait(0.6), Click("playBtn"), Wait(0.6), Click(button), Wait(1.5)};
}

// Takes the steps by value and extends its own copy, so quick4 can serve as the start of many
// shots without growing.
std::vector<GalleryStep> With(std::vector<GalleryStep> steps, std::initializer_list<GalleryStep> more) {
  steps.insert(steps.end(), more);
  return steps;
}

}  // namespace

std::vector<GalleryShot> GalleryShots() {
  std::vector<GalleryShot> shots = {
      {"home", "Home screen", {Start("HomeScreen"), Wait(0.8)}},
      {"home-settings",
       "Home screen: settings, sound and music on",
       {Start("HomeScreen"), Wait(0.6), Click("settingClicked"), Wait(0.3)}},
      {"home-settings-off",
       "Home screen: settings, sound and music off",
       {Start("HomeScreen"), Wait(0.6), Click("settingClicked"), Click("SfxClicked"), Click("MusicClicked"),
        Wait(0.3)}},
      {"home-exit",
       "Home screen: the back key asks before leaving",
       {Start("HomeScreen"), Wait(0.6), Back(), Wait(0.3)}},
      {"selection", "Choosing a game", {Start("HomeScreen"), Wait(0.6), Click("playBtn"), Wait(0.8)}},
      {"overlay-closing",
       "The overlay half closed on the way into a match",
       {Start("HomeScreen"), Wait(0.6), Click("playBtn"), Wait(0.6), Click("Quick4PGame"), Wait(0.18)}},
  };
  for (const SetUp& s : kSetUps) shots.push_back({s.file, s.caption, IntoMatch(s.button)});
  // With four people, the automatic player does the clicking for every seat, so a choice among
  // pieces can come up on any turn.
  const std::vector<GalleryStep> quick4 = IntoMatch("Quick4PGame");
  shots.push_back(
      {"match-choice", "A person chooses which piece to move", With(quick4, {PlayUntil("choice")})});
  shots.push_back({"match-shared-square", "Pieces sharing a square", With(quick4, {PlayUntil("shared")})});
  shots.push_back(
      {"match-capture", "A captured piece walks back to its yard", With(quick4, {PlayUntil("capture")})});
  shots.push_back(
      {"match-settings", "In the match: settings", With(quick4, {Click("settingBtn"), Wait(0.3)})});
  shots.push_back(
      {"match-exit", "In the match: leave this match?", With(quick4, {Click("back"), Wait(0.3)})});
  // Opened by a direct call and not a click, as the step kind allows for controls that a player
  // cannot reach.
  shots.push_back({"match-reward", "In the match: the reward offer",
                   With(quick4, {Call("GameVariables", "RewardAdBtnClicked"), Wait(0.3)})});
  shots.push_back(
      {"match-reward-no-video", "The reward offer: no video available",
       With(quick4, {Call("GameVariables", "RewardAdBtnClicked"), Click("WatchBtn"), Wait(0.3)})});
  // The network goes only after the offer is open, so the panel meets the loss when its button is
  // clicked. Without the Offline step this is the same script as the one before.
  shots.push_back(
      {"match-reward-no-internet", "The reward offer: no internet connection",
       With(quick4, {Call("GameVariables", "RewardAdBtnClicked"), Offline(), Click("WatchBtn"), Wait(0.3)})});
  shots.push_back({"victory-2", "Victory after a two-seat game, rating asked",
                   With(IntoMatch("QuickAI2pGame"), {PlayUntil("victory")})});
  shots.push_back({"victory-3", "Victory after a three-seat game",
                   With(IntoMatch("Quick3PGame"), {PlayUntil("victory")})});
  shots.push_back({"victory-4", "Victory after a four-seat game", With(quick4, {PlayUntil("victory")})});
  // PlayUntil already adds a second after the victory scene appears, which gives the star time to
  // be there for the click.
  shots.push_back({"victory-4-stars", "Victory: four stars chosen",
                   With(quick4, {PlayUntil("victory"), Click("Star_4"), Wait(0.2)})});
  return shots;
}

}  // namespace ludo::app
