#include "content/GamePlayScene.h"

#include <memory>
#include <string>

#include "content/Art.h"
#include "content/Board.h"
#include "content/DiceFace.h"
#include "content/MenuParts.h"
#include "content/Music.h"
#include "content/Overlay.h"
#include "content/Ui.h"
#include "match/GameVariables.h"
#include "pieces/PlayerScript.h"
#include "pieces/StackCount.h"
#include "platform/Engine.h"
#include "platform/ObjectPlans.h"
#include "screens/BackController.h"
#include "screens/CameraSizeHandler.h"
#include "screens/SeatLayout.h"
#include "turn/AddDelay.h"
#include "turn/DiceController.h"

namespace ludo::content {
namespace {

// Texts the player reads in the match's panels.
constexpr const char* kExitText = "Leave this match?";
constexpr const char* kYesText = "Yes";
constexpr const char* kNoText = "No";
constexpr const char* kPuzzleText = "Try our puzzle game";
constexpr const char* kRewardText = "Watch a video for a six?";
constexpr const char* kWatchText = "Watch";
constexpr const char* kNoInternetText = "No internet connection";
constexpr const char* kNoVideoText = "No video right now";
constexpr const char* kNoInternetLine = "Check your connection and try again.";
constexpr const char* kNoVideoLine = "Try again in a little while.";
constexpr const char* kCloseText = "Close";
constexpr const char* kMainMenuText = "Main menu";
constexpr const char* kSettingsText = "Settings";
constexpr const char* kSoundText = "Sound";
constexpr const char* kMusicText = "Music";
constexpr const char* kRewardButtonText = "Free six";
constexpr const char* kBackText = "Back";
constexpr const char* kSettingButtonText = "Settings";
constexpr const char* kNoMoveText = "No move";

// World layers, low to high: board, squares, marks, seat panels, seat texts, dice, pieces (10,
// 90 when offered, 100 while walking), indicators, counts of stacked pieces.
constexpr int kBoardOrder = -10;
constexpr int kSquareOrder = -5;
constexpr int kMarkOrder = -4;
constexpr int kTurnPanelOrder = -3;
constexpr int kColorPanelOrder = -2;
constexpr int kSeatMarkOrder = -1;
constexpr int kSeatTextOrder = 0;
constexpr int kDiceSpotOrder = 1;
constexpr int kDiceOrder = 2;
constexpr int kIndicatorOrder = 95;
constexpr int kCountOrder = 120;

// The strip of buttons along the top edge of the screen, in screen units: the seats keep clear.
constexpr float kTopButtonHeight = 0.9f;
constexpr float kTopMargin = 0.15f;

quad::Object SpriteObject(const std::string& name, const std::string& image, quad::Vec2 at, quad::Vec2 size,
                          int order, quad::Object parent = {}) {
  quad::Object o = quad::CreateObject(name, parent);
  o.SetPosition(at);
  o.AddSprite({.image = image, .size = size, .order = order});
  return o;
}

quad::TextLabel Label(std::string text, float height, int order) {
  quad::TextLabel label;
  label.text = std::move(text);
  label.height = height;
  label.order = order;
  return label;
}

// The controllers are made once and shared: an animator only reads its controller.
std::shared_ptr<const quad::AnimatorController> DiceAnimator() {
  static const auto controller = [] {
    auto c = std::make_shared<quad::AnimatorController>();
    quad::AnimationClip toss;
    toss.name = "dice";
    toss.length = kDiceThrowSeconds;
    for (int f = 1; f <= 6; ++f) toss.frames.push_back("dice_roll_" + std::to_string(f));
    toss.events.push_back({kDiceThrowSeconds, "SetDice"});
    quad::AnimationClip rest;
    rest.name = "dice_idle";
    rest.length = 1;
    c->states = {toss, rest};
    c->initialState = "dice_idle";
    c->integers["DiceValue"] = 0;
    return std::shared_ptr<const quad::AnimatorController>(std::move(c));
  }();
  return controller;
}

std::shared_ptr<const quad::AnimatorController> TurnPanelAnimator() {
  static const auto controller = [] {
    auto c = std::make_shared<quad::AnimatorController>();
    quad::AnimationClip turn;
    turn.name = "turn";
    turn.length = 1.2;
    turn.loop = true;
    turn.tracks.push_back({quad::AnimationTrack::Property::Alpha, {{0, 1.f}, {0.6, 0.65f}, {1.2, 1.f}}});
    quad::AnimationClip idle;
    idle.name = "idle";
    idle.length = 0.1;
    idle.tracks.push_back({quad::AnimationTrack::Property::Alpha, {{0, 1.f}}});
    c->states = {turn, idle};
    c->initialState = "idle";
    c->triggers["Turn"] = "turn";
    c->triggers["Idle"] = "idle";
    return std::shared_ptr<const quad::AnimatorController>(std::move(c));
  }();
  return controller;
}

// A looping clip of one track.
std::shared_ptr<const quad::AnimatorController> Looping(quad::AnimationTrack::Property property,
                                                        double length,
                                                        std::vector<std::pair<double, float>> keys) {
  auto c = std::make_shared<quad::AnimatorController>();
  quad::AnimationClip clip;
  clip.name = "loop";
  clip.length = length;
  clip.loop = true;
  clip.tracks.push_back({property, std::move(keys)});
  c->states = {clip};
  c->initialState = "loop";
  return c;
}

// The choice ring breathes in size and strength; the marker above it bobs, so the offered
// pieces catch the eye on every team's colour.
std::shared_ptr<const quad::AnimatorController> IndicatorAnimator() {
  static const auto controller = [] {
    auto c = std::make_shared<quad::AnimatorController>();
    quad::AnimationClip pulse;
    pulse.name = "pulse";
    pulse.length = 0.8;
    pulse.loop = true;
    pulse.tracks.push_back({quad::AnimationTrack::Property::Alpha, {{0, 1.f}, {0.4, 0.7f}, {0.8, 1.f}}});
    pulse.tracks.push_back(
        {quad::AnimationTrack::Property::ScaleFactor, {{0, 1.f}, {0.4, 1.18f}, {0.8, 1.f}}});
    c->states = {pulse};
    c->initialState = "pulse";
    return c;
  }();
  return controller;
}

std::shared_ptr<const quad::AnimatorController> MarkerAnimator() {
  static const auto controller =
      Looping(quad::AnimationTrack::Property::OffsetY, 0.6, {{0, 0.f}, {0.3, 0.16f}, {0.6, 0.f}});
  return controller;
}

// The "No move" hint fades in when it is shown; the turn passing hides it.
std::shared_ptr<const quad::AnimatorController> HintAnimator() {
  static const auto controller = [] {
    auto c = std::make_shared<quad::AnimatorController>();
    quad::AnimationClip show;
    show.name = "show";
    show.length = 0.15;
    show.tracks.push_back({quad::AnimationTrack::Property::Alpha, {{0, 0.f}, {0.15, 1.f}}});
    c->states = {show};
    c->initialState = "show";
    return std::shared_ptr<const quad::AnimatorController>(std::move(c));
  }();
  return controller;
}

std::string SquareImage(const SquareSpec& square) {
  if (square.name.find("57") != std::string::npos) return "home_" + square.colorTeam;
  return square.colorTeam.empty() ? "square" : "square_" + square.colorTeam;
}

// Every square, with its safe mark and the badge that counts three or more pieces on it: the
// same objects in every match, planned once.
quad::ObjectPlans MakeSquarePlans() {
  const float cell = CellSize();
  std::vector<quad::ObjectPlan> plans;
  for (const SquareSpec& square : BoardSquares()) {
    const int at = int(plans.size());
    const quad::Vec3 position{square.position.x, square.position.y, 0};
    plans.push_back(
        {.name = square.name,
         .position = position,
         .tag = "Blocks",
         .sprite = quad::Sprite{.image = SquareImage(square), .size = {cell, cell}, .order = kSquareOrder}});
    if (square.safe)
      plans.push_back({.name = "SafeMark",
                       .parent = at,
                       .position = position,
                       .sprite = quad::Sprite{
                           .image = "safe_star", .size = {cell * 0.8f, cell * 0.8f}, .order = kMarkOrder}});
    // The number of pieces when three or more share the square, on a badge at its top-right corner.
    quad::ObjectPlan count{
        .name = StackCount::kLabelName,
        .parent = at,
        .position = {square.position.x + cell * 0.36f, square.position.y + cell * 0.36f, 0},
        .sprite = quad::Sprite{
            .image = "count_badge", .size = {0.34f, 0.34f}, .order = kCountOrder, .enabled = false}};
    count.text = quad::TextLabel{.text = "",
                                 .height = 0.24f,
                                 .color = {0.13f, 0.14f, 0.17f, 1},
                                 .order = kCountOrder + 1,
                                 .enabled = false,
                                 .bold = true};
    plans.push_back(std::move(count));
  }
  return quad::ObjectPlans(std::move(plans));
}

void BuildSquares() {
  static const quad::ObjectPlans plans = MakeSquarePlans();
  quad::CreateObjects(plans);
}

// Four pieces of each team in its yard, tagged "Player": planned once, made in every match.
quad::ObjectPlans MakePiecePlans() {
  std::vector<quad::ObjectPlan> plans;
  for (const char* team : kPieceCreationOrder) {
    const std::vector<quad::Vec2> spots = YardSpots(team);
    for (std::size_t i = 0; i < spots.size(); ++i) {
      plans.push_back(quad::SpritePlan(std::string(team) + "_Piece_" + std::to_string(i + 1),
                                       std::string("piece_") + team, spots[i], {kPieceSize, kPieceSize},
                                       kPieceSortingOrder));
      plans.back().tag = "Player";
    }
  }
  return quad::ObjectPlans(std::move(plans));
}

void BuildPieces() {
  static const quad::ObjectPlans plans = MakePiecePlans();
  for (quad::Object piece : quad::CreateObjects(plans)) {
    piece.AddClickArea();
    piece.AddComponent<PlayerScript>();
  }
}

// Each seat's faded die spot, the die's place at rest, and last the die itself.
quad::ObjectPlans MakeDicePlans() {
  std::vector<quad::ObjectPlan> plans;
  for (const char* team : kTeams) {
    plans.push_back(quad::SpritePlan(std::string("Dice_") + team, DiceFace::kRestingImage, BoardCenter(),
                                     {1, 1}, kDiceSpotOrder));
    plans.back().sprite->tint.a = 0.45f;  // the faded die of a seat not on turn
  }
  plans.push_back({.name = "Dice_idle", .position = {BoardCenter().x, BoardCenter().y, 0}});
  plans.push_back(quad::SpritePlan("Dice", DiceFace::kRestingImage, BoardCenter(), {1, 1}, kDiceOrder));
  return quad::ObjectPlans(std::move(plans));
}

// The seats place the spots and the die when the scene starts (SeatLayout).
quad::Object BuildDice() {
  static const quad::ObjectPlans plans = MakeDicePlans();
  quad::Object dice = quad::CreateObjects(plans).back();
  dice.AddClickArea();
  dice.AddAnimator(DiceAnimator());
  dice.AddComponent<DiceController>();
  dice.AddComponent<DiceFace>();
  return dice;
}

// A seat's objects, in the order its plans come in.
enum SeatObject { kIndicator, kMark, kTurnPanel, kColourPanel, kNameLabel, kHint, kSeatObjects };

// Every seat's indicator with its mark, turn and colour panels, name label and "No move" hint.
quad::ObjectPlans MakeSeatPlans() {
  std::vector<quad::ObjectPlan> plans;
  for (const char* team : kPieceCreationOrder) {
    const int indicator = int(plans.size());
    plans.push_back({.name = std::string(team) + "_indicator"});
    plans.push_back(quad::SpritePlan("Indicator", "indicator", {0, 0}, {0.7f, 0.7f}, kSeatMarkOrder));
    plans.back().parent = indicator;
    plans.back().sprite->tint = TeamColor(team);
    plans.push_back(quad::SpritePlan(std::string("PlayerTurn_") + team, "panel", {0, 0},
                                     SeatLayout::kGroupSize, kTurnPanelOrder));
    plans.push_back(quad::SpritePlan(std::string("ColorPanel_") + team, std::string("panel_") + team, {0, 0},
                                     SeatLayout::kGroupSize, kColorPanelOrder));
    // "Computer1" fits between the die and the ring.
    plans.push_back({.name = std::string("playerName_") + team, .text = Label("", 0.36f, kSeatTextOrder)});
    quad::ObjectPlan hint =
        quad::SpritePlan(std::string("NoMove_") + team, "button", {0, 0}, {2.0f, 0.5f}, kSeatTextOrder);
    hint.sprite->tint = {0.45f, 0.12f, 0.14f, 1};
    hint.sprite->enabled = false;
    hint.text = Label(kNoMoveText, 0.3f, kSeatTextOrder + 1);
    hint.text->color = ui::kLightText;
    hint.text->bold = true;
    hint.text->enabled = false;
    plans.push_back(std::move(hint));
  }
  return quad::ObjectPlans(std::move(plans));
}

// Seats: the turn panels with their colour panels as the two parallel lists, and what the
// layout places of every seat.
void BuildSeats(GameVariables& vars, SeatLayout& layout) {
  static const quad::ObjectPlans plans = MakeSeatPlans();
  const std::vector<quad::Object> made = quad::CreateObjects(plans);
  std::size_t first = 0;
  for (const char* team : kPieceCreationOrder) {
    SeatLayout::Seat seat;
    const quad::Vec2 side = SeatSide(team);
    seat.sideX = side.x;
    seat.sideY = side.y;
    seat.indicator = made[first + kIndicator];
    seat.turnPanel = made[first + kTurnPanel];
    seat.turnPanel.AddAnimator(TurnPanelAnimator());
    seat.colourPanel = made[first + kColourPanel];
    vars.PlayerTurnArr.push_back(seat.turnPanel);
    vars.clrPanelArr.push_back(seat.colourPanel);
    seat.nameLabel = made[first + kNameLabel];
    seat.hint = made[first + kHint];
    seat.hint.AddAnimator(HintAnimator());
    seat.diceSpot = quad::Find(std::string("Dice_") + team);
    layout.seats.push_back(seat);
    first += kSeatObjects;
  }
}

ui::ButtonSpec TopButton(const char* name, const char* text, quad::Vec2 anchor, float x,
                         const char* handler) {
  return {.name = name,
          .text = text,
          .place = {.at = {x, -(kTopMargin + kTopButtonHeight * 0.5f)}, .anchor = anchor},
          .size = {1.9f, kTopButtonHeight},
          .handler = handler,
          .textHeight = 0.38f};
}

// A button inside a pop-up, drawn above it.
ui::ButtonSpec PopUpButton(const char* name, const char* text, quad::Vec2 at, const char* handler,
                           float width = 3.2f, int order = ui::kPopUpOrder + 2) {
  return {.name = name,
          .text = text,
          .place = {.at = at},
          .size = {width, 1.1f},
          .handler = handler,
          .order = order,
          .textHeight = 0.45f};
}

// The panels of a match are the same in every match: planned once, in three parts, each followed
// by its pop-up's shade. Their buttons are aimed at the match's objects once made.
enum ExitPart { kExitPopUp = 3, kYesButton = 5, kPuzzleButton = 7 };

ui::Plans PlanTopButtonsAndExitPopUp() {
  ui::Plans plans;
  ui::AddButtonPlan(plans, TopButton("back", kBackText, ui::kTopLeft, 1.15f, "onBackClick"), -1);
  ui::AddButtonPlan(plans,
                    TopButton("settingBtn", kSettingButtonText, ui::kTopRight, -1.15f, "settingClicked"), -1);
  ui::AddButtonPlan(
      plans, TopButton("rewardBtn", kRewardButtonText, ui::kTopRight, -3.2f, "RewardAdBtnClicked"), -1);
  const int popUp =
      ui::AddPanelPlans(plans, "ExitPopUp", kExitText, {.at = {0, 0}}, -1, {8.0f, 6.0f}, ui::kPopUpOrder);
  ui::AddButtonPlan(plans, PopUpButton("yesBtn", kYesText, {-1.8f, 0.6f}, "onYesClick"), popUp);
  ui::AddButtonPlan(plans, PopUpButton("noBtn", kNoText, {1.8f, 0.6f}, "onNoClick"), popUp);
  ui::AddButtonPlan(
      plans, PopUpButton("PuzzleMoreApp", kPuzzleText, {0, -1.5f}, "PuzzleMoreAppClicked", 6.0f), popUp);
  return plans;
}

// The reward offer: one panel with a close button, holding the offer or one of its two messages.
enum RewardPart { kRewardPanel = 0, kWatchPanel = 1, kNoInternetPanel = 4, kNoVideoPanel = 6 };

ui::Plans PlanRewardPanel() {
  ui::Plans plans;
  const int panel =
      ui::AddPanelPlans(plans, "RewardAdPanel", "", {.at = {0, 0}}, -1, {9.0f, 6.0f}, ui::kPopUpOrder);
  // The messages are questions and notices of a line each: a little smaller than a panel's
  // heading, so the longest keeps clear of the panel's rim.
  auto message = [&](const char* name, const char* text) {
    const int at =
        ui::AddPanelPlans(plans, name, text, {.at = {0, 0.9f}}, panel, {8.2f, 3.6f}, ui::kPopUpOrder + 1);
    plans.back().text->height = 0.48f;
    return at;
  };
  const int watch = message("WatchAdPanel", kRewardText);
  ui::AddButtonPlan(
      plans, PopUpButton("WatchBtn", kWatchText, {0, -0.5f}, "WatchAdClicked", 3.2f, ui::kPopUpOrder + 3),
      watch);
  const int noInternet = message("NoInternetPopUp", kNoInternetText);
  const int noVideo = message("NoVideoAvailable", kNoVideoText);
  for (auto [at, line] : {std::pair{noInternet, kNoInternetLine}, {noVideo, kNoVideoLine}})
    ui::AddTextPlan(plans, plans[std::size_t(at)].name + "_line", line, {.at = {0, -0.3f}}, at, 0.4f,
                    ui::kDarkText, false, ui::kPopUpOrder + 2);
  ui::AddButtonPlan(plans, PopUpButton("CloseBtn", kCloseText, {0, -2.0f}, "CloseBtnClicked"), panel);
  return plans;
}

constexpr const char* kSfxOn = "icon_sfx_on";
constexpr const char* kMusicOn = "icon_music_on";
enum SettingPart {
  kSettingPanel = 0,
  kSfxToggle = 2,
  kMusicToggle = 4,
  kBackObject = 7,
  kMainMenuButton = 8
};

ui::Plans PlanSettingPanel() {
  ui::Plans plans;
  const int panel = ui::AddPanelPlans(plans, "SettingPanel", kSettingsText, {.at = {0, 0}}, -1, {8.0f, 7.4f},
                                      ui::kPopUpOrder);
  auto toggle = [&](const char* name, const char* caption, float x, const char* handler, const char* icon) {
    ui::AddButtonPlan(plans,
                      {.name = name,
                       .place = {.at = {x, 1.1f}},
                       .size = {1.6f, 1.6f},
                       .handler = handler,
                       .image = icon,
                       .order = ui::kPopUpOrder + 2},
                      panel);
    ui::AddTextPlan(plans, std::string(name) + "_caption", caption, {.at = {x, -0.1f}}, panel, 0.42f,
                    ui::kDarkText, false, ui::kPopUpOrder + 2);
  };
  toggle("Sfx", kSoundText, -1.6f, "SfxClicked", kSfxOn);
  toggle("Music", kMusicText, 1.6f, "MusicClicked", kMusicOn);
  ui::AddButtonPlan(plans, PopUpButton("cancelBtn", kCloseText, {0, -1.4f}, "cancelClicked"), panel);
  // Leaves the match at once for the selection screen, without the exit question.
  plans.push_back({.name = "BackController"});
  ui::AddButtonPlan(plans, PopUpButton("mainMenuBtn", kMainMenuText, {0, -2.7f}, "BackFromGamePlay"), panel);
  return plans;
}

// Makes the planned part with every button aimed at `target`.
std::vector<quad::Object> MakePart(const quad::ObjectPlans& plans, quad::Object target) {
  std::vector<quad::Object> made = quad::CreateObjects(plans);
  for (const quad::Object& o : made)
    if (o.HasButton()) o.GetButton().target = target.Id();
  return made;
}

void BuildPanels(GameVariables& vars, quad::Object target) {
  static const quad::ObjectPlans exitPlans(PlanTopButtonsAndExitPopUp());
  static const quad::ObjectPlans rewardPlans(PlanRewardPanel());
  static const quad::ObjectPlans settingPlans(PlanSettingPanel());

  const std::vector<quad::Object> exit = MakePart(exitPlans, target);
  vars.exitPopUp = exit[kExitPopUp];
  vars.yesBtn = exit[kYesButton];
  vars.puzzleGameButton = exit[kPuzzleButton];
  AddShade(vars.exitPopUp, ui::kPopUpOrder);

  const std::vector<quad::Object> reward = MakePart(rewardPlans, target);
  vars.RewardAdPanel = reward[kRewardPanel];
  vars.WatchAdPanel = reward[kWatchPanel];
  vars.NoInternetPopUp = reward[kNoInternetPanel];
  vars.NoVideoAvailable = reward[kNoVideoPanel];
  AddShade(vars.RewardAdPanel, ui::kPopUpOrder);

  vars.SfxOn = kSfxOn;
  vars.SfxOff = "icon_sfx_off";
  vars.MusicOn = kMusicOn;
  vars.MusicOff = "icon_music_off";
  const std::vector<quad::Object> setting = MakePart(settingPlans, target);
  vars.SettingPanel = setting[kSettingPanel];
  vars.Sfx = setting[kSfxToggle];
  vars.Music = setting[kMusicToggle];
  quad::Object back = setting[kBackObject];
  back.AddComponent<BackController>();
  setting[kMainMenuButton].GetButton().target = back.Id();
  AddShade(vars.SettingPanel, ui::kPopUpOrder);
}

}  // namespace

void RegisterIndicatorTemplate() {
  quad::RegisterTemplate("INDICATOR 1", [] {
    quad::Object o = quad::CreateObject("INDICATOR 1");
    o.SetTag("Indicators");
    o.AddSprite(
        {.image = "choice_ring", .size = {kPieceSize * 1.4f, kPieceSize * 1.4f}, .order = kIndicatorOrder});
    o.AddAnimator(IndicatorAnimator());
    // A marker pointing down at the offered piece, above the ring.
    quad::Object marker =
        SpriteObject("Marker", "choice_marker", {0, 0}, {0.56f, 0.56f}, kIndicatorOrder + 1, o);
    marker.SetLocalPosition({0, kPieceSize * 0.95f, 0});
    marker.AddAnimator(MarkerAnimator());
    return o;
  });
}

void BuildGamePlayScene() {
  RegisterMatchArt();
  const float cell = CellSize();
  quad::Object board = SpriteObject("Board", "board", BoardCenter(), {15 * cell, 15 * cell}, kBoardOrder);
  BuildSquares();
  BuildPieces();
  quad::Object dice = BuildDice();

  // The camera fit starts first, then the seats are laid out in what it shows, then the match.
  quad::Object camera = quad::CreateObject("MainCamera");
  camera.AddComponent<CameraSizeHandler>().Container = board;
  SeatLayout& layout = quad::CreateObject("SeatLayout").AddComponent<SeatLayout>();
  layout.Board = board;
  layout.Dice = dice;
  layout.DiceIdle = quad::Find("Dice_idle");
  layout.reservedTop = kTopMargin + kTopButtonHeight;

  quad::Object varsObject = quad::CreateObject("GameVariables");
  GameVariables& vars = varsObject.AddComponent<GameVariables>();
  BuildSeats(vars, layout);
  BuildPanels(vars, varsObject);

  BuildMusicObject();
  BuildSFXObject();
  BuildTransitionOverlay();

  quad::CreateObject("AddDelay").AddComponent<AddDelay>();
  quad::CreateObject("StackCount").AddComponent<StackCount>();
}

}  // namespace ludo::content
