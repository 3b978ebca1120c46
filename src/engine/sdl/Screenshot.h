// Rendering a frame without any display: SDL's software renderer onto a memory surface.
#pragma once

#include <optional>
#include <string>

#include "platform/Types.h"

namespace quad::engine {

class Engine;

// The engine's current draw list as RGBA pixels of the given size, laid out for that screen.
// Nothing, with the reason in *why, when SDL cannot make the surface or renderer.
std::optional<ImageData> RenderToImage(const Engine& engine, int width, int height, std::string* why,
                                       const std::string& regularFont = {}, const std::string& boldFont = {});

}  // namespace quad::engine
