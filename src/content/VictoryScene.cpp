#include <string>

#include "content/Art.h"
#include "content/SceneParts.h"
#include "content/Scenes.h"
#include "screens/VictoryController.h"

namespace ludo::content {

void BuildVictoryScreenScene() {
  RegisterMatchArt();
  Caption("Title", "Victory", 5.0f, 1.2f);
  Caption("Result", "", 3.0f, 0.6f);
  quad::Object screen = quad::CreateObject("VictoryScreen");
  screen.AddComponent<VictoryController>();
  MenuButton("ReplayGame", "Play again", -1.0f, screen);
  MenuButton("ReturnHome", "Home", -2.6f, screen);
}

}  // namespace ludo::content
