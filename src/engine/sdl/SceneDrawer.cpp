#include "engine/sdl/SceneDrawer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "platform/Engine.h"

#ifndef QUAD_FONT_PATH
#define QUAD_FONT_PATH "DejaVuSans.ttf"
#endif
#ifndef QUAD_FONT_BOLD_PATH
#define QUAD_FONT_BOLD_PATH "DejaVuSans-Bold.ttf"
#endif

namespace quad::engine {

namespace {

Uint8 ToByte(float v) {
  return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_FRect ToSdl(const PixelRect& r) {
  return {r.x, r.y, r.w, r.h};
}

}  // namespace

SceneDrawer::SceneDrawer(SDL_Renderer* renderer, std::string regularFont, std::string boldFont)
    : renderer_(renderer),
      texts_(renderer, regularFont.empty() ? QUAD_FONT_PATH : std::move(regularFont),
             boldFont.empty() ? QUAD_FONT_BOLD_PATH : std::move(boldFont)) {}

SceneDrawer::~SceneDrawer() {
  for (auto& [name, image] : images_)
    if (image.texture) SDL_DestroyTexture(image.texture);
}

SDL_Texture* SceneDrawer::TextureFor(const Engine& engine, const std::string& image) {
  std::uint64_t version = engine.ImageVersion(image);
  auto it = images_.find(image);
  if (it != images_.end() && it->second.version == version) return it->second.texture;
  if (it == images_.end()) it = images_.emplace(image, ImageTexture{}).first;
  ImageTexture& slot = it->second;
  if (slot.texture) SDL_DestroyTexture(slot.texture);
  slot = ImageTexture{nullptr, version};
  const ImageData* data = engine.FindImage(image);
  if (!data || data->width <= 0 || data->height <= 0 ||
      data->rgba.size() < std::size_t(data->width) * std::size_t(data->height) * 4)
    return nullptr;  // unknown or malformed: drawn as nothing, tried again when re-registered
  slot.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, data->width,
                                   data->height);
  if (!slot.texture) {
    Log("draw: cannot make a texture for image '" + image + "' (" + SDL_GetError() + ")");
    return nullptr;
  }
  SDL_UpdateTexture(slot.texture, nullptr, data->rgba.data(), data->width * 4);
  SDL_SetTextureBlendMode(slot.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(slot.texture, SDL_ScaleModeLinear);
  return slot.texture;
}

void SceneDrawer::Draw(const Engine& engine) {
  // The screen is the renderer's whole output, in its own pixels: no letterbox.
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  Color bg = Background();
  SDL_SetRenderDrawColor(renderer_, ToByte(bg.r), ToByte(bg.g), ToByte(bg.b), 255);
  SDL_RenderClear(renderer_);

  for (const DrawItem& item : engine.CollectDrawList(engine.ScreenOf(width, height))) {
    if (item.kind == DrawItem::Kind::Sprite) {
      SDL_Texture* texture = TextureFor(engine, item.image);
      if (!texture) continue;
      SDL_SetTextureColorMod(texture, ToByte(item.tint.r), ToByte(item.tint.g), ToByte(item.tint.b));
      SDL_SetTextureAlphaMod(texture, ToByte(item.tint.a));
      SDL_FRect dst = ToSdl(item.pixels);
      SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
    } else if (item.text) {
      const TextLabel& label = *item.text;
      // The engine's box is the label's estimated one, scale included; its height is exact.
      TextTextures::Texture text = texts_.Get(label, int(std::lround(item.pixels.h)));
      if (!text.texture) continue;
      // The object's position is the text's left edge, centre or right edge by its alignment;
      // the real width comes from the font, so the text is placed from that edge.
      float x = label.align == TextLabel::Align::Left    ? item.pixels.x
                : label.align == TextLabel::Align::Right ? item.pixels.x + item.pixels.w
                                                         : item.pixels.Center().x;
      if (label.align == TextLabel::Align::Center) x -= text.width * 0.5f;
      if (label.align == TextLabel::Align::Right) x -= float(text.width);
      SDL_FRect dst{x, item.pixels.Center().y - text.height * 0.5f, float(text.width), float(text.height)};
      SDL_SetTextureAlphaMod(text.texture, ToByte(item.tint.a));  // the label's alpha, dimmed or faded
      SDL_RenderCopyF(renderer_, text.texture, nullptr, &dst);
    }
  }
  texts_.EndFrame();
}

}  // namespace quad::engine
