// Registered images: made by the game at start-up or decoded from outside bytes.
#include <algorithm>

#include "engine/EngineImpl.h"
#include "engine/ImageDecode.h"

namespace quad {

using engine::Cur;

void RegisterImage(std::string name, ImageData image) {
  auto* I = Cur();
  if (!I) return;
  auto& entry = I->images[std::move(name)];
  entry.image = std::move(image);
  entry.version = ++I->imageVersion;
}

bool HasImage(std::string_view name) {
  auto* I = Cur();
  return I && I->images.find(name) != I->images.end();
}

bool DecodeImage(std::span<const std::uint8_t> bytes, const std::string& name) {
  const engine::ImageLimits defaults;
  return DecodeImage(bytes, name, defaults.maxBytes, std::min(defaults.maxWidth, defaults.maxHeight));
}

bool DecodeImage(std::span<const std::uint8_t> bytes, const std::string& name, std::size_t maxBytes,
                 int maxSide) {
  auto* I = Cur();
  if (!I) return false;
  std::string why;
  std::optional<ImageData> image = engine::DecodeImageBytes(
      bytes, &why, {.maxBytes = maxBytes, .maxWidth = maxSide, .maxHeight = maxSide});
  if (!image) {
    I->Emit("image '" + name + "' refused: " + why);
    return false;
  }
  RegisterImage(name, std::move(*image));
  return true;
}

}  // namespace quad

namespace quad::engine {

const ImageData* Engine::FindImage(std::string_view name) const {
  auto it = impl_->images.find(name);
  return it == impl_->images.end() ? nullptr : &it->second.image;
}

std::uint64_t Engine::ImageVersion(std::string_view name) const {
  auto it = impl_->images.find(name);
  return it == impl_->images.end() ? 0 : it->second.version;
}

}  // namespace quad::engine
