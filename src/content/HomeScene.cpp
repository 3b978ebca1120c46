/*
 * Assembles the home screen: backdrop, title, logo, play button, game links, settings panel and
 * exit question. One HomeScreen component sits on the screen object; the buttons made here name
 * their handler as a string and aim it at that object, while the component is given the icon names
 * and the objects it works with. What changes place with the device's shape is also added to an
 * OrientationLayout with two spots, portrait first and landscape second. BuildHomeScreenScene runs
 * the steps in order, and the helpers above it rely on the component's icon names being set
 * already.
 */
#include <string>
#include <tuple>
#include <vector>

#include "content/AdPanels.h"
#include "content/Art.h"
#include "content/MenuParts.h"
#include "content/Music.h"
#include "content/OnlineParts.h"
#include "content/Overlay.h"
#include "content/Scenes.h"
#include "content/ScreenArt.h"
#include "content/Ui.h"
#include "screens/HomeScreen.h"
#include "screens/OrientationLayout.h"

namespace ludo::content {
namespace {

// Texts the player reads on the home screen.
constexpr const char* kTitle = "Quadrillo";
constexpr const char* kSubtitle = "Ludo for one device";
constexpr const char* kPlayText = "Play";
constexpr const char* kSettingsTitle = "Settings";
constexpr const char* kSfxCaption = "Sound";
constexpr const char* kMusicCaption = "Music";
constexpr const char* kCloseText = "Close";
constexpr const char* kExitTitle = "Leave Quadrillo?";
constexpr const char* kLeaveText = "Leave";
constexpr const char* kStayText = "Stay";

// The links to the publisher's other games: the handler, its address setting, picture, caption.
struct Link {
  // Also serves as the icon's object name and, with "_caption" added, as the name of its caption,
  // so it has to differ from link to link.
  const char* handler;
  // The key passed to quad::Setting, not the address itself; an empty setting leaves the link out
  // of the row.
  const char* setting;
  const char* image;
  const char* caption;
};
constexpr Link kLinks[] = {
    {"moreAppClicked", "moreGamesLink", "thumb_more_games", "More board games"},
    {"PuzzleMoreAppClicked", "puzzleGameLink", "thumb_puzzle", "Puzzles"},
};

using ui::Place;

// The handler doubles as the object's name, so a renamed handler renames the button too.
quad::Object IconButton(const std::string& handler, const std::string& image, Place place, float size,
                        quad::Object target, int order = ui::kControlOrder) {
  return ui::Button({.name = handler,
                     .place = place,
                     .size = {size, size},
                     .handler = handler,
                     .target = target,
                     .image = image,
                     .order = order});
}

// Portrait: one column from the title down to the links. Landscape: the title, the logo and the
// subtitle on the left half, play and the links on the right half.
constexpr float kLandscapeColumn = 4.8f;

// The links whose address is set, side by side under the play button; none when neither is.
void BuildLinks(quad::Object screen, OrientationLayout& layout) {
  // Pointers into the constant table stay valid, and the row keeps the table's order.
  std::vector<const Link*> shown;
  for (const Link& link : kLinks)
    if (!quad::Setting(link.setting).empty()) shown.push_back(&link);
  constexpr float kSpacing = 3.4f, kY = -5.0f, kLandscapeY = -2.1f, kCaptionGap = 1.55f;
  // Centres the row on x = 0: two links stand at -1.7 and 1.7, a single one at 0. With none, the
  // unsigned size() - 1 wraps round, but the loop below does not run and x goes unused.
  float x = -kSpacing * 0.5f * float(shown.size() - 1);
  for (const Link* link : shown) {
    quad::Object icon = IconButton(link->handler, link->image, {.at = {x, kY}}, 2.3f, screen);
    quad::Object caption = ui::Text(std::string(link->handler) + "_caption", link->caption,
                                    {.at = {x, kY - kCaptionGap}}, 0.38f);
    // Landscape keeps the same spacing but moves the row's centre to the right column: two links
    // stand at 4.8 - 1.7 = 3.1 and 4.8 + 1.7 = 6.5.
    layout.Add(icon, FromCentre({x, kY}), FromCentre({kLandscapeColumn + x, kLandscapeY}));
    layout.Add(caption, FromCentre({x, kY - kCaptionGap}),
               FromCentre({kLandscapeColumn + x, kLandscapeY - kCaptionGap}));
    x += kSpacing;
  }
}

// Reads SfxOn and MusicOn from home, so both must be set before the call. It stores the two
// toggles in home itself but leaves storing the returned panel to the caller.
quad::Object BuildSettingPanel(HomeScreen& home, quad::Object screen) {
  constexpr int kOrder = ui::kPanelOrder;
  quad::Object panel = ui::Panel("SettingPanel", kSettingsTitle, {.at = {0, 0}}, {7.4f, 5.6f}, kOrder);
  AddShade(panel, kOrder);
  // Both toggles start with their "on" picture, whatever the player's current choice is.
  home.Sfx =
      IconButton("SfxClicked", home.SfxOn, {.at = {-1.6f, 0.5f}, .parent = panel}, 1.9f, screen, kOrder + 2);
  home.Music = IconButton("MusicClicked", home.MusicOn, {.at = {1.6f, 0.5f}, .parent = panel}, 1.9f, screen,
                          kOrder + 2);
  ui::Text("SfxCaption", kSfxCaption, {.at = {-1.6f, -0.9f}, .parent = panel}, 0.42f, ui::kDarkText, false,
           kOrder + 1);
  ui::Text("MusicCaption", kMusicCaption, {.at = {1.6f, -0.9f}, .parent = panel}, 0.42f, ui::kDarkText, false,
           kOrder + 1);
  // The panel reaches down to -2.8 and this button to -2.0 - 0.55 = -2.55, which leaves 0.25 below
  // it; a taller button or a lower panel edge has to respect that.
  ui::Button({.name = "cancelClicked",
              .text = kCloseText,
              .place = {.at = {0, -2.0f}, .parent = panel},
              .size = {3.6f, 1.1f},
              .handler = "cancelClicked",
              .target = screen,
              .order = kOrder + 2});
  return panel;
}

quad::Object BuildExitPopUp(quad::Object screen) {
  constexpr int kOrder = ui::kPopUpOrder;
  quad::Object popUp = ui::Panel("ExitPopUp", kExitTitle, {.at = {0, 0}}, {7.8f, 4.2f}, kOrder);
  AddShade(popUp, kOrder);
  // The loop takes its element type from the first entry, which is why only that one spells out
  // std::tuple. At 3.2 wide, the buttons end 0.2 either side of the middle, a gap of 0.4, and
  // reach 3.4 of the panel's half width of 3.9.
  for (auto [handler, text, x] :
       {std::tuple{"onYesClick", kLeaveText, -1.8f}, {"onNoClick", kStayText, 1.8f}})
    ui::Button({.name = handler,
                .text = text,
                .place = {.at = {x, -0.7f}, .parent = popUp},
                .size = {3.2f, 1.2f},
                .handler = handler,
                .target = screen,
                .order = kOrder + 2});
  return popUp;
}

}  // namespace

void BuildHomeScreenScene() {
  RegisterMatchArt();
  RegisterScreenArt();
  BuildMenuBackdrop("HomeBackdrop");
  BuildMusicObject();
  quad::Object screen = quad::CreateObject("HomeScreen");
  HomeScreen& home = screen.AddComponent<HomeScreen>();
  // These names come before BuildSettingPanel because it draws the toggles with the "on" pair.
  home.SfxOn = "icon_sfx_on";
  home.SfxOff = "icon_sfx_off";
  home.MusicOn = "icon_music_on";
  home.MusicOff = "icon_music_off";

  OrientationLayout& layout = quad::CreateObject("HomeLayout").AddComponent<OrientationLayout>();
  const float left = -kLandscapeColumn, right = kLandscapeColumn;
  layout.Add(ui::Text("Title", kTitle, {.at = {0, 7.5f}}, 1.35f, ui::kLightText, true), FromCentre({0, 7.5f}),
             FromCentre({left, 3.5f}));
  // In landscape the logo spans 2.3 down to -2.1, between the title at 3.5 and the subtitle at
  // -2.7; changing its size means moving those two as well.
  layout.Add(ui::Picture("Logo", "logo_board", {.at = {0, 4.0f}}, {4.4f, 4.4f}), FromCentre({0, 4.0f}),
             FromCentre({left, 0.1f}));
  layout.Add(ui::Text("Subtitle", kSubtitle, {.at = {0, 1.3f}}, 0.45f), FromCentre({0, 1.3f}),
             FromCentre({left, -2.7f}));
  home.playBtn = ui::Button({.name = "playBtn",
                             .text = kPlayText,
                             .place = {.at = {0, -1.4f}},
                             .size = {6.6f, 1.9f},
                             .handler = "PlayClicked",
                             .target = screen,
                             .textHeight = 0.85f});
  layout.Add(home.playBtn, FromCentre({0, -1.4f}), FromCentre({right, 1.3f}));
  // The settings icon keeps to the top-right corner in both shapes.
  layout.Add(IconButton("settingClicked", "icon_settings", {.at = {4.2f, 8.5f}}, 1.3f, screen),
             FromCentre({4.2f, 8.5f}), {.anchor = ui::kTopRight, .at = {-0.95f, -0.95f}});
  BuildLinks(screen, layout);
  // Neither panel is added to the layout: both are made at the centre and have no separate
  // landscape spot.
  home.SettingPanel = BuildSettingPanel(home, screen);
  home.ExitPopUp = BuildExitPopUp(screen);
  BuildMoreAppThumb();
  BuildVersionUpdate();
  BuildAdHandler();
  BuildTransitionOverlay();
}

}  // namespace ludo::content
