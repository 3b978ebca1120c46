// Registered images: painted by the game when first drawn, or decoded from outside bytes.
#include <algorithm>

#include "engine/EngineImpl.h"
#include "engine/ImageDecode.h"

namespace quad {

using engine::Cur;

// Registering a name again replaces its entry and gives it a new version. The painter stays empty,
// which marks pixels that cannot be made again.
void RegisterImage(std::string name, ImageData image) {
  auto* I = Cur();
  if (!I) return;
  auto& entry = I->images[std::move(name)];
  entry = {std::make_shared<const ImageData>(std::move(image)), {}, ++I->imageVersion};
}

// Nothing is painted here; the null image makes FindImage call the painter at the first lookup.
void RegisterImagePainter(std::string name, ImagePainter paint) {
  auto* I = Cur();
  if (!I) return;
  auto& entry = I->images[std::move(name)];
  entry = {nullptr, std::move(paint), ++I->imageVersion};
}

bool HasImage(std::string_view name) {
  auto* I = Cur();
  return I && I->images.find(name) != I->images.end();
}

bool DecodeImage(std::span<const std::uint8_t> bytes, const std::string& name) {
  const engine::ImageLimits defaults;
  // The other overload takes one limit for both sides, so the smaller default is passed and
  // neither default is exceeded.
  return DecodeImage(bytes, name, defaults.maxBytes, std::min(defaults.maxWidth, defaults.maxHeight));
}

bool DecodeImage(std::span<const std::uint8_t> bytes, const std::string& name, std::size_t maxBytes,
                 int maxSide) {
  auto* I = Cur();
  if (!I) return false;
  std::string why;
  std::optional<ImageData> image = engine::DecodeImageBytes(
      bytes, &why, {.maxBytes = maxBytes, .maxWidth = maxSide, .maxHeight = maxSide});
  // A refused image leaves an entry already registered under this name as it was.
  if (!image) {
    I->Emit("image '" + name + "' refused: " + why);
    return false;
  }
  RegisterImage(name, std::move(*image));
  return true;
}

}  // namespace quad

namespace quad::engine {

// Painted pixels are kept in the entry for later lookups. The returned pointer is borrowed:
// LetGoOfPixels or a new registration of the name can end its life.
const ImageData* Engine::FindImage(std::string_view name) const {
  auto it = impl_->images.find(name);
  if (it == impl_->images.end()) return nullptr;
  ImageEntry& entry = it->second;
  if (!entry.image && entry.paint) entry.image = entry.paint();
  return entry.image.get();
}

// Drops only pixels a painter can produce again; a decoded image would be lost. The version stays
// the same, so repainting does not count as a change.
void Engine::LetGoOfPixels(std::string_view name) const {
  auto it = impl_->images.find(name);
  if (it != impl_->images.end() && it->second.paint) it->second.image.reset();
}

std::uint64_t Engine::ImageVersion(std::string_view name) const {
  auto it = impl_->images.find(name);
  return it == impl_->images.end() ? 0 : it->second.version;
}

}  // namespace quad::engine
