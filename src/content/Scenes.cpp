#include "content/Scenes.h"

#include <string>

#include "content/Art.h"
#include "content/Board.h"
#include "content/GamePlayScene.h"
#include "match/GameSelection.h"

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

quad::Object Title(const std::string& text, float y) {
  quad::Object o = quad::CreateObject("Title");
  o.SetPosition(quad::Vec2{0, y});
  quad::TextLabel label;
  label.text = text;
  label.height = 0.8f;
  label.bold = true;
  o.AddText(label);
  return o;
}

}  // namespace

void BuildHomeScreenScene() {
  Title("HomeScreen", 0);
}

void BuildGameSelectionScene() {
  RegisterMatchArt();
  Title("GameSelection", 7.5f);
  quad::Object screen = quad::CreateObject("GameSelection");
  screen.AddComponent<GameSelection>();
  float y = 5.0f;
  for (const ModeButton& mode : kModeButtons) {
    quad::Object button = quad::CreateObject(mode.handler);
    button.SetPosition(quad::Vec2{0, y});
    quad::Sprite sprite;
    sprite.image = "button";
    sprite.size = {6.0f, 1.2f};
    button.AddSprite(sprite);
    quad::TextLabel label;
    label.text = mode.label;
    label.height = 0.45f;
    button.AddText(label);
    button.AddButton({.onClick = mode.handler, .target = screen.Id()});
    y -= 1.6f;
  }
}

void BuildVictoryScreenScene() {
  Title("VictoryScreen", 0);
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
