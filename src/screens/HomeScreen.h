// The home screen: the play button, the settings panel with the sound-effect and music toggles,
// the links to the publisher's other games and the exit pop-up that the back key opens.
#pragma once

#include <string>

#include "platform/Component.h"

namespace ludo {

class HomeScreen : public quad::Component {
 public:
  // Set by the scene.
  quad::Object ExitPopUp;
  quad::Object SettingPanel;
  quad::Object playBtn;                          // the handlers reach it by the object's name, "playBtn"
  quad::Object Sfx;                              // icon of the sound-effect toggle
  quad::Object Music;                            // icon of the music toggle
  std::string SfxOn, SfxOff, MusicOn, MusicOff;  // the icons' faces (image names)

  void settingClicked();
  void cancelClicked();
  void SfxClicked();
  void MusicClicked();
  void onYesClick();
  void onNoClick();
  void moreAppClicked();
  void PuzzleMoreAppClicked();
  void PlayClicked();
  void PrivacyPolicyClicked() {}
  void IAgreeClicked() {}

  void Awake() override;
  void Start() override;
  void Update() override;
  const quad::OperationTable* Operations() const override;

 private:
  static void SetPlayButtonEnabled(bool enabled);
  static void SetMusicMuted(bool muted);
  static void Show(quad::Object icon, const std::string& face);
};

}  // namespace ludo
