#include <string>

#include "content/Art.h"
#include "content/Labels.h"
#include "content/SceneParts.h"
#include "content/Scenes.h"
#include "screens/HomeScreen.h"

namespace ludo::content {

void BuildHomeScreenScene() {
  RegisterMatchArt();
  Caption("Title", "Quadrillo", 4.0f, 1.2f);
  quad::Object screen = quad::CreateObject("HomeScreen");
  screen.AddComponent<HomeScreen>();
  MenuButton("PlayClicked", "Play", 0, screen);
}

}  // namespace ludo::content
