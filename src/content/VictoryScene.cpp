// The victory screen "VictoryScreen": a podium in the world with one figure per team, bunting for
// two, three or four seats, who won at the top, the star rating pop-up, replay and home.
#include <array>
#include <string>
#include <tuple>
#include <vector>

#include "content/Art.h"
#include "content/Board.h"
#include "content/Music.h"
#include "content/Overlay.h"
#include "content/Scenes.h"
#include "content/Ui.h"
#include "content/VictoryArt.h"
#include "content/VictoryText.h"
#include "platform/ObjectPlans.h"
#include "screens/CameraSizeHandler.h"
#include "screens/OrientationLayout.h"
#include "screens/VictoryController.h"
#include "sound/VictorySoundController.h"

namespace ludo::content {
namespace {

namespace text = victory_text;

constexpr quad::Vec2 kBackdropSize{9, 16};  // a portrait phone's shape
constexpr float kFigureSize = 2.2f;         // a figure at full size, world units
constexpr float kFootOffset = 37 / 96.f;    // the piece picture's foot lies this far below its centre
constexpr float kGroundY = -4.0f;           // the floor the podium stands on
constexpr float kStepWidth = 2.8f;
constexpr int kStepOrder = 5;
constexpr int kFigureOrder = 20;
constexpr int kBuntingOrder = 10;
constexpr const char* kBlankStar = "star_blank";  // a star of the rating not chosen

// A podium place: its name (and its step's image), where it stands, its height, and the size
// of its figure.
struct PodiumPlace {
  const char* name;
  float x;
  float height;
  float figureScale;  // the first finisher is full size, the later ones half
};
constexpr PodiumPlace kPlaces[] = {
    {"gold", 0.0f, 3.0f, 1.0f},
    {"silver", -2.9f, 2.0f, 0.5f},
    {"bronze", 2.9f, 1.375f, 0.5f},
};

// The scene's pictures are the same in every match: planned once, made from the plan on every
// load (a match ends with one).
using Plans = std::vector<quad::ObjectPlan>;

// A picture at `at` in the world, or below `parent` (a place in the plans) when it has one;
// returns its place.
int AddSprite(Plans& plans, std::string name, std::string image, quad::Vec2 at, quad::Vec2 size, int order,
              int parent = -1) {
  plans.push_back(quad::SpritePlan(std::move(name), std::move(image), at, size, order));
  plans.back().parent = parent;
  plans.back().local = parent >= 0;
  return int(plans.size()) - 1;
}

// The backdrop, and in its middle the portrait the camera fits, an undrawn box.
void PlanBackdrop(Plans& plans) {
  const int backdrop = AddSprite(plans, "Backdrop", "victory_backdrop", {0, 0},
                                 {kVictoryBackdropPixels[0] / kVictoryBackdropPixelsPerUnit,
                                  kVictoryBackdropPixels[1] / kVictoryBackdropPixelsPerUnit},
                                 0);
  AddSprite(plans, "Backdrop_fit", "", {0, 0}, kBackdropSize, 0, backdrop);
  plans.back().sprite->enabled = false;
}

// Each place's object stands where a figure's foot meets the step, so a figure moved to it (at
// the size it gets there) stands on the step; the step itself is the place's child.
void PlanPodium(Plans& plans) {
  for (const PodiumPlace& place : kPlaces) {
    const float top = kGroundY + place.height;
    const float spotY = top + kFootOffset * kFigureSize * place.figureScale;
    plans.push_back({.name = place.name, .position = {place.x, spotY, 0}});
    AddSprite(plans, std::string(place.name) + "_step", std::string("podium_") + place.name,
              {0, kGroundY + place.height * 0.5f - spotY}, {kStepWidth, place.height}, kStepOrder,
              int(plans.size()) - 1);
  }
}

// One figure per team, tagged "Player" and named by its team; the screen moves the finishers
// onto the podium and hides the rest.
void PlanFigures(Plans& plans) {
  constexpr const char* kFigureTeams[] = {"Blue", "Yellow", "Green", "Red"};
  float x = -3.3f;
  for (const char* team : kFigureTeams) {
    AddSprite(plans, team, std::string("piece_") + team, {x, kGroundY - 2.0f}, {kFigureSize, kFigureSize},
              kFigureOrder);
    plans.back().tag = "Player";
    x += 2.2f;
  }
}

// Bunting across the top of the podium in the colours of a match of that many seats; only the
// one that fits the match stays.
void PlanDecorations(Plans& plans) {
  const std::array<std::vector<const char*>, 3> colours = {{
      {"Blue", "Green"},
      {"Blue", "Red", "Green"},
      {"Blue", "Red", "Green", "Yellow"},
  }};
  constexpr int kPennants = 8;
  for (int seats = 2; seats <= 4; ++seats) {
    plans.push_back(
        {.name = "Colors_panel_" + std::to_string(seats), .position = {0, 2.9f, 0}, .tag = "Colors_panel"});
    const int bunting = int(plans.size()) - 1;
    AddSprite(plans, "Colors_panel_string_" + std::to_string(seats), "pixel", {0, 0.45f}, {8.6f, 0.05f},
              kBuntingOrder, bunting);
    const auto& teams = colours[seats - 2];
    for (int i = 0; i < kPennants; ++i) {
      const std::string team = teams[i % teams.size()];
      AddSprite(plans, "Colors_panel_flag_" + team, "pennant_" + team, {-3.85f + 1.1f * float(i), 0},
                {0.8f, 1.0f}, kBuntingOrder, bunting);
    }
  }
}

// In the order the scene has them: the backdrop with its box first.
quad::ObjectPlans ScenePictures() {
  Plans plans;
  PlanBackdrop(plans);
  PlanDecorations(plans);
  PlanPodium(plans);
  PlanFigures(plans);
  return quad::ObjectPlans(std::move(plans));
}
constexpr std::size_t kFitBox = 1;  // the box's place in the plans

// The screen's texts and buttons, in the order the scene has them, all planned once: who won,
// the result lines, replay and home, and the rating pop-up with the question, five stars passing
// 1 to 5, submit and a way to say no. Every button is aimed at the screen once made.
enum Control { kWinnerBadge, kTitle, kResultLine, kFinishOrder, kReplay, kHome, kRatePopUp };

ui::Plans PlanControls() {
  ui::Plans plans;
  ui::AddPicturePlan(plans, "WinnerBadge", "", {.at = {0, -1.5f}, .anchor = ui::kTop}, -1, {1.4f, 1.4f});
  ui::AddTextPlan(plans, "Title", "", {.at = {0, -2.9f}, .anchor = ui::kTop}, -1, 0.8f, ui::kLightText, true);
  ui::AddTextPlan(plans, "ResultLine", "", {.at = {0, -3.7f}, .anchor = ui::kTop}, -1, 0.42f);
  ui::AddTextPlan(plans, "FinishingOrder", "", {.at = {0, -4.4f}, .anchor = ui::kTop}, -1, 0.38f);
  // Replay and home, each named as the operation it calls.
  for (auto [name, words, y] :
       {std::tuple{"ReplayGame", text::kPlayAgain, 3.3f}, {"ReturnHome", text::kChooseGame, 1.7f}})
    ui::AddButtonPlan(
        plans, {.name = name, .text = words, .place = {.at = {0, y}, .anchor = ui::kBottom}, .handler = name},
        -1);
  const int popUp =
      ui::AddPanelPlans(plans, "RateUsPopUp", text::kRateQuestion, {.at = {0, 0.4f}, .anchor = ui::kCentre},
                        -1, {8.8f, 5.6f}, ui::kPopUpOrder);
  ui::AddTextPlan(plans, "RateUsHint", text::kRateHint, {.at = {0, 1.35f}}, popUp, 0.4f, ui::kDarkText, false,
                  ui::kPopUpOrder + 1);
  for (int number = 1; number <= 5; ++number) {
    ui::AddButtonPlan(plans,
                      {.name = "Star_" + std::to_string(number),
                       .place = {.at = {1.5f * float(number - 3), 0.1f}},
                       .size = {1.35f, 1.35f},
                       .handler = "OnStarClick",
                       .argument = number,
                       .image = kBlankStar,
                       .order = ui::kPopUpOrder + 2},
                      popUp);
    plans.back().tag = "Star";
  }
  for (auto [name, words, x, argument] :
       {std::tuple{"NotNow", text::kRateDismiss, -2.1f, 0}, {"RateUs", text::kRateSubmit, 2.1f, 1}})
    ui::AddButtonPlan(plans,
                      {.name = name,
                       .text = words,
                       .place = {.at = {x, -1.8f}},
                       .size = {3.6f, 1.1f},
                       .handler = "RateUOrNot",
                       .argument = argument,
                       .order = ui::kPopUpOrder + 2},
                      popUp);
  return plans;
}

VictoryWords Words() {
  VictoryWords words;
  words.noWinner = text::kNoWinner;
  words.personWins = text::kPersonWins;
  words.computerWins = text::kComputerWins;
  words.personLine = text::kPersonLine;
  words.computerLine = text::kComputerLine;
  words.places.assign(std::begin(text::kPlaces), std::end(text::kPlaces));
  words.orderGap = text::kOrderGap;
  return words;
}

}  // namespace

void BuildVictoryScreenScene() {
  RegisterMatchArt();
  RegisterVictoryArt();

  static const quad::ObjectPlans pictures = ScenePictures();
  const std::vector<quad::Object> made = quad::CreateObjects(pictures);
  quad::Object camera = quad::CreateObject("CameraFit");
  camera.AddComponent<CameraSizeHandler>().Container = made[kFitBox];
  BuildMusicObject();
  BuildTransitionOverlay();
  quad::Object fanfare = quad::CreateObject("VictorySound");
  fanfare.AddAudioSource({});
  fanfare.AddComponent<VictorySoundController>();

  quad::Object screen = quad::CreateObject("VictoryScreen");
  VictoryController& controller = screen.AddComponent<VictoryController>();
  controller.blankStar = kBlankStar;
  controller.filledStar = "star_filled";
  controller.words = Words();
  for (const char* team : kTeams)
    controller.teamLooks[team] = {TeamColor(team), std::string("piece_") + team};

  // Portrait: who won at the top, the buttons at the bottom. Landscape: the winner above the
  // podium, the result lines under it and the buttons on either side of it.
  OrientationLayout& layout = quad::CreateObject("VictoryLayout").AddComponent<OrientationLayout>();
  auto top = [](float y) { return ScreenPlacement{.anchor = ui::kTop, .at = {0, y}}; };
  auto bottom = [](float y) { return ScreenPlacement{.anchor = ui::kBottom, .at = {0, y}}; };
  static const quad::ObjectPlans controls(PlanControls());
  const std::vector<quad::Object> shown = quad::CreateObjects(controls);
  for (const quad::Object& o : shown)
    if (o.HasButton()) o.GetButton().target = screen.Id();
  controller.winnerBadge = shown[kWinnerBadge];
  layout.Add(controller.winnerBadge, top(-1.5f), top(-0.85f));
  controller.title = shown[kTitle];
  layout.Add(controller.title, top(-2.9f), top(-2.15f));
  controller.resultLine = shown[kResultLine];
  layout.Add(controller.resultLine, top(-3.7f), bottom(1.85f));
  controller.finishOrder = shown[kFinishOrder];
  layout.Add(controller.finishOrder, top(-4.4f), bottom(1.15f));
  layout.Add(shown[kReplay], bottom(3.3f), FromCentre({-6.4f, -0.9f}));
  layout.Add(shown[kHome], bottom(1.7f), FromCentre({6.4f, -0.9f}));
  controller.rateUsPopUp = shown[kRatePopUp];
  // In landscape the pop-up shrinks a little and sits lower, clear of the winner's name.
  layout.Add(controller.rateUsPopUp, FromCentre({0, 0.4f}), FromCentre({0, -0.35f}, 0.85f));
}

}  // namespace ludo::content
