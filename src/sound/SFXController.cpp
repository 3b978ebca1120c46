#include "sound/SFXController.h"

namespace ludo {

void SFXController::PlaySound(const std::string& /*source*/) {}

}  // namespace ludo
