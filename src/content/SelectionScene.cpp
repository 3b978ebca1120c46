#include <string>

#include "content/Art.h"
#include "content/Board.h"
#include "content/MenuParts.h"
#include "content/Music.h"
#include "content/Overlay.h"
#include "content/Scenes.h"
#include "content/ScreenArt.h"
#include "content/Ui.h"
#include "match/GameSelection.h"

namespace ludo::content {
namespace {

constexpr const char* kTitle = "Choose a game";

// The mode buttons in their sections, top to bottom. Each button is named after its handler.
struct ModeButton {
  const char* label;
  const char* handler;
};
struct Section {
  const char* name;
  const char* caption;
  const char* team;  // the accent colour under the caption
  std::initializer_list<ModeButton> buttons;
};
const Section kSections[] = {
    {"ClassicSection",
     "Classic",
     "Blue",
     {{"Classic vs computer", "TwoPlayerAIGame"}, {"Classic, 4 players", "TwoPlayerPvPGame"}}},
    {"QuickSection",
     "Quick",
     "Green",
     {{"Quick vs computer", "QuickAI2pGame"},
      {"Quick vs 3 computers", "QuickAIGame"},
      {"Quick, 2 players", "Quick2PGame"},
      {"Quick, 3 players", "Quick3PGame"},
      {"Quick, 4 players", "Quick4PGame"}}},
};

constexpr float kButtonStep = 1.55f;
constexpr float kSectionGap = 0.7f;

float BuildSection(const Section& section, float y, quad::Object screen) {
  ui::Text(std::string(section.name) + "_caption", section.caption, {.at = {0, y}}, 0.6f, ui::kLightText,
           true);
  quad::Object accent =
      ui::Picture(std::string(section.name) + "_accent", "pixel", {.at = {0, y - 0.5f}}, {2.4f, 0.09f});
  accent.GetSprite().tint = TeamColor(section.team);
  for (const ModeButton& mode : section.buttons) {
    y -= kButtonStep;
    ui::Button({.name = mode.handler,
                .text = mode.label,
                .place = {.at = {0, y}},
                .size = {6.8f, 1.3f},
                .handler = mode.handler,
                .target = screen});
  }
  return y - kSectionGap - 1.0f;  // the next section's caption
}

}  // namespace

void BuildGameSelectionScene() {
  RegisterMatchArt();
  RegisterScreenArt();
  BuildMenuBackdrop("SelectionBackdrop");
  BuildMusicObject();
  quad::Object screen = quad::CreateObject("GameSelection");
  screen.AddComponent<GameSelection>();
  ui::Text("Title", kTitle, {.at = {0.3f, 8.3f}}, 0.75f, ui::kLightText, true);
  ui::Button({.name = "BackFromGameSelection",
              .place = {.at = {-4.45f, 8.3f}},
              .size = {1.2f, 1.2f},
              .handler = "BackFromGameSelection",
              .target = screen,
              .image = "icon_back"});
  float y = 6.2f;
  for (const Section& section : kSections) y = BuildSection(section, y, screen);
  BuildTransitionOverlay();
}

}  // namespace ludo::content
