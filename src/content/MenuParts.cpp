#include "content/MenuParts.h"

#include "content/ScreenArt.h"
#include "content/Ui.h"
#include "screens/CameraSizeHandler.h"

namespace ludo::content {
namespace {
constexpr quad::Vec2 kReferenceScreen{10.8f, 19.2f};  // world units of the 1080x1920 reference
constexpr int kBackdropOrder = -100;
constexpr quad::Vec2 kShadeSize{60, 60};  // beyond the screen at any aspect ratio
constexpr quad::Color kShade{0, 0, 0, 0.55f};
}  // namespace

quad::Object BuildMenuBackdrop(const std::string& name) {
  RegisterScreenArt();
  quad::Object backdrop = quad::CreateObject(name);
  backdrop.AddSprite({.image = "backdrop",
                      .size = {kMenuBackdropPixels[0] * 0.1f, kMenuBackdropPixels[1] * 0.1f},
                      .order = kBackdropOrder});
  // The camera fits the reference screen, an undrawn box in the picture's middle.
  quad::Object box = quad::CreateObject(name + "_fit", backdrop);
  box.AddSprite({.size = kReferenceScreen, .enabled = false});
  backdrop.AddComponent<CameraSizeHandler>().Container = box;
  return backdrop;
}

quad::Object AddShade(quad::Object panel, int panelOrder) {
  quad::Object shade = ui::Picture(panel.Name() + "_shade", "pixel", {.at = {0, 0}, .parent = panel},
                                   kShadeSize, panelOrder - 1);
  shade.GetSprite().tint = kShade;
  shade.AddClickArea();
  return shade;
}

}  // namespace ludo::content
