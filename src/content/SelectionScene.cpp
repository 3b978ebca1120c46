#include <string>

#include "content/Art.h"
#include "content/SceneParts.h"
#include "content/Scenes.h"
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

}  // namespace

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

}  // namespace ludo::content
