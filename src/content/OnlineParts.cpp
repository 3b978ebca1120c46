/*
 * Builds two scene objects, each with one component that is handed its widgets through its fields.
 * The buttons give their handler as text and the object that carries the component as target, so
 * the text has to match an operation of that component. Clicks thus go straight from a widget to
 * the component.
 */
#include "content/OnlineParts.h"

#include "content/MenuParts.h"
#include "content/Ui.h"
#include "services/MoreAppThumbs.h"
#include "services/VersionUpdate.h"

namespace ludo::content {
namespace {
// Texts the player reads.
constexpr const char* kUpdateTitle = "A new version";
constexpr const char* kUpdateLine = "A newer Quadrillo is in the store.";
constexpr const char* kUpdateText = "Update";
constexpr const char* kLaterText = "Later";
}  // namespace

quad::Object BuildMoreAppThumb() {
  quad::Object object = quad::CreateObject("MoreAppThumbs");
  MoreAppThumbs& thumbs = object.AddComponent<MoreAppThumbs>();
  thumbs.TextLink = quad::Setting("TextLink");
  thumbs.XmlLink = quad::Setting("XmlLink");
  thumbs.GameName = quad::Setting("GameName");
  // The top-left corner, clear of the title, the settings button and the banner.
  thumbs.img = ui::Button({.name = "MoreAppImage",
                           .place = {.at = {1.1f, -1.1f}, .anchor = ui::kTopLeft},
                           .size = {1.6f, 1.6f},
                           .handler = "Click",
                           .target = object});
  // Blank until a name is filled in. It sits 1.1 units under the thumbnail's position, which
  // clears the lower half of the 1.6 high picture, 0.8.
  thumbs.GameText = ui::Text("MoreAppName", "", {.at = {1.1f, -2.2f}, .anchor = ui::kTopLeft}, 0.3f);
  return object;
}

quad::Object BuildVersionUpdate() {
  // Twenty above the pop-up order, so the offer covers ordinary pop-ups. From there the parts
  // stack: shade at kOrder - 1, panel at kOrder, text at + 1, buttons at + 2.
  constexpr int kOrder = ui::kPopUpOrder + 20;
  quad::Object object = quad::CreateObject("VersionUpdate");
  VersionUpdate& update = object.AddComponent<VersionUpdate>();
  update.updatePanel = ui::Panel("updatePanel", kUpdateTitle, {.at = {0, 0}}, {8.0f, 4.4f}, kOrder);
  AddShade(update.updatePanel, kOrder);
  ui::Text("updateLine", kUpdateLine, {.at = {0, 0.4f}, .parent = update.updatePanel}, 0.42f, ui::kDarkText,
           false, kOrder + 1);
  ui::Button({.name = "UpdateClicked",
              .text = kUpdateText,
              .place = {.at = {-1.8f, -1.1f}, .parent = update.updatePanel},
              .size = {3.2f, 1.2f},
              .handler = "UpdateClicked",
              .target = object,
              .order = kOrder + 2});
  // Kept in a field, unlike the update button, because a forced update is offered without it.
  update.no = ui::Button({.name = "no",
                          .text = kLaterText,
                          .place = {.at = {1.8f, -1.1f}, .parent = update.updatePanel},
                          .size = {3.2f, 1.2f},
                          .handler = "UpdateCancel",
                          .target = object,
                          .order = kOrder + 2});
  return object;
}

}  // namespace ludo::content
