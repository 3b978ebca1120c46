/*
 * Draws one frame of the engine without a window: a software renderer paints into a surface in
 * memory, and the pixels are then copied out as a tightly packed RGBA image. Each step that fails
 * ends the call with no image and, if the caller passed `why`, a reason.
 */
#include "engine/sdl/Screenshot.h"

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <memory>

#include "engine/sdl/SceneDrawer.h"

namespace quad::engine {

std::optional<ImageData> RenderToImage(const Engine& engine, int width, int height, std::string* why,
                                       const std::string& regularFont, const std::string& boldFont) {
  auto fail = [why](std::string reason) -> std::optional<ImageData> {
    if (why) *why = std::move(reason) + " (" + SDL_GetError() + ")";
    return std::nullopt;
  };
  if (width <= 0 || height <= 0) {
    if (why) *why = "the picture size must be positive";
    return std::nullopt;
  }
  // Declared before the renderer so that it is freed after it, since the renderer draws into this
  // memory.
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
  if (!surface)
    return fail("cannot make a " + std::to_string(width) + "x" + std::to_string(height) + " surface");
  std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer(
      SDL_CreateSoftwareRenderer(surface.get()), SDL_DestroyRenderer);
  if (!renderer) return fail("cannot make a software renderer");

  ImageData image;
  {
    SceneDrawer drawer(renderer.get(), regularFont, boldFont);  // its textures go before the renderer
    drawer.Draw(engine);
    // SDL queues drawing commands; until they are flushed the surface may lack part of the
    // picture.
    if (SDL_RenderFlush(renderer.get()) != 0) return fail("cannot finish drawing");
    // The software renderer draws straight into the surface, which is RGBA bytes already.
    image.width = width;
    image.height = height;
    image.rgba.resize(std::size_t(width) * std::size_t(height) * 4);
    SDL_LockSurface(surface.get());
    const auto* pixels = static_cast<const std::uint8_t*>(surface->pixels);
    // Copied row by row because a surface row may be padded: with width 3, row 2 starts at byte 24
    // in the image but at 2 * pitch in the surface.
    for (int y = 0; y < height; ++y)
      std::memcpy(image.rgba.data() + std::size_t(y) * std::size_t(width) * 4,
                  pixels + std::size_t(y) * std::size_t(surface->pitch), std::size_t(width) * 4);
    SDL_UnlockSurface(surface.get());
  }
  return image;
}

}  // namespace quad::engine
