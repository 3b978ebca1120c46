// The game's pictures as painters: each paints one named picture when it is first drawn.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Types.h"

namespace ludo::content {

using NamedImage = std::pair<std::string, quad::ImageData>;
struct NamedPainter {
  std::string name;
  std::function<quad::ImageData()> paint;
};

std::vector<NamedPainter> MatchArtPainters();
std::vector<NamedImage> DrawMatchArt();  // every match picture painted at once (tests, benches)

std::vector<NamedImage> PaintAll(const std::vector<NamedPainter>& painters);

// Registers each picture to be painted when it is first drawn. One painting serves every engine
// of the process that holds it at the time; a window lets it go once it is a texture.
void RegisterPainted(const std::vector<NamedPainter>& painters);
// Keeps every painting for the rest of the process (many engines one after another, as the
// gallery makes them, then paint each picture once).
void KeepPaintedArt();

}  // namespace ludo::content
