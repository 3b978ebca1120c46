// A scene object that carries only a text label: titles, captions, counters.
#pragma once

#include <string>

#include "platform/Engine.h"

namespace ludo::content {

inline quad::Object Label(const std::string& name, const std::string& text, quad::Vec2 at, float height,
                          quad::Color color, bool bold = false) {
  quad::Object o = quad::CreateObject(name);
  o.SetPosition(at);
  quad::TextLabel label;
  label.text = text;
  label.height = height;
  label.color = color;
  label.bold = bold;
  o.AddText(label);
  return o;
}

}  // namespace ludo::content
