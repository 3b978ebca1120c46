// Plain value types shared by the game and the engine.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quad {

struct Vec2 {
  float x = 0;
  float y = 0;
  friend bool operator==(const Vec2&, const Vec2&) = default;
};

struct Vec3 {
  float x = 0;
  float y = 0;
  float z = 0;
  Vec2 XY() const { return {x, y}; }
  friend bool operator==(const Vec3&, const Vec3&) = default;
};

struct Color {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;
  friend bool operator==(const Color&, const Color&) = default;
};

// An axis-aligned box in world units.
struct Rect {
  Vec2 center;
  Vec2 size;
  float Left() const { return center.x - size.x * 0.5f; }
  float Right() const { return center.x + size.x * 0.5f; }
  float Bottom() const { return center.y - size.y * 0.5f; }
  float Top() const { return center.y + size.y * 0.5f; }
  bool Contains(Vec2 p) const { return p.x >= Left() && p.x <= Right() && p.y >= Bottom() && p.y <= Top(); }
};

// Decoded pixels, 8-bit RGBA, rows top to bottom.
struct ImageData {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// Mono 16-bit PCM.
struct ClipData {
  int sampleRate = 44100;
  std::vector<std::int16_t> samples;
  double Seconds() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0.0; }
};

}  // namespace quad
