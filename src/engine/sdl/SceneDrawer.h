// Draws the engine's draw list onto an SDL renderer, whose whole output is the screen.
//
// Sprite textures are made from the registered images when first drawn and made again when an
// image is registered anew (Engine::ImageVersion). Used by the window and by screenshots alike.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/sdl/TextTextures.h"
#include "platform/Types.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace quad::engine {

class Engine;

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

 private:
  struct ImageTexture {
    SDL_Texture* texture = nullptr;
    std::uint64_t version = 0;
  };
  SDL_Texture* TextureFor(const Engine& engine, const std::string& image);

  SDL_Renderer* renderer_;
  TextTextures texts_;
  std::unordered_map<std::string, ImageTexture> images_;
};

}  // namespace quad::engine
