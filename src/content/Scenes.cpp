#include "content/Scenes.h"

#include <string>

#include "content/Art.h"
#include "content/Board.h"
#include "content/GamePlayScene.h"
#include "content/Labels.h"
#include "match/GameSelection.h"
#include "screens/HomeScreen.h"
#include "screens/VictoryController.h"

namespace ludo::content {
namespace {

// The mode buttons of the selection screen, top to bottom: label and handler.
struct ModeButton {
  const char* label;
  const char* handler;
};
constexpr ModeButton kModeButtons[] = {
    {"Classic vs computer", "TwoPlayerAIGame"}, {"Classic, 4 players", "TwoPlayerPvPGame"},
    {"Quick vs computer", "QuickAI2pGame"},     {"Quick vs 3 computers", "QuickAIGame"},
    {"Quick, 2 players", "Quick2PGame"},        {"Quick, 3 players", "Quick3PGame"},
    {"Quick, 4 players", "Quick4PGame"},        {"Back", "BackFromGameSelection"},
};

constexpr quad::Color kLightText{0.93f, 0.94f, 0.97f, 1};

// A bold light title or caption centred at height y.
void Caption(const std::string& name, const std::string& text, float y, float height) {
  Label(name, text, {0, y}, height, kLightText, true);
}

// A button named after its handler, which is an operation of the screen's component.
void MenuButton(const char* handler, const char* text, float y, quad::Object screen) {
  quad::Object button = quad::CreateObject(handler);
  button.SetPosition(quad::Vec2{0, y});
  quad::Sprite sprite;
  sprite.image = "button";
  sprite.size = {6.0f, 1.2f};
  button.AddSprite(sprite);
  quad::TextLabel label;
  label.text = text;
  label.height = 0.45f;
  button.AddText(label);
  button.AddButton({.onClick = handler, .target = screen.Id()});
}

}  // namespace

void BuildHomeScreenScene() {
  RegisterMatchArt();
  Caption("Title", "Quadrillo", 4.0f, 1.2f);
  quad::Object screen = quad::CreateObject("HomeScreen");
  screen.AddComponent<HomeScreen>();
  MenuButton("PlayClicked", "Play", 0, screen);
}

void BuildGameSelectionScene() {
  RegisterMatchArt();
  Caption("Title", "Choose a game", 7.5f, 0.8f);
  quad::Object screen = quad::CreateObject("GameSelection");
  screen.AddComponent<GameSelection>();
  float y = 5.0f;
  for (const ModeButton& mode : kModeButtons) {
    MenuButton(mode.handler, mode.label, y, screen);
    y -= 1.6f;
  }
}

void BuildVictoryScreenScene() {
  RegisterMatchArt();
  Caption("Title", "Victory", 5.0f, 1.2f);
  Caption("Result", "", 3.0f, 0.6f);
  quad::Object screen = quad::CreateObject("VictoryScreen");
  screen.AddComponent<VictoryController>();
  MenuButton("ReplayGame", "Play again", -1.0f, screen);
  MenuButton("ReturnHome", "Home", -2.6f, screen);
}

std::vector<quad::SceneEntry> GameSceneEntries() {
  return {{"HomeScreen", BuildHomeScreenScene},
          {"GameSelection", BuildGameSelectionScene},
          {"GamePlay", BuildGamePlayScene},
          {"VictoryScreen", BuildVictoryScreenScene}};
}

void RegisterGameResources() {
  RegisterMatchArt();
  RegisterIndicatorTemplate();
}

void RegisterGameScenes() {
  RegisterGameResources();
  quad::SetSceneList(GameSceneEntries());
}

}  // namespace ludo::content
