// Offers the newest published version of the game once per run, or forces it: the published
// version comes from the remote setting "version" ("1.2.0#force" or "1.2.0#normal").
#pragma once

#include <string>

#include "platform/Component.h"

namespace ludo {

class VersionUpdate : public quad::Component {
 public:
  // Set by the scene.
  quad::Object updatePanel;
  quad::Object no;

  static inline bool firstTime = true;  // until the panel has been shown in this run

  // Every "." removed, each rest read as a decimal 32-bit integer: is the app's number smaller?
  // A string that does not read so means no update.
  static bool IsUpdateAvailable(const std::string& appVersion, const std::string& liveVersion);

  void UpdateClicked();
  void UpdateCancel();
  void Start() override;
  const quad::OperationTable* Operations() const override;
};

}  // namespace ludo
