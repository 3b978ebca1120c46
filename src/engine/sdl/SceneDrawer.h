// Draws the engine's draw list onto an SDL renderer, whose whole output is the screen.
//
// Sprite textures are made from the registered images when first drawn and made again when an
// image is registered anew (Engine::ImageVersion). Used by the window and by screenshots alike.
//
// What does not move is drawn once: the run of items at the bottom of the list that stayed the
// same for two frames (the board, its squares, the pieces at rest) is kept in a texture of the
// screen's size, and each frame copies it and draws only the items above it, in the list's order.
// Any change in that run (an object moved, shown, hidden, tinted, made or gone, a picture
// registered anew) or a new screen size drops the layer.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/sdl/TextTextures.h"
#include "platform/Types.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace quad::engine {

class Engine;
struct DrawItem;

class SceneDrawer {
 public:
  // The renderer must outlive the drawer. Font paths default to the game's DejaVu Sans.
  explicit SceneDrawer(SDL_Renderer* renderer, std::string regularFont = {}, std::string boldFont = {});
  ~SceneDrawer();
  SceneDrawer(const SceneDrawer&) = delete;
  SceneDrawer& operator=(const SceneDrawer&) = delete;

  // Clears to the background and draws every item, laid out for the renderer's output size.
  void Draw(const Engine& engine);

  static Color Background() { return {0.09f, 0.11f, 0.14f, 1}; }

  // The renderer lost its target textures (a device reset): the kept layer is drawn anew.
  void DropLayer();

  // Whether the last frame moved only a little over a kept layer: every item in the same place
  // within a few pixels, at most tinted anew (a pulse, a wiggle), the same items as the frame
  // before. The window draws such frames less often.
  bool OnlyIdleMotion() const { return onlyIdleMotion_; }

 private:
  struct ImageTexture {
    SDL_Texture* texture = nullptr;
    std::uint64_t version = 0;
  };
  // An item as drawn, to tell whether the next frame draws it the same.
  struct Drawn {
    bool sprite = true;
    std::string image;  // or the text
    std::uint64_t version = 0;
    float x = 0, y = 0, w = 0, h = 0;
    Color tint;
    Color textColor;
    int align = 0;
    bool bold = false;
    bool Same(const Drawn& other) const;
    bool CloseTo(const Drawn& other) const;  // the same picture or text, moved or tinted a little
  };
  struct Layer {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    std::size_t items = 0;  // how many items of the list's bottom it holds
  };
  SDL_Texture* TextureFor(const Engine& engine, const std::string& image);
  void ClearToBackground();
  void DrawOne(const Engine& engine, const DrawItem& item, int width, int height);
  // Keeps the bottom `count` items of the list in the layer; false when the renderer cannot.
  bool MakeLayer(const Engine& engine, const std::vector<DrawItem>& items, std::size_t count, int width,
                 int height);

  SDL_Renderer* renderer_;
  TextTextures texts_;
  std::unordered_map<std::string, ImageTexture> images_;
  std::vector<Drawn> last_;   // the last frame's items
  std::size_t lastSame_ = 0;  // how many of the last frame's bottom items were as the frame before
  Layer layer_;
  bool onlyIdleMotion_ = false;
};

}  // namespace quad::engine
