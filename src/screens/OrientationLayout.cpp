#include "screens/OrientationLayout.h"

#include "platform/Engine.h"

namespace ludo {
namespace {

// Every descendant of `root`, parents before their children.
void CollectTree(quad::Object root, std::vector<quad::Object>& out) {
  for (const quad::Object& child : root.Children()) {
    out.push_back(child);
    CollectTree(child, out);
  }
}

}  // namespace

void OrientationLayout::Add(quad::Object control, ScreenPlacement portrait, ScreenPlacement landscape) {
  Entry& entry = entries_.emplace_back(Entry{control, portrait, landscape, {}, control.Scale()});
  const bool wide = Landscape(quad::ScreenWidth(), quad::ScreenHeight());
  Place(entry, wide ? landscape : portrait);
}

void OrientationLayout::Start() {
  Apply();
}

void OrientationLayout::Update() {
  if (quad::ScreenWidth() != width_ || quad::ScreenHeight() != height_) Apply();
}

void OrientationLayout::Apply() {
  width_ = quad::ScreenWidth();
  height_ = quad::ScreenHeight();
  landscape_ = Landscape(width_, height_);
  for (Entry& entry : entries_)
    if (entry.control) Place(entry, landscape_ ? entry.landscape : entry.portrait);
}

void OrientationLayout::Place(Entry& entry, const ScreenPlacement& placement) {
  quad::Object control = entry.control;
  control.SetScreenAnchor(placement.anchor);
  control.SetPosition(placement.at);
  const float s = placement.scale;
  if (s == 1 && entry.parts.empty()) return;  // never scaled: its tree stays as it was built
  if (entry.parts.empty()) {
    std::vector<quad::Object> tree;
    CollectTree(control, tree);
    for (const quad::Object& o : tree) entry.parts.push_back({o, o.Scale(), o.LocalPosition()});
  }
  // Scale is each object's own, so the tree shrinks as one: every part's size and its offset
  // from its parent.
  control.SetScale({entry.builtScale.x * s, entry.builtScale.y * s});
  for (const Part& part : entry.parts) {
    if (!part.object) continue;
    quad::Object o = part.object;
    o.SetScale({part.scale.x * s, part.scale.y * s});
    o.SetLocalPosition({part.local.x * s, part.local.y * s, part.local.z});
  }
}

}  // namespace ludo
