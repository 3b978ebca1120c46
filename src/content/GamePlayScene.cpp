#include "content/GamePlayScene.h"

#include <memory>
#include <string>

#include "content/Art.h"
#include "content/Board.h"
#include "content/DiceFace.h"
#include "content/Music.h"
#include "match/GameVariables.h"
#include "pieces/PlayerScript.h"
#include "platform/Engine.h"
#include "turn/AddDelay.h"
#include "turn/DiceController.h"

namespace ludo::content {
namespace {

// Texts the player reads in the match's panels.
constexpr const char* kExitText = "Leave this match?";
constexpr const char* kRewardText = "Watch a video for a six?";
constexpr const char* kWatchText = "Watch";
constexpr const char* kNoInternetText = "No internet connection";
constexpr const char* kNoVideoText = "No video available right now";
constexpr const char* kSettingsText = "Settings";
constexpr const char* kYesText = "Yes";
constexpr const char* kRewardButtonText = "Free six";
constexpr const char* kBackText = "Back";
constexpr const char* kSettingButtonText = "Settings";

// Layers, low to high: board, squares, marks, seat panels, dice, pieces (10, 90 when offered,
// 100 while walking), indicators, match buttons, panels.
constexpr int kBoardOrder = -10;
constexpr int kSquareOrder = -5;
constexpr int kMarkOrder = -4;
constexpr int kTurnPanelOrder = -3;
constexpr int kColorPanelOrder = -2;
constexpr int kSeatMarkOrder = -1;
constexpr int kDiceSpotOrder = 1;
constexpr int kDiceOrder = 2;
constexpr int kIndicatorOrder = 95;
constexpr int kButtonOrder = 150;
constexpr int kPanelOrder = 200;

quad::Object SpriteObject(const std::string& name, const std::string& image, quad::Vec2 at, quad::Vec2 size,
                          int order, quad::Object parent = {}) {
  quad::Object o = quad::CreateObject(name, parent);
  o.SetPosition(at);
  quad::Sprite sprite;
  sprite.image = image;
  sprite.size = size;
  sprite.order = order;
  o.AddSprite(sprite);
  return o;
}

void AddLabel(quad::Object o, const std::string& text, float height, int order) {
  quad::TextLabel label;
  label.text = text;
  label.height = height;
  label.order = order;
  o.AddText(label);
}

std::shared_ptr<quad::AnimatorController> DiceAnimator() {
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
  return c;
}

std::shared_ptr<quad::AnimatorController> TurnPanelAnimator() {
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
  return c;
}

std::shared_ptr<const quad::AnimatorController> IndicatorAnimator() {
  static const auto controller = [] {
    auto c = std::make_shared<quad::AnimatorController>();
    quad::AnimationClip pulse;
    pulse.name = "pulse";
    pulse.length = 0.8;
    pulse.loop = true;
    pulse.tracks.push_back({quad::AnimationTrack::Property::Alpha, {{0, 1.f}, {0.4, 0.45f}, {0.8, 1.f}}});
    c->states = {pulse};
    c->initialState = "pulse";
    return c;
  }();
  return controller;
}

std::string SquareImage(const SquareSpec& square) {
  if (square.name.find("57") != std::string::npos) return "home_" + square.colorTeam;
  return square.colorTeam.empty() ? "square" : "square_" + square.colorTeam;
}

void BuildSquares() {
  const float cell = CellSize();
  for (const SquareSpec& square : BoardSquares()) {
    quad::Object o =
        SpriteObject(square.name, SquareImage(square), square.position, {cell, cell}, kSquareOrder);
    o.SetTag("Blocks");
    if (square.safe)
      SpriteObject("SafeMark", "safe_star", square.position, {cell * 0.8f, cell * 0.8f}, kMarkOrder, o);
  }
}

void BuildPieces() {
  for (const char* team : kPieceCreationOrder) {
    const std::vector<quad::Vec2> spots = YardSpots(team);
    for (std::size_t i = 0; i < spots.size(); ++i) {
      const std::string name = std::string(team) + "_Piece_" + std::to_string(i + 1);
      quad::Object piece = SpriteObject(name, std::string("piece_") + team, spots[i],
                                        {kPieceSize, kPieceSize}, kPieceSortingOrder);
      piece.SetTag("Player");
      piece.AddClickArea();
      piece.AddComponent<PlayerScript>();
    }
  }
}

void BuildDice() {
  // Spots of the seats not on turn: a faded die at rest.
  for (const char* team : kTeams) {
    quad::Object spot = SpriteObject(std::string("Dice_") + team, DiceFace::kRestingImage, DiceSpot(team),
                                     {1, 1}, kDiceSpotOrder);
    spot.GetSprite().tint.a = 0.45f;
  }
  quad::CreateObject("Dice_idle").SetPosition(DiceIdleSpot());
  quad::Object dice = SpriteObject("Dice", DiceFace::kRestingImage, DiceSpot("Blue"), {1, 1}, kDiceOrder);
  dice.AddClickArea();
  dice.AddAnimator(DiceAnimator());
  dice.AddComponent<DiceController>();
  dice.AddComponent<DiceFace>();
}

// Seats: the indicator with its mark and the name label of every team; the turn panels and
// their colour panels, returned as the two parallel lists.
void BuildSeats(GameVariables& vars) {
  for (const char* team : kPieceCreationOrder) {
    quad::Object indicator = quad::CreateObject(std::string(team) + "_indicator");
    indicator.SetPosition(IndicatorSpot(team));
    quad::Object mark =
        SpriteObject("Indicator", "indicator", IndicatorSpot(team), {0.7f, 0.7f}, kSeatMarkOrder, indicator);
    mark.GetSprite().tint = TeamColor(team);

    quad::Object turn = SpriteObject(std::string("PlayerTurn_") + team, "panel", TurnPanelSpot(team),
                                     {4.4f, 1.5f}, kTurnPanelOrder);
    turn.AddAnimator(TurnPanelAnimator());
    quad::Object colour = SpriteObject(std::string("ColorPanel_") + team, std::string("panel_") + team,
                                       TurnPanelSpot(team), {4.4f, 1.5f}, kColorPanelOrder);
    vars.PlayerTurnArr.push_back(turn);
    vars.clrPanelArr.push_back(colour);

    quad::Object label = quad::CreateObject(std::string("playerName_") + team);
    label.SetPosition(NameLabelSpot(team));
    AddLabel(label, "", 0.36f, 1000);  // "Computer1" fits between the die and the ring
  }
}

quad::Object Panel(const std::string& name, const std::string& text) {
  quad::Object panel = SpriteObject(name, "panel", BoardCenter(), {8.0f, 4.5f}, kPanelOrder);
  quad::Object caption = quad::CreateObject(name + "_text", panel);
  caption.SetLocalPosition({0, 1.2f, 0});
  AddLabel(caption, text, 0.5f, kPanelOrder + 1);
  return panel;
}

quad::Object ButtonObject(const std::string& name, const std::string& text, quad::Vec2 at,
                          quad::Object parent = {}) {
  quad::Object button = SpriteObject(name, "button", at, {2.4f, 0.9f}, kButtonOrder, parent);
  AddLabel(button, text, 0.4f, kButtonOrder + 1);
  return button;
}

void BuildPanels(GameVariables& vars) {
  const quad::Vec2 c = BoardCenter();
  const float top = c.y + 8.4f;
  ButtonObject("back", kBackText, {c.x - 3.6f, top});
  ButtonObject("settingBtn", kSettingButtonText, {c.x + 3.6f, top});
  quad::Object reward = ButtonObject("rewardBtn", kRewardButtonText, {c.x, top});
  reward.AddClickArea();

  vars.exitPopUp = Panel("ExitPopUp", kExitText);
  vars.yesBtn = ButtonObject("yesBtn", kYesText, {c.x, c.y - 0.8f}, vars.exitPopUp);
  vars.yesBtn.GetSprite().order = kPanelOrder + 2;
  vars.RewardAdPanel = Panel("RewardAdPanel", kRewardText);
  vars.WatchAdPanel = ButtonObject("WatchAdPanel", kWatchText, {c.x, c.y - 0.8f}, vars.RewardAdPanel);
  vars.WatchAdPanel.GetSprite().order = kPanelOrder + 2;
  vars.NoInternetPopUp = Panel("NoInternetPopUp", kNoInternetText);
  vars.NoVideoAvailable = Panel("NoVideoAvailable", kNoVideoText);
  vars.SettingPanel = Panel("SettingPanel", kSettingsText);
  vars.Sfx = SpriteObject("Sfx", "button", {c.x - 1.5f, c.y - 0.6f}, {1.2f, 1.2f}, kPanelOrder + 2,
                          vars.SettingPanel);
  vars.Music = SpriteObject("Music", "button", {c.x + 1.5f, c.y - 0.6f}, {1.2f, 1.2f}, kPanelOrder + 2,
                            vars.SettingPanel);
  vars.SfxOn = "icon_sfx_on";
  vars.SfxOff = "icon_sfx_off";
  vars.MusicOn = "icon_music_on";
  vars.MusicOff = "icon_music_off";
}

}  // namespace

void RegisterIndicatorTemplate() {
  quad::RegisterTemplate("INDICATOR 1", [] {
    quad::Object o = quad::CreateObject("INDICATOR 1");
    o.SetTag("Indicators");
    quad::Sprite sprite;
    sprite.image = "indicator";
    sprite.size = {kPieceSize * 1.25f, kPieceSize * 1.25f};
    sprite.order = kIndicatorOrder;
    o.AddSprite(sprite);
    o.AddAnimator(IndicatorAnimator());
    return o;
  });
}

void BuildGamePlayScene() {
  RegisterMatchArt();
  const float cell = CellSize();
  SpriteObject("Board", "board", BoardCenter(), {15 * cell, 15 * cell}, kBoardOrder);
  BuildSquares();
  BuildPieces();
  BuildDice();

  quad::Object varsObject = quad::CreateObject("GameVariables");
  GameVariables& vars = varsObject.AddComponent<GameVariables>();
  BuildSeats(vars);
  BuildPanels(vars);

  BuildMusicObject();
  BuildSFXObject();

  quad::CreateObject("AddDelay").AddComponent<AddDelay>();
}

}  // namespace ludo::content
