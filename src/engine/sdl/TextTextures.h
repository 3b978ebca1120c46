// Text labels rendered with SDL_ttf into textures, cached by (text, pixel height, colour, bold).
//
// A font that cannot be opened is reported once in the log; its labels are then not drawn.
#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/Text.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace quad::engine {

class TextTextures {
 public:
  struct Texture {
    SDL_Texture* texture = nullptr;  // null: nothing to draw
    int width = 0;                   // pixels
    int height = 0;
  };

  TextTextures(SDL_Renderer* renderer, std::string regularFont, std::string boldFont);
  ~TextTextures();
  TextTextures(const TextTextures&) = delete;
  TextTextures& operator=(const TextTextures&) = delete;

  // The label at the given glyph height in pixels; valid until the next EndFrame.
  Texture Get(const TextLabel& label, int pixelHeight);
  // Drops the textures that were not asked for lately, so changing texts do not pile up.
  void EndFrame();
  std::size_t CachedCount() const { return cache_.size(); }

 private:
  struct Entry {
    Texture texture;
    unsigned long lastUsed = 0;
  };
  TTF_Font* Font(int pixelHeight, bool bold);

  SDL_Renderer* renderer_;
  std::string paths_[2];
  bool failed_[2] = {false, false};
  bool ttfReady_ = false;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  std::unordered_map<std::string, Entry> cache_;
  unsigned long frame_ = 0;
};

}  // namespace quad::engine
