/*
 * Builds the house ads out of plain scene objects: tinted boxes, text labels and a button. A
 * separate driver object carries the two callbacks, one run every frame and one run by the close
 * button, so EnsureDriver has to come before ShowFullScreen, which aims its button at the driver.
 * The banner is built once and then switched on and off, while a full-screen ad is built anew for
 * each showing and destroyed when hidden. Release cuts the callbacks but leaves the objects
 * standing.
 */
#include "engine/ads/HouseAdViews.h"

#include "platform/Component.h"
#include "platform/Engine.h"

namespace quad::engine {
namespace {

constexpr const char* kPixel = "house_ad_pixel";
constexpr Color kShade{0.05f, 0.06f, 0.09f, 0.94f};
constexpr Color kCard{0.16f, 0.32f, 0.62f, 1};
constexpr Color kBadge{0.98f, 0.80f, 0.18f, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kInk{0.1f, 0.1f, 0.12f, 1};

// Kept across scenes; the driver's copy also ticks the provider and takes the close click.
class HouseAdLayer : public Component {
 public:
  // Both are empty on the banner and full-screen roots and after Release, hence the tests before
  // each call.
  std::function<void()> tick, close;
  void Update() override {
    if (tick) tick();
  }
  void CloseAd() {
    if (close) close();
  }
  bool KeptAcrossScenes() const override { return true; }
  const OperationTable* Operations() const override {
    // The close button finds its method by this text, so it must stay equal to the onClick value
    // set in ShowFullScreen.
    static const auto table = MakeOperations<HouseAdLayer>({{"CloseAd", &HouseAdLayer::CloseAd}});
    return &table;
  }
};

// One white pixel serves every box: the sprite's size stretches it and the tint gives it its
// colour. Later calls find the image and return.
void RegisterPixel() {
  if (HasImage(kPixel)) return;
  ImageData pixel;
  pixel.width = pixel.height = 1;
  pixel.rgba = {255, 255, 255, 255};
  RegisterImage(kPixel, pixel);
}

Object Root(const std::string& name, Vec2 anchor, Vec2 at) {
  RegisterPixel();
  Object o = CreateObject(name);
  o.SetScreenAnchor(anchor);
  o.SetPosition(at);
  // Added for KeptAcrossScenes alone; its callbacks stay empty, so the frame call does nothing
  // here.
  o.AddComponent<HouseAdLayer>();
  return o;
}

Object Box(const std::string& name, Object parent, Vec2 at, Vec2 size, Color tint, int order) {
  Object o = CreateObject(name, parent);
  o.SetLocalPosition({at.x, at.y, 0});
  Sprite sprite;
  sprite.image = kPixel;
  sprite.size = size;
  sprite.tint = tint;
  sprite.order = order;
  o.AddSprite(sprite);
  return o;
}

Object Label(const std::string& name, Object parent, Vec2 at, const std::string& text, float height,
             Color color, int order, bool bold = false) {
  Object o = CreateObject(name, parent);
  o.SetLocalPosition({at.x, at.y, 0});
  TextLabel label;
  label.text = text;
  label.height = height;
  label.color = color;
  label.order = order;
  label.bold = bold;
  o.AddText(label);
  return o;
}

// Every ad says it is one.
void AdBadge(const std::string& prefix, Object parent, Vec2 at, int order) {
  Box(prefix + "AdBadge", parent, at, {1.1f, 0.6f}, kBadge, order);
  Label(prefix + "AdMark", parent, at, "Ad", 0.4f, kInk, order + 1, true);
}

}  // namespace

void HouseAdViews::EnsureDriver(std::function<void()> tick, std::function<void()> close) {
  // The first callbacks stay in place: while the driver exists, later calls change nothing, even
  // after Release has emptied them.
  if (driver_) return;
  driver_ = CreateObject("HouseAds");
  auto* layer = driver_.GetComponent<HouseAdLayer>();
  if (!layer) layer = &driver_.AddComponent<HouseAdLayer>();
  layer->tick = std::move(tick);
  layer->close = std::move(close);
}

void HouseAdViews::ShowBanner(bool visible, const HouseAd& ad) {
  if (!visible) {
    if (banner_) banner_.SetActive(false);
    return;
  }
  if (!banner_) {
    constexpr int o = kBannerOrder;
    // In the band below the game's part of the screen: the strip's top edge is the band's, and it
    // reaches past the bottom of the screen, so it fills the band whatever its exact height.
    banner_ = Root("HouseAdBanner", {0.5f, 0}, {0, -kBannerHeight});
    banner_.MarkAsPanel();  // the event log tells when it comes and goes
    Sprite strip;
    strip.image = kPixel;
    // With the root at -1.6 and a height of 3.2, the strip runs from -3.2 up to 0.
    strip.size = {60, kBannerHeight * 2};  // wider than any screen
    strip.tint = kCard;
    strip.order = o;
    banner_.AddSprite(strip);
    // 0.8 above a root at -1.6 is -0.8, halfway down the visible band from 0 to -1.6.
    const float mid = kBannerHeight * 0.5f;  // the band's middle, above the root
    AdBadge("HouseAdBanner", banner_, {-4.5f, mid}, o + 1);
    Label("HouseAdBannerTitle", banner_, {0.4f, mid + 0.2f}, ad.title, 0.5f, kWhite, o + 1, true);
    Label("HouseAdBannerLine", banner_, {0.4f, mid - 0.4f}, ad.line, 0.32f, kWhite, o + 1);
    bannerTitle_ = ad.title;
  }
  banner_.SetActive(true);
}

bool HouseAdViews::BannerVisible() const {
  return banner_.ActiveSelf();  // false once the banner is gone
}

void HouseAdViews::ShowFullScreen(const std::string& name, const HouseAd& ad, const std::string& closeText) {
  // Takes down an earlier ad first, so that its objects aren't left on screen when full_ is
  // overwritten.
  HideFullScreen();
  // Layers count up from here: shade 6000, card 6001, texts and picture 6002, close box 6003 and
  // its text 6004, all above the banner at 5000.
  constexpr int o = kFullScreenOrder;
  full_ = Root(name, {0.5f, 0.5f}, {0, 0});
  full_.MarkAsPanel();
  Sprite shade;
  shade.image = kPixel;
  shade.size = {60, 60};
  shade.tint = kShade;
  shade.order = o;
  full_.AddSprite(shade);
  full_.AddClickArea();  // the game beneath takes no click while an ad stands
  Box("HouseAdCard", full_, {0, 0.3f}, {8.8f, 10.0f}, kCard, o + 1);
  AdBadge("HouseAdFull", full_, {-3.6f, 4.7f}, o + 2);
  // The picture is optional; without one the other parts keep their places.
  if (!ad.image.empty() && HasImage(ad.image)) {
    Object picture = CreateObject("HouseAdPicture", full_);
    picture.SetLocalPosition({0, 2.2f, 0});
    Sprite sprite;
    sprite.image = ad.image;
    sprite.size = {3.4f, 3.4f};
    sprite.order = o + 2;
    picture.AddSprite(sprite);
  }
  Label("HouseAdTitle", full_, {0, -0.3f}, ad.title, 0.75f, kWhite, o + 2, true);
  Label("HouseAdLine", full_, {0, -1.3f}, ad.line, 0.42f, kWhite, o + 2);
  status_ = Label("HouseAdStatus", full_, {0, -2.4f}, "", 0.4f, kWhite, o + 2);
  Object close = Box("HouseAdClose", full_, {0, -3.6f}, {3.6f, 1.1f}, kWhite, o + 3);
  Label("HouseAdCloseText", close, {0, 0}, closeText, 0.5f, kInk, o + 4);
  Button button;
  button.onClick = "CloseAd";
  // The target is the driver, not the ad's root: both have a CloseAd operation, but only the
  // driver's has a callback behind it.
  button.target = driver_.Id();
  close.AddButton(button);
}

void HouseAdViews::SetStatus(const std::string& text) {
  // Does nothing when no full-screen ad is up, since HideFullScreen clears the handle.
  if (status_) status_.GetText().text = text;
}

void HouseAdViews::HideFullScreen() {
  if (full_) Destroy(full_);
  full_ = {};
  status_ = {};
}

void HouseAdViews::Release() {
  if (auto* layer = driver_ ? driver_.GetComponent<HouseAdLayer>() : nullptr) {
    layer->tick = nullptr;
    layer->close = nullptr;
  }
}

}  // namespace quad::engine
