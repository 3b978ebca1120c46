// Pictures painted on demand and shared between the engines of a process.
#include <map>
#include <memory>
#include <mutex>

#include "content/DrawArt.h"
#include "platform/Engine.h"

namespace ludo::content {
namespace {

struct Painting {
  std::weak_ptr<const quad::ImageData> shared;
  std::shared_ptr<const quad::ImageData> kept;  // only under KeepPaintedArt
};

struct Paintings {
  std::mutex lock;
  std::map<std::string, Painting, std::less<>> byName;
  bool keep = false;
};

Paintings& All() {
  static Paintings paintings;
  return paintings;
}

// Holds the lock while painter.paint() runs, so engines asking at once share one painting. A
// painter must not call Paint or KeepPaintedArt itself, as the mutex is not recursive.
std::shared_ptr<const quad::ImageData> Paint(const NamedPainter& painter) {
  Paintings& all = All();
  std::lock_guard guard(all.lock);
  Painting& slot = all.byName[painter.name];
  std::shared_ptr<const quad::ImageData> image = slot.shared.lock();
  // An expired weak pointer means the last holder let the picture go, so it is painted again.
  if (!image) {
    image = std::make_shared<const quad::ImageData>(painter.paint());
    slot.shared = image;
  }
  if (all.keep) slot.kept = image;
  return image;
}

}  // namespace

std::vector<NamedImage> PaintAll(const std::vector<NamedPainter>& painters) {
  std::vector<NamedImage> art;
  art.reserve(painters.size());
  for (const NamedPainter& p : painters) art.emplace_back(p.name, p.paint());
  return art;
}

void RegisterPainted(const std::vector<NamedPainter>& painters) {
  // The lambda copies p, so the painter outlives the caller's vector.
  for (const NamedPainter& p : painters) quad::RegisterImagePainter(p.name, [p] { return Paint(p); });
}

// Only sets the flag: a picture painted earlier becomes kept the next time Paint is asked for it.
void KeepPaintedArt() {
  std::lock_guard guard(All().lock);
  All().keep = true;
}

}  // namespace ludo::content
