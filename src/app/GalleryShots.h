// The gallery's pictures: each a short script of what a player does before the picture is taken.
#pragma once

#include <string>
#include <vector>

namespace ludo::app {

struct GalleryStep {
  enum class Kind {
    Start,      // a: the scene the app starts with
    Click,      // a: the object clicked by name, through the hit test
    Call,       // a: object, b: operation (for controls no player can reach, e.g. a hidden button)
    Back,       // the back key
    Wait,       // seconds of game time
    PlayUntil,  // a: "choice", "shared", "capture", "victory": the automatic player plays on until then
    Offline,    // the device loses its network
  };
  Kind kind;
  std::string a;
  std::string b;
  double seconds = 0;
};

struct GalleryShot {
  std::string file;     // without size or extension
  std::string caption;  // what the picture shows
  std::vector<GalleryStep> steps;
};

std::vector<GalleryShot> GalleryShots();

}  // namespace ludo::app
