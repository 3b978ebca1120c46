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

// Draws the part of a sprite that lies on the screen. Software renderers scale a sprite into a
// temporary surface as big as its whole destination, so a full-screen cover drawn far past the
// edges (the transition overlay) would cost a large allocation and a slow frame every time.
void CopyOnScreen(SDL_Renderer* renderer, SDL_Texture* texture, SDL_FRect dst, int width, int height) {
  const float x0 = std::max(dst.x, 0.0f), y0 = std::max(dst.y, 0.0f);
  const float x1 = std::min(dst.x + dst.w, float(width)), y1 = std::min(dst.y + dst.h, float(height));
  if (x1 <= x0 || y1 <= y0) return;
  if (x0 == dst.x && y0 == dst.y && x1 == dst.x + dst.w && y1 == dst.y + dst.h) {
    SDL_RenderCopyF(renderer, texture, nullptr, &dst);
    return;
  }
  int tw = 0, th = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  // The texture's matching part, widened to whole texels; the destination follows the widening.
  const float sx = float(tw) / dst.w, sy = float(th) / dst.h;
  const int u0 = std::clamp(int(std::floor((x0 - dst.x) * sx)), 0, tw - 1);
  const int v0 = std::clamp(int(std::floor((y0 - dst.y) * sy)), 0, th - 1);
  const int u1 = std::clamp(int(std::ceil((x1 - dst.x) * sx)), u0 + 1, tw);
  const int v1 = std::clamp(int(std::ceil((y1 - dst.y) * sy)), v0 + 1, th);
  const SDL_Rect src{u0, v0, u1 - u0, v1 - v0};
  SDL_FRect part{dst.x + float(u0) / sx, dst.y + float(v0) / sy, float(u1 - u0) / sx, float(v1 - v0) / sy};
  // A single texel across looks the same on any part of it: cut exactly at the screen's edge, or
  // the software renderer would scale it into a temporary surface as big as the whole cover.
  if (src.w == 1) part.x = x0, part.w = x1 - x0;
  if (src.h == 1) part.y = y0, part.h = y1 - y0;
  SDL_RenderCopyF(renderer, texture, &src, &part);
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
  DropLayer();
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
  engine.LetGoOfPixels(image);  // the texture is the picture from now on
  SDL_SetTextureBlendMode(slot.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(slot.texture, SDL_ScaleModeLinear);
  return slot.texture;
}

bool SceneDrawer::Drawn::Same(const Drawn& o) const {
  auto same = [](Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
  return sprite == o.sprite && version == o.version && x == o.x && y == o.y && w == o.w && h == o.h &&
         align == o.align && bold == o.bold && same(tint, o.tint) && same(textColor, o.textColor) &&
         image == o.image;
}

bool SceneDrawer::Drawn::CloseTo(const Drawn& o) const {
  constexpr float kNear = 2;  // pixels: slower than 60 pixels a second at 30 frames a second
  auto near = [](float a, float b) { return std::fabs(a - b) <= kNear; };
  return sprite == o.sprite && version == o.version && near(x, o.x) && near(y, o.y) && near(w, o.w) &&
         near(h, o.h) && align == o.align && bold == o.bold && image == o.image;
}

void SceneDrawer::DrawOne(const Engine& engine, const DrawItem& item, int width, int height) {
  if (item.kind == DrawItem::Kind::Sprite) {
    if (item.tint.a <= 0) return;  // fully faded: nothing to see
    SDL_Texture* texture = TextureFor(engine, item.image);
    if (!texture) return;
    SDL_SetTextureColorMod(texture, ToByte(item.tint.r), ToByte(item.tint.g), ToByte(item.tint.b));
    SDL_SetTextureAlphaMod(texture, ToByte(item.tint.a));
    CopyOnScreen(renderer_, texture, ToSdl(item.pixels), width, height);
  } else if (item.text) {
    const TextLabel& label = *item.text;
    // The engine's box is the label's estimated one, scale included; its height is exact.
    TextTextures::Texture text = texts_.Get(label, int(std::lround(item.pixels.h)));
    if (!text.texture) return;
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

void SceneDrawer::DropLayer() {
  if (layer_.texture) SDL_DestroyTexture(layer_.texture);
  layer_ = Layer{};
}

void SceneDrawer::ClearToBackground() {
  Color bg = Background();
  SDL_SetRenderDrawColor(renderer_, ToByte(bg.r), ToByte(bg.g), ToByte(bg.b), 255);
  SDL_RenderClear(renderer_);
}

bool SceneDrawer::MakeLayer(const Engine& engine, const std::vector<DrawItem>& items, std::size_t count,
                            int width, int height) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) != 0 || !(info.flags & SDL_RENDERER_TARGETTEXTURE)) return false;
  if (!layer_.texture || layer_.width != width || layer_.height != height) {
    DropLayer();
    layer_.texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!layer_.texture) return false;
    SDL_SetTextureBlendMode(layer_.texture, SDL_BLENDMODE_NONE);    // opaque: it is the screen's bottom
    SDL_SetTextureScaleMode(layer_.texture, SDL_ScaleModeNearest);  // copied pixel for pixel
    layer_.width = width;
    layer_.height = height;
  }
  if (SDL_SetRenderTarget(renderer_, layer_.texture) != 0) {
    DropLayer();
    return false;
  }
  ClearToBackground();
  for (std::size_t i = 0; i < count; ++i) DrawOne(engine, items[i], width, height);
  SDL_SetRenderTarget(renderer_, nullptr);
  layer_.items = count;
  return true;
}

void SceneDrawer::Draw(const Engine& engine) {
  // The screen is the renderer's whole output, in its own pixels: no letterbox.
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  const std::vector<DrawItem> items = engine.CollectDrawList(engine.ScreenOf(width, height));

  // How many items at the bottom are drawn as in the last frame.
  std::vector<Drawn> drawn(items.size());
  std::size_t same = 0;
  bool onlyIdleMotion = items.size() == last_.size();
  for (std::size_t i = 0; i < items.size(); ++i) {
    const DrawItem& item = items[i];
    Drawn& d = drawn[i];
    d.sprite = item.kind == DrawItem::Kind::Sprite;
    d.x = item.pixels.x, d.y = item.pixels.y, d.w = item.pixels.w, d.h = item.pixels.h;
    d.tint = item.tint;
    if (d.sprite) {
      d.image = item.image;
      d.version = engine.ImageVersion(item.image);
    } else if (item.text) {
      d.image = item.text->text;
      d.textColor = item.text->color;
      d.align = int(item.text->align);
      d.bold = item.text->bold;
    }
    const bool kept = i < last_.size() && d.Same(last_[i]);
    if (same == i && kept) ++same;
    if (!kept) onlyIdleMotion = onlyIdleMotion && i < last_.size() && d.CloseTo(last_[i]);
  }
  const bool sizeKept = layer_.width == width && layer_.height == height;
  if (layer_.items > same || !sizeKept) layer_.items = 0;
  // A run that stayed the same over two frames is kept; a longer one replaces a shorter.
  constexpr std::size_t kWorthKeeping = 4;
  const std::size_t stable = std::min(same, lastSame_);
  if (stable >= kWorthKeeping && stable >= layer_.items + kWorthKeeping &&
      !MakeLayer(engine, items, stable, width, height))
    layer_.items = 0;
  last_ = std::move(drawn);
  lastSame_ = same;
  // Over a kept layer: a pulse or a wiggle, not a piece on its way.
  onlyIdleMotion_ = onlyIdleMotion && layer_.items > 0;

  std::size_t first = 0;
  if (layer_.items > 0) {
    SDL_RenderCopy(renderer_, layer_.texture, nullptr, nullptr);
    first = layer_.items;
  } else {
    ClearToBackground();
  }
  for (std::size_t i = first; i < items.size(); ++i) DrawOne(engine, items[i], width, height);
  texts_.EndFrame();
}

}  // namespace quad::engine
