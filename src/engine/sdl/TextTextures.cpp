/*
 * Turns text labels into textures and keeps them between frames. Get builds a key from the label
 * and returns the cached texture, or on a miss takes a face from Font, renders a surface, uploads
 * it and caches the result. EndFrame advances the frame counter that Get stamps on entries, and
 * uses those stamps to evict. The renderer must outlive this object, whose destructor destroys
 * textures made with it.
 */
#include "engine/sdl/TextTextures.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"

namespace quad::engine {

namespace {

constexpr std::size_t kKeepCached = 256;      // below this many textures nothing is evicted
constexpr unsigned long kUnusedFrames = 120;  // evict what was not drawn for this long

std::uint8_t ToByte(float v) {
  return std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Alpha is left out because Get renders opaque, so labels differing only in alpha share a texture.
// The text comes last, after a letter that ends the height and four single characters, so no two
// labels run together: 32 pixels, bold gives "32b", then alignment, colour bytes, '|' and the
// text.
std::string CacheKey(const TextLabel& label, int pixelHeight) {
  std::string key;
  key.reserve(label.text.size() + 16);
  key += std::to_string(pixelHeight);
  key += label.bold ? 'b' : 'r';
  key += char('0' + int(label.align));
  key += char(ToByte(label.color.r));
  key += char(ToByte(label.color.g));
  key += char(ToByte(label.color.b));
  key += '|';
  key += label.text;
  return key;
}

}  // namespace

TextTextures::TextTextures(SDL_Renderer* renderer, std::string regularFont, std::string boldFont)
    : renderer_(renderer), paths_{std::move(regularFont), std::move(boldFont)} {
  ttfReady_ = TTF_Init() == 0;
  if (!ttfReady_)
    Log(std::string("text: SDL_ttf did not start (") + TTF_GetError() + "); texts are not drawn");
}

TextTextures::~TextTextures() {
  for (auto& [key, entry] : cache_)
    if (entry.texture.texture) SDL_DestroyTexture(entry.texture.texture);
  // Fonts must be closed while SDL_ttf is still running, hence before TTF_Quit.
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
  if (ttfReady_) TTF_Quit();
}

TTF_Font* TextTextures::Font(int pixelHeight, bool bold) {
  if (!ttfReady_) return nullptr;
  int which = bold ? 1 : 0;
  if (failed_[which]) which = 0;  // a missing bold face falls back to the regular one
  if (failed_[which]) return nullptr;
  // Keyed by the face really used, so bold texts that fell back share the regular font's entry.
  auto key = std::make_pair(pixelHeight, which == 1);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(paths_[which].c_str(), pixelHeight);
  if (!font) {
    // One failed open rules the face out at every size.
    failed_[which] = true;
    Log("text: cannot open font " + paths_[which] + " (" + TTF_GetError() + ")" +
        (which == 1 ? "; bold texts use the regular face" : "; texts are not drawn"));
    return which == 1 ? Font(pixelHeight, false) : nullptr;
  }
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  fonts_.emplace(key, font);
  return font;
}

TextTextures::Texture TextTextures::Get(const TextLabel& label, int pixelHeight) {
  if (label.text.empty() || pixelHeight < 1) return {};
  // Capped before the key is built, so requests for 600 and 800 share one 512 entry.
  pixelHeight = std::min(pixelHeight, 512);
  std::string key = CacheKey(label, pixelHeight);
  if (auto it = cache_.find(key); it != cache_.end()) {
    it->second.lastUsed = frame_;
    return it->second.texture;
  }
  Entry entry;
  entry.lastUsed = frame_;
  if (TTF_Font* font = Font(pixelHeight, label.bold)) {
    SDL_Color color{ToByte(label.color.r), ToByte(label.color.g), ToByte(label.color.b), 255};
    SDL_Surface* surface = nullptr;
    if (label.text.find('\n') != std::string::npos) {
      // The alignment stays set on the shared font, so it is set again before each multi-line
      // render.
      TTF_SetFontWrappedAlign(font, label.align == TextLabel::Align::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                    : label.align == TextLabel::Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                             : TTF_WRAPPED_ALIGN_CENTER);
      // Wrap width 0 breaks only at the text's own newlines.
      surface = TTF_RenderUTF8_Blended_Wrapped(font, label.text.c_str(), color, 0);
    } else {
      surface = TTF_RenderUTF8_Blended(font, label.text.c_str(), color);
    }
    if (surface) {
      entry.texture.texture = SDL_CreateTextureFromSurface(renderer_, surface);
      entry.texture.width = surface->w;
      entry.texture.height = surface->h;
      SDL_FreeSurface(surface);
      if (entry.texture.texture) {
        SDL_SetTextureBlendMode(entry.texture.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.texture.texture, SDL_ScaleModeLinear);
      }
    }
  }
  // Failures are cached too, so a broken label costs one attempt, not one per frame.
  return cache_.emplace(std::move(key), entry).first->second.texture;
}

void TextTextures::EndFrame() {
  ++frame_;
  if (cache_.size() <= kKeepCached) return;
  for (auto it = cache_.begin(); it != cache_.end();) {
    // With more than 256 entries, one last used in frame 10 goes when the counter reaches 131.
    // Cached failures age out likewise and are then tried again.
    if (frame_ - it->second.lastUsed > kUnusedFrames) {
      if (it->second.texture.texture) SDL_DestroyTexture(it->second.texture.texture);
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace quad::engine
