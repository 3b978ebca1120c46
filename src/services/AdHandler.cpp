#include "services/AdHandler.h"

namespace ludo {

void AdHandler::Awake() {
  Instance = this;
}

void AdHandler::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

}  // namespace ludo
