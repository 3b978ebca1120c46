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
#include "screens/OrientationLayout.h"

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

// Portrait: the sections one under the other. Landscape: side by side, each in its own column
// under the title, with the buttons a little closer so the longer one fits the height.
constexpr float kButtonStep = 1.55f;
constexpr float kLandscapeButtonStep = 1.45f;
constexpr float kSectionGap = 0.7f;
constexpr float kAccentDrop = 0.5f;
constexpr float kLandscapeTop = 3.3f;  // the captions' height in landscape
constexpr float kLandscapeColumn = 4.8f;

// Places a section's parts: the caption at (x, y), the accent under it and the buttons below.
// Returns the height below its last button.
float BuildSection(const Section& section, float portraitY, float landscapeX, quad::Object screen,
                   OrientationLayout& layout) {
  const float x = landscapeX, top = kLandscapeTop;
  layout.Add(ui::Text(std::string(section.name) + "_caption", section.caption, {.at = {0, portraitY}}, 0.6f,
                      ui::kLightText, true),
             FromCentre({0, portraitY}), FromCentre({x, top}));
  quad::Object accent = ui::Picture(std::string(section.name) + "_accent", "pixel",
                                    {.at = {0, portraitY - kAccentDrop}}, {2.4f, 0.09f});
  accent.GetSprite().tint = TeamColor(section.team);
  layout.Add(accent, FromCentre({0, portraitY - kAccentDrop}), FromCentre({x, top - kAccentDrop}));
  float y = portraitY, landscapeY = top;
  for (const ModeButton& mode : section.buttons) {
    y -= kButtonStep;
    landscapeY -= kLandscapeButtonStep;
    quad::Object button = ui::Button({.name = mode.handler,
                                      .text = mode.label,
                                      .place = {.at = {0, y}},
                                      .size = {6.8f, 1.3f},
                                      .handler = mode.handler,
                                      .target = screen});
    layout.Add(button, FromCentre({0, y}), FromCentre({x, landscapeY}));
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
  OrientationLayout& layout = quad::CreateObject("SelectionLayout").AddComponent<OrientationLayout>();
  layout.Add(ui::Text("Title", kTitle, {.at = {0.3f, 8.3f}}, 0.75f, ui::kLightText, true),
             FromCentre({0.3f, 8.3f}), FromCentre({0, 4.55f}));
  layout.Add(ui::Button({.name = "BackFromGameSelection",
                         .place = {.at = {-4.45f, 8.3f}},
                         .size = {1.2f, 1.2f},
                         .handler = "BackFromGameSelection",
                         .target = screen,
                         .image = "icon_back"}),
             FromCentre({-4.45f, 8.3f}), {.anchor = ui::kTopLeft, .at = {0.95f, -0.85f}});
  float y = 6.2f, column = -kLandscapeColumn;
  for (const Section& section : kSections) {
    y = BuildSection(section, y, column, screen, layout);
    column += 2 * kLandscapeColumn;
  }
  BuildTransitionOverlay();
}

}  // namespace ludo::content
