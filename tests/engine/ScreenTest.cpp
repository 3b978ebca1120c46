// The screen layer and the world on one screen: sizes and places in pixels, the hit test across
// both layers, a held button's look, the click guard after a load, the first picture of a scene,
// and the event log that scripts drive the window by.
#include <tuple>

#include "EngineFixture.h"

namespace quad::engine::test {
namespace {

class ScreenTest : public EngineTest {
 protected:
  explicit ScreenTest(EngineConfig config = {.seed = 42}) : EngineTest(std::move(config)) {}

  // An object on the screen layer at `anchor`, with a sprite.
  Object Anchored(const std::string& name, Vec2 anchor, Vec2 at, Vec2 size, int order) {
    Object o = Probed(name);
    o.SetScreenAnchor(anchor);
    o.SetPosition(at);
    o.AddSprite({.image = name, .size = size, .order = order});
    return o;
  }
  Object InWorld(const std::string& name, Vec2 at, Vec2 size, int order) {
    Object o = Probed(name);
    o.SetPosition(at);
    o.AddSprite({.image = name, .size = size, .order = order});
    return o;
  }
  const DrawItem* Drawn(const std::string& image) {
    items_ = GetEngine().CollectDrawList();
    for (const DrawItem& d : items_)
      if (d.kind == DrawItem::Kind::Sprite && d.image == image) return &d;
    return nullptr;
  }
  std::string HitAt(Vec2 pixel) { return GetEngine().HitTest(pixel).Name(); }
  Journal Reached() const {
    Journal out;
    for (const auto& line : *journal_)
      if (line.ends_with(".Click") || line.ends_with(".Ping")) out.push_back(line);
    return out;
  }

  std::vector<DrawItem> items_;
};

void ExpectPixels(const PixelRect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 0.01f);
  EXPECT_NEAR(r.y, y, 0.01f);
  EXPECT_NEAR(r.w, w, 0.01f);
  EXPECT_NEAR(r.h, h, 0.01f);
}

TEST_F(ScreenTest, ChildrenOfAnAnchoredRootStandInScreenUnitsAndScaleStillMultiplies) {
  backend_.SetScreenSize(540, 960);  // 50 pixels a screen unit
  OneScene([&] {
    Object bar = Anchored("bar", {0, 1}, {1, -1}, {2, 1}, 0);
    Object icon = CreateObject("Icon", bar);
    icon.SetLocalPosition({1, 0, 0});
    icon.SetScale({2, 2});
    icon.AddSprite({.image = "icon", .size = {1, 1}});
    Object label = CreateObject("Label", bar);
    label.AddText({.text = "Hi", .height = 0.5f});
  });
  Frame();
  ASSERT_TRUE(Drawn("bar") && Drawn("icon"));
  EXPECT_TRUE(Drawn("bar")->screenLayer);
  ExpectPixels(Drawn("bar")->pixels, 0, 25, 100, 50);
  ExpectPixels(Drawn("icon")->pixels, 50, 0, 100, 100);
  const auto text = std::find_if(items_.begin(), items_.end(), [](const DrawItem& d) { return d.text; });
  ASSERT_NE(text, items_.end());
  EXPECT_NEAR(text->pixels.h, 25, 0.01f);
  EXPECT_NEAR(text->pixels.Center().y, 50, 0.01f);
}

TEST_F(ScreenTest, HitTestTakesTheTopMostAreaWhicheverLayerAndFollowsAResize) {
  OneScene([&] {
    Anchored("Panel", {0.5f, 0.5f}, {0, 0}, {6, 6}, 20).AddClickArea();
    InWorld("Die", {0, 0}, {2, 2}, 50).AddClickArea();                   // stands above the panel
    Anchored("PopUp", {0.5f, 0.5f}, {0, 0}, {3, 3}, 60).AddClickArea();  // and this above both
    InWorld("Under", {0, 0}, {8, 8}, 10).AddClickArea();                 // created last, drawn lowest
  });
  Frame();
  EXPECT_EQ(HitAt({540, 960}), "PopUp");
  Find("PopUp").SetActive(false);
  EXPECT_EQ(HitAt({540, 960}), "Die");
  EXPECT_EQ(HitAt({540 + 250, 960}), "Panel");
  EXPECT_EQ(HitAt({540 + 350, 960}), "Under");  // world 3.5 units: inside the 8 x 8 box
  EXPECT_EQ(HitAt({540 + 450, 960}), "");

  backend_.SetScreenSize(720, 1280);  // 66.7 pixels a unit on both layers
  Frame();
  EXPECT_EQ(HitAt({360 + 150, 640}), "Panel");  // outside the die's 66.7, inside the panel's 200
  EXPECT_EQ(HitAt({360 + 250, 640}), "Under");
  const std::optional<Vec2> die = GetEngine().ClickPoint(Find("Die"));
  ASSERT_TRUE(die);
  EXPECT_NEAR(die->x, 360, 0.01f);
  EXPECT_NEAR(die->y, 640, 0.01f);
  EXPECT_TRUE(backend_.Click("Die"));
  EXPECT_FALSE(backend_.Click("Under")) << "its centre is under the die";
  EXPECT_EQ(Reached(), (Journal{"Die.Click", "Die.Click"}));
  // What a script may click by name: only the areas a click at their centre reaches.
  std::vector<std::string> listed;
  for (const Clickable& c : GetEngine().Clickables()) listed.push_back(c.name);
  EXPECT_EQ(listed, (std::vector<std::string>{"Die"}));
}

// Ads whose banner covers as much as the test says.
class BannerAds : public AdSdk {
 public:
  float height = 0;
  float BannerHeight() const override { return height; }
  void ShowSplash(const std::optional<SplashConfig>&) override {}
  void DisableReturnAds() override {}
  std::shared_ptr<AdBanner> ShowDefaultBanner(AdPosition) override { return nullptr; }
  void ShowDefaultInterstitial(AdFormat) override {}
  std::shared_ptr<AdInterstitial> CreateInterstitial() override { return nullptr; }
  void BackPressed() override {}
  void SetUserConsent(const std::string&, bool, std::int64_t) override {}
};

// The layouts skip reading the sizes while the count stands: it must move with each of them, and
// the sizes read at one count must be the sizes while it stands.
TEST_F(ScreenTest, ScreenChangesMovesWithTheScreenTheBannerAndTheCamera) {
  BannerAds ads;
  GetEngine().SetAds(&ads);
  OneScene([] {});
  Frame(0.1);
  const auto sizes = [] { return std::tuple(ScreenWidth(), ScreenHeight(), CameraOrthographicSize()); };
  const std::uint64_t at = ScreenChanges();
  const auto read = sizes();
  Frame(0.1);
  CreateObject("Other");  // the banner is asked again: still as it was
  EXPECT_EQ(ScreenChanges(), at);
  EXPECT_EQ(sizes(), read);

  std::uint64_t last = at;
  const auto moves = [&](const char* what) {
    const std::uint64_t now = ScreenChanges();
    EXPECT_NE(now, last) << what;
    last = now;
  };
  backend_.SetScreenSize(720, 1280);
  moves("a new screen size");
  EXPECT_EQ(ScreenWidth(), 720);
  ads.height = 1;  // seen once an object came or went
  CreateObject("Banner");
  moves("a banner");
  EXPECT_LT(ScreenHeight(), 1280);
  SetCameraOrthographicSize(5);
  moves("a camera size");
  const auto now = sizes();
  Frame(0.1);
  EXPECT_EQ(ScreenChanges(), last);
  EXPECT_EQ(sizes(), now);
  GetEngine().SetAds(nullptr);
}

// A window's size changes without a word to the engine: it is read again in every frame. (The
// headless screen reports its changes, and is read only after one.)
class WindowServices : public Services {
 public:
  void OpenUrl(const std::string&) override {}
  bool InternetReachable() override { return false; }
  int ScreenWidth() override { return width; }
  int ScreenHeight() override { return height; }
  void Quit() override {}
  int width = 1080, height = 1920;
};

TEST_F(ScreenTest, AWindowsUnreportedResizeIsSeenInTheNextFrame) {
  WindowServices window;
  GetEngine().SetServices(&window);
  OneScene([] {});
  Frame();
  const std::uint64_t at = ScreenChanges();
  Frame();
  EXPECT_EQ(ScreenChanges(), at);  // read again, the same
  window.width = 1920;
  window.height = 1080;
  Frame();
  EXPECT_NE(ScreenChanges(), at);
  EXPECT_EQ(std::pair(ScreenWidth(), ScreenHeight()), std::pair(1920, 1080));
  EXPECT_EQ(GetEngine().Screen().Width(), 1920);
  GetEngine().SetServices(nullptr);
}

TEST_F(ScreenTest, HeldButtonIsDrawnDarkerAndSmallerWhileThePointerIsOnIt) {
  Object button;
  OneScene([&] {
    button = Anchored("Play", {0.5f, 0}, {0, 1}, {4, 1}, 0);
    button.AddButton({.onClick = "Ping"});
    Anchored("Plain", {0.5f, 1}, {0, -1}, {4, 1}, 0).AddClickArea();
  });
  Frame();
  const Vec2 on = *GetEngine().ClickPoint(button);
  auto look = [&] {
    const DrawItem* d = Drawn("Play");
    return std::make_pair(d->tint.r, d->pixels.w);
  };
  EXPECT_EQ(look(), std::make_pair(1.0f, 400.0f));
  GetEngine().PointerDown(on);
  Frame();
  EXPECT_NEAR(look().first, 0.85f, 1e-5f);
  EXPECT_NEAR(look().second, 384, 0.01f);
  EXPECT_NEAR(Drawn("Play")->pixels.Center().x, on.x, 0.01f) << "shrinks about its centre";
  GetEngine().PointerMove({on.x, on.y - 300});  // slides off: normal again
  Frame();
  EXPECT_EQ(look(), std::make_pair(1.0f, 400.0f));
  GetEngine().PointerMove(on);
  Frame();
  EXPECT_NEAR(look().first, 0.85f, 1e-5f);
  GetEngine().PointerUp(on);
  Frame();
  EXPECT_EQ(look(), std::make_pair(1.0f, 400.0f));
  EXPECT_EQ(Reached(), (Journal{"Play.Ping"}));

  // A button that does not take the click, and a plain click area, never look pressed.
  button.GetButton().interactable = false;
  GetEngine().PointerDown(on);
  Frame();
  EXPECT_EQ(look(), std::make_pair(1.0f, 400.0f));
  GetEngine().PointerUp(on);
  const Vec2 plain = *GetEngine().ClickPoint(Find("Plain"));
  GetEngine().PointerDown(plain);
  Frame();
  EXPECT_EQ(Drawn("Plain")->tint.r, 1.0f);
  EXPECT_EQ(Drawn("Plain")->pixels.w, 400.0f);
}

// Loads scene "B" when its button is clicked.
class Loader : public Component {
 public:
  void Load() { LoadScene("B"); }
  const OperationTable* Operations() const override {
    static const auto table = MakeOperations<Loader>({{"Load", &Loader::Load}});
    return &table;
  }
};

// Shows "started" once its Start has run.
class Starter : public Component {
 public:
  void Start() override { GameObject().GetSprite().image = "started"; }
};

class GuardTest : public ScreenTest {
 protected:
  GuardTest() : ScreenTest({.seed = 42, .clickGuardSeconds = 0.25}) {}

  void Build() {
    Scenes({{"A",
             [] {
               Object go = CreateObject("Go");
               go.AddSprite({.size = {2, 2}});
               go.SetPosition(Vec2{0, 4});
               go.AddComponent<Loader>();
               go.AddButton({.onClick = "Load"});
               Object old = CreateObject("Old");  // where B's target will be
               old.AddSprite({.size = {2, 2}});
               old.AddComponent<Loader>();
               old.AddButton({.onClick = "Load"});
             }},
            {"B", [this] {
               Object target = Probed("Target");
               target.AddSprite({.image = "built", .size = {2, 2}});
               target.AddClickArea();
               target.AddComponent<Starter>();
             }}});
  }
  void Click(Vec2 pixel, double dt) {
    GetEngine().PointerDown(pixel);
    GetEngine().PointerUp(pixel);
    Frame(dt);
  }
  const Vec2 go_{540, 960 - 400};
  const Vec2 centre_{540, 960};
};

TEST_F(GuardTest, PressesWaitUntilTheNewSceneHasBeenShownStartedForAMoment) {
  Build();
  Frame(0.1);  // the first picture of "A": clicks count from 0.35
  Click(go_, 0.1);
  EXPECT_EQ(ActiveSceneName(), "A") << "a click 0.1 s after the first picture is ignored";
  EXPECT_TRUE(GetEngine().Clickables().empty());
  ASSERT_TRUE(GetEngine().NextWakeTime());
  EXPECT_NEAR(*GetEngine().NextWakeTime(), 0.35, 1e-9) << "a sleeping window wakes when clicks count";
  Frame(0.1);
  Click(go_, 0.1);  // at 0.4
  EXPECT_EQ(ActiveSceneName(), "B");
  EXPECT_FALSE(GetEngine().ReadyToDraw());
  Frame(0.1);  // the first picture of "B", at 0.5: clicks count from 0.75
  Click(centre_, 0.1);
  Click(centre_, 0.1);
  EXPECT_TRUE(Reached().empty());
  EXPECT_EQ(HitAt(centre_), "Target") << "the hit test itself is not held back";
  Click(centre_, 0.1);  // at 0.8
  EXPECT_EQ(Reached(), (Journal{"Target.Click"}));
  ASSERT_EQ(GetEngine().Clickables().size(), 1u);
}

TEST_F(GuardTest, PressOnTheOldSceneReleasedOnTheNewOneNeverClicks) {
  Build();
  Frame(0.1);
  Frame(0.5);  // past the guard of the first picture
  GetEngine().PointerDown(go_);
  GetEngine().PointerUp(go_);
  GetEngine().PointerDown(centre_);  // held on "Old" while "B" comes in
  Frame(0.1);
  EXPECT_EQ(ActiveSceneName(), "B");
  Frame(1);
  Frame(1);
  GetEngine().PointerUp(centre_);  // long after the guard, on "Target"
  Frame(0.1);
  EXPECT_TRUE(Reached().empty());
  EXPECT_FALSE(LastClickTarget());
}

TEST_F(GuardTest, FirstPictureOfAScenePicturesItStartedAndTheIdleWaitWaitsForIt) {
  Build();
  Frame(0.1);
  Frame(0.5);  // past the guard of the first picture
  Click(go_, 0.1);
  ASSERT_EQ(ActiveSceneName(), "B");
  EXPECT_FALSE(GetEngine().ReadyToDraw()) << "built but not started: not to be drawn";
  EXPECT_TRUE(GetEngine().Animating()) << "the window must not sleep before the started picture";
  Frame(0.1);
  EXPECT_TRUE(GetEngine().ReadyToDraw());
  ASSERT_TRUE(Drawn("started"));
  EXPECT_FALSE(Drawn("built"));
  EXPECT_FALSE(GetEngine().Animating());
}

class EventLogTest : public ScreenTest {
 protected:
  EventLogTest() {
    GetEngine().SetEventLog([this](std::string_view line) { events_.emplace_back(line); });
  }
  // The lines since the last call.
  std::vector<std::string> Events() {
    std::vector<std::string> out(events_.begin() + std::ptrdiff_t(read_), events_.end());
    read_ = events_.size();
    return out;
  }
  std::vector<std::string> events_;
  std::size_t read_ = 0;
};

TEST_F(EventLogTest, ScenesPanelsSoundsAddressesPrefsAndWhatCanBeClicked) {
  Object piece, popUp, close;
  RegisterClip("beep", ClipData{.samples = std::vector<std::int16_t>(441)});
  OneScene([&] {
    piece = InWorld("Piece", {1, 2}, {1, 1}, 0);
    piece.AddClickArea();
    AudioSource beep;
    beep.clip = "beep";
    piece.AddAudioSource(beep);
    Anchored("Play", {0.5f, 0}, {0, 1}, {4, 1}, 10).AddButton({.onClick = "Ping"});
    popUp = Anchored("PopUp", {0.5f, 0.5f}, {0, 0}, {6, 4}, 20);
    popUp.MarkAsPanel();
    popUp.SetActive(false);
    close = CreateObject("Close", popUp);
    close.SetLocalPosition({0, -1, 0});
    close.AddSprite({.size = {2, 1}, .order = 21});
    close.AddButton({.onClick = "Ping", .target = piece.Id()});
  });
  EXPECT_EQ(Events(), (std::vector<std::string>{"scene Scene"}));
  Frame();
  EXPECT_EQ(Events(), (std::vector<std::string>{"screen 1080x1920", "clickables",
                                                "click Piece OnPointerClick 590 710 100 100",
                                                "click Play Ping 340 1770 400 100"}));
  Frame();
  EXPECT_TRUE(Events().empty()) << "nothing changed";

  popUp.SetActive(true);
  Frame();
  EXPECT_EQ(Events(), (std::vector<std::string>{
                          "shown PopUp", "clickables", "click Piece OnPointerClick 590 710 100 100",
                          "click Play Ping 340 1770 400 100", "click Close Ping 440 1010 200 100"}));
  close.GetButton().interactable = false;
  Frame();
  EXPECT_EQ(Events().size(), 3u) << "a button that takes no clicks is not listed";

  backend_.SetScreenSize(720, 1280);
  Frame();
  EXPECT_EQ(Events(), (std::vector<std::string>{"screen 720x1280", "clickables",
                                                "click Piece OnPointerClick 393 473 67 67",
                                                "click Play Ping 227 1180 267 67"}));

  // A moving piece is listed once, where it comes to rest.
  MoveTo(piece, {1, 0}, 0.3, Ease::Linear, nullptr);
  for (int i = 0; i < 5; ++i) Frame();
  const std::vector<std::string> moved = Events();
  EXPECT_EQ(std::count(moved.begin(), moved.end(), "clickables"), 1);
  EXPECT_EQ(moved.at(1), "click Piece OnPointerClick 393 607 67 67");

  piece.GetAudioSource().Play();
  OpenUrl("https://example.org/a b");
  SetPrefInt("isRate", 1);
  SetPrefFloat("volume", 0.5f);
  SetPrefString("name", "Ana\nMaria");
  Destroy(popUp);
  Frame();
  EXPECT_EQ(Events(),
            (std::vector<std::string>{"sound beep on Piece", "open https://example.org/a_b", "pref isRate=1",
                                      "pref volume=0.5", "pref name=Ana_Maria", "hidden PopUp"}));
}

}  // namespace
}  // namespace quad::engine::test
