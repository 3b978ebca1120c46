/*
 * Builds the object that carries the ad component, with its splash settings, its two panels and
 * the house ads given to the provider. The panels are children of that object and their buttons
 * target it, so a press comes back to the object that owns the panel. The component also gets a
 * handle to each panel.
 */
#include "content/AdPanels.h"

#include <tuple>

#include "content/Art.h"
#include "content/MenuParts.h"
#include "content/Ui.h"
#include "services/AdHandler.h"

namespace ludo::content {
namespace {

// Texts the player reads.
constexpr const char* kConsentTitle = "Ads in Quadrillo";
// Each entry is one row of the panel, broken by hand to fit its width.
constexpr const char* kConsentLines[] = {
    "Quadrillo is free because it shows ads.",
    "May we show you ads chosen for you?",
    "If you decline, you still see ads,",
    "but none chosen for you.",
};
constexpr const char* kAgreeText = "Agree";
constexpr const char* kDeclineText = "Decline";
constexpr const char* kNoAdTitle = "No ad right now";
constexpr const char* kNoAdLine = "Check your connection and try again.";
constexpr const char* kOkText = "OK";

// The house ads the provider shows for the game's own modes.
const quad::HouseAd kModeAds[] = {
    {"Quick Ludo", "2 to 4 players, race for a place", ""},
    {"Play the computer", "A match against three computers", ""},
    {"Classic Ludo", "All four teams, all pieces home", ""},
};

// The shade, texts and buttons are parented to the panel, so they belong to it as one unit. Texts
// are ordered one above the panel and buttons two above.
quad::Object BuildConsentPanel(quad::Object handler) {
  constexpr int kOrder = ui::kPopUpOrder + 50;
  quad::Object panel =
      ui::Panel("GDPRConsentPanel", kConsentTitle, {.at = {0, 0}, .parent = handler}, {8.6f, 6.4f}, kOrder);
  AddShade(panel, kOrder);
  // Four rows run from 1.6 down to -0.35 in steps of 0.65. A sixth would land at -1.65, close to
  // the buttons at -2.2.
  float y = 1.6f;
  int line = 0;
  for (const char* text : kConsentLines) {
    ui::Text("GDPRConsentLine" + std::to_string(line++), text, {.at = {0, y}, .parent = panel}, 0.4f,
             ui::kDarkText, false, kOrder + 1);
    y -= 0.65f;
  }
  // Each row holds object name, caption, x position and the answer handed to GDPRConsent: 1 to
  // agree, 0 to decline. Centres 3.8 apart and a width of 3.4 leave a gap of 0.4.
  for (auto [name, text, x, answer] :
       {std::tuple{"ConsentAgree", kAgreeText, -1.9f, 1}, {"ConsentDecline", kDeclineText, 1.9f, 0}})
    ui::Button({.name = name,
                .text = text,
                .place = {.at = {x, -2.2f}, .parent = panel},
                .size = {3.4f, 1.2f},
                .handler = "GDPRConsent",
                .target = handler,
                .argument = answer,
                .order = kOrder + 2});
  return panel;
}

quad::Object BuildNoAdPanel(quad::Object handler) {
  constexpr int kOrder = ui::kPopUpOrder + 50;
  quad::Object panel =
      ui::Panel("NoAdPanel", kNoAdTitle, {.at = {0, 0}, .parent = handler}, {8.0f, 4.0f}, kOrder);
  AddShade(panel, kOrder);
  ui::Text("NoAdLine", kNoAdLine, {.at = {0, 0.2f}, .parent = panel}, 0.4f, ui::kDarkText, false, kOrder + 1);
  // The handler is given as text, so the compiler does not notice when the method it names is
  // renamed.
  ui::Button({.name = "NoAdOk",
              .text = kOkText,
              .place = {.at = {0, -1.1f}, .parent = panel},
              .size = {3.0f, 1.1f},
              .handler = "HideNoAdPanel",
              .target = handler,
              .order = kOrder + 2});
  return panel;
}

}  // namespace

quad::Object BuildAdHandler() {
  RegisterMatchArt();
  quad::Object object = quad::CreateObject("AdHandler");
  // The panels sit at {0, 0} relative to this object, so this anchor is what puts them in the
  // middle of the screen.
  object.SetScreenAnchor(ui::kCentre);
  AdHandler& ads = object.AddComponent<AdHandler>();
  ads.showSplashAd = true;
  ads.showReturnAd = false;
  ads.customSplashAd = true;
  ads.splashTheme = "dark";
  ads.splashOrientation = "portrait";
  ads.splashAppName = "Quadrillo";
  ads.GDPRConsentPanel = BuildConsentPanel(object);
  ads.NoAdPanel = BuildNoAdPanel(object);
  for (const quad::HouseAd& ad : kModeAds) quad::Ads().AddHouseAd(ad);
  return object;
}

}  // namespace ludo::content
