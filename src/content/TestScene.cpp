/*
 * Builds a scene from generated images and one generated tone, with a controller that answers the
 * button and the back key and keeps a sprite sliding. BuildTestScene registers the images and the
 * clip before it creates the objects that name them. The controller later finds those objects by
 * name, so a name changed in the builder must change in the controller too.
 */
#include "content/TestScene.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "content/Labels.h"

namespace ludo::content {

namespace {

// Anti-aliased rounded rectangle of the given corner radius (in pixels); a circle when the
// radius is half the size. White, so that a sprite's tint gives it its colour.
quad::ImageData RoundedImage(int width, int height, float radius) {
  quad::ImageData image{width, height,
                        std::vector<std::uint8_t>(std::size_t(width) * std::size_t(height) * 4)};
  float hx = width * 0.5f, hy = height * 0.5f;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Signed distance from the pixel centre to the rounded box's edge.
      float qx = std::abs(x + 0.5f - hx) - (hx - radius);
      float qy = std::abs(y + 0.5f - hy) - (hy - radius);
      // Beyond the inner box on both axes, the distance runs from the corner circle's centre;
      // inside the box, the larger of the two negative offsets counts. The result is negative
      // inside the shape and 0 on its edge.
      float outside =
          std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
      // The edge ramp is one pixel wide: a centre on the edge gives 0.5, half a pixel inside gives
      // 1 and half a pixel outside gives 0.
      float coverage = std::clamp(0.5f - outside, 0.0f, 1.0f);
      std::uint8_t* p = &image.rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
      p[0] = p[1] = p[2] = 255;
      p[3] = std::uint8_t(std::lround(coverage * 255));
    }
  }
  return image;
}

quad::ClipData Beep() {
  quad::ClipData clip;
  // Multiplying first matters in integers, as 15 / 100 alone would be 0.
  const int samples = clip.sampleRate * 15 / 100;  // 0.15 s
  clip.samples.resize(std::size_t(samples));
  for (int i = 0; i < samples; ++i) {
    double t = double(i) / clip.sampleRate;
    // The level rises over the first 200 samples and falls over the last 0.05 s, so the tone
    // neither starts nor stops with a jump that would be heard as a click.
    double envelope = std::min(1.0, (samples - i) / (0.05 * clip.sampleRate)) * std::min(1.0, i / 200.0);
    clip.samples[std::size_t(i)] =
        std::int16_t(std::lround(9000 * envelope * std::sin(2 * std::numbers::pi * 880 * t)));
  }
  return clip;
}

quad::Color Rgb(int r, int g, int b) {
  return {r / 255.0f, g / 255.0f, b / 255.0f, 1};
}

class TestSceneController : public quad::Component {
 public:
  // The builder puts the slider at kSlideLeft, so the first move has to go right.
  void Start() override { SlideTo(kSlideRight); }

  void Update() override {
    if (!quad::BackKeyDown()) return;
    ++backPresses_;
    quad::Find("BackCount").GetText().text = "Back pressed (" + std::to_string(backPresses_) + ")";
    quad::Log("TestScene: back pressed " + std::to_string(backPresses_));
  }

  void PlaySound() {
    quad::Find("SoundButton").GetAudioSource().Play();
    ++clicks_;
    quad::Find("ClickCount").GetText().text = "Clicks: " + std::to_string(clicks_);
    quad::Log("TestScene: sound button clicked " + std::to_string(clicks_));
  }

  // The key must equal the onClick text that BuildTestScene gives the button. The table is static,
  // so the returned pointer stays valid after the call.
  const quad::OperationTable* Operations() const override {
    static const auto table =
        quad::MakeOperations<TestSceneController>({{"PlaySound", &TestSceneController::PlaySound}});
    return &table;
  }

 private:
  static constexpr quad::Vec2 kSlideLeft{-3.8f, -6.2f};
  static constexpr quad::Vec2 kSlideRight{3.8f, -6.2f};

  // Each move passes the opposite end to its callback, which starts the next move, so the slide
  // has no last step. The exact comparison works because the two constants are the only targets
  // ever passed. The callback holds `this`, so the controller must still exist when it runs.
  void SlideTo(quad::Vec2 target) {
    quad::Object slider = quad::Find("Slider");
    quad::Vec2 next = target == kSlideRight ? kSlideLeft : kSlideRight;
    quad::MoveTo(slider, target, 1.6, quad::Ease::SineInOut, [this, next] { SlideTo(next); });
  }

  int clicks_ = 0;
  int backPresses_ = 0;
};

quad::Object Picture(const std::string& name, const char* image, quad::Vec2 at, quad::Vec2 size,
                     quad::Color tint, int order) {
  quad::Object o = quad::CreateObject(name);
  o.SetPosition(at);
  o.AddSprite({.image = image, .size = size, .tint = tint, .order = order});
  return o;
}

// The checks let the scene be built again without drawing or registering what the engine already
// holds.
void RegisterResources() {
  if (!quad::HasImage("test_round_square"))
    quad::RegisterImage("test_round_square", RoundedImage(128, 128, 28));
  // Radius 64 is half of 128, so the inner box shrinks to a point and a circle is left.
  if (!quad::HasImage("test_circle")) quad::RegisterImage("test_circle", RoundedImage(128, 128, 64));
  // Drawn in the shape they are shown in, so their corners stay round.
  if (!quad::HasImage("test_panel")) quad::RegisterImage("test_panel", RoundedImage(192, 312, 16));
  // Image and sprite share their proportions: 250 by 80 pixels for 5.0 by 1.6 units is 50 pixels a
  // unit both ways. The panel has 20 a unit, from 192 by 312 for 9.6 by 15.6.
  if (!quad::HasImage("test_button")) quad::RegisterImage("test_button", RoundedImage(250, 80, 24));
  if (!quad::HasClip("beep")) quad::RegisterClip("beep", Beep());
}

void BuildTestScene() {
  RegisterResources();
  // Created before the button, which needs this object's id as its click target.
  quad::Object controller = quad::CreateObject("TestScene");
  controller.AddComponent<TestSceneController>();

  Picture("Panel", "test_panel", {0, 0.6f}, {9.6f, 15.6f}, Rgb(34, 46, 62), 0);
  Label("Title", "Quadrillo", {0, 6.6f}, 1.3f, Rgb(255, 255, 255), true);
  const quad::Color teams[] = {Rgb(52, 120, 230), Rgb(225, 60, 60), Rgb(60, 175, 90), Rgb(240, 200, 40)};
  // The dots stand at x = -3, -1, 1 and 3, circles and rounded squares in turn.
  for (int i = 0; i < 4; ++i)
    Picture("Dot_" + std::to_string(i + 1), i % 2 ? "test_round_square" : "test_circle",
            {-3.0f + 2.0f * float(i), 4.0f}, {1.4f, 1.4f}, teams[i], 10);

  quad::Object button =
      Picture("SoundButton", "test_button", {0, 0.6f}, {5.0f, 1.6f}, Rgb(250, 250, 250), 20);
  button.AddButton({.onClick = "PlaySound", .target = controller.Id()});
  quad::AudioSource beep;
  beep.clip = "beep";
  button.AddAudioSource(beep);
  quad::Object caption = Label("Label", "Play sound", {0, 0.6f}, 0.6f, Rgb(30, 40, 55), true);
  caption.SetParent(button);
  // One above the button's own order of 20, so that the caption is drawn over it.
  caption.GetText().order = 21;

  Label("ClickCount", "Clicks: 0", {0, -1.4f}, 0.6f, Rgb(220, 225, 235));
  Label("BackCount", "", {0, -2.8f}, 0.6f, Rgb(240, 200, 40));
  Picture("Slider", "test_circle", {-3.8f, -6.2f}, {1.0f, 1.0f}, Rgb(255, 255, 255), 30);
}

}  // namespace

// Only the function is handed over here; no object exists until it is called.
quad::SceneEntry TestSceneEntry() {
  return {kTestSceneName, BuildTestScene};
}

void RegisterTestScene() {
  quad::SetSceneList({TestSceneEntry()});
}

}  // namespace ludo::content
