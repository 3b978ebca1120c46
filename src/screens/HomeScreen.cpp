/*
 * Runs the home screen: the effects and music switches, the settings panel, the exit pop-up and
 * the way to the mode selection. Both switches live in the preferences as "On" or "Off"; Start
 * reads them back to set the icons and the music's mute, and each click flips the stored word and
 * the icon together. The pop-up and the play button are kept opposite: opening the one disables
 * the other, and closing it with the back key or the No handler enables it again.
 */
#include "screens/HomeScreen.h"

#include "platform/Engine.h"
#include "services/AdHandler.h"
#include "sound/UISoundController.h"

namespace ludo {
namespace {
constexpr const char* kSfxPref = "SfxPref";
constexpr const char* kMusicPref = "MusicPref";
constexpr const char* kOn = "On";
constexpr const char* kOff = "Off";

void Store(const char* key, const char* value) {
  quad::SetPrefString(key, value);
  quad::SavePrefs();
}

// Takes the name of a setting, not the address itself; when that setting is empty, nothing opens.
void OpenLink(const char* setting) {
  const std::string address = quad::Setting(setting);
  if (!address.empty()) quad::OpenUrl(address);
}
}  // namespace

// Finds the button by name on each call, and changes nothing when the scene has no such object.
void HomeScreen::SetPlayButtonEnabled(bool enabled) {
  if (quad::Object play = quad::Find("playBtn")) play.GetButton().enabled = enabled;
}

void HomeScreen::SetMusicMuted(bool muted) {
  if (quad::Object music = quad::Find("MusicGameObject")) music.GetAudioSource().SetMute(muted);
}

void HomeScreen::Show(quad::Object icon, const std::string& face) {
  icon.GetSprite().image = face;
}

void HomeScreen::Awake() {
  quad::SetSleepTimeoutNever();
}

void HomeScreen::Start() {
  ExitPopUp.SetActive(false);
  SettingPanel.SetActive(false);
  // On a first run neither key exists, so both are stored as "On" before the reads below.
  if (!quad::HasPrefKey(kMusicPref)) {
    Show(Music, MusicOn);
    Store(kMusicPref, kOn);
  }
  if (!quad::HasPrefKey(kSfxPref)) {
    Show(Sfx, SfxOn);
    Store(kSfxPref, kOn);
  }
  // Any value but "On" turns the effects off.
  const bool sfxOn = quad::GetPrefString(kSfxPref) == kOn;
  Show(Sfx, sfxOn ? SfxOn : SfxOff);
  // Writes the value back so that only the two known words remain: a stored "yes" becomes "Off".
  quad::SetPrefString(kSfxPref, sfxOn ? kOn : kOff);
  quad::SavePrefs();
  // Only "Off" mutes the music; another value is kept as it is.
  const bool musicOff = quad::GetPrefString(kMusicPref) == kOff;
  Show(Music, musicOff ? MusicOff : MusicOn);
  SetMusicMuted(musicOff);
  quad::SavePrefs();
}

void HomeScreen::Update() {
  if (!quad::BackKeyDown()) return;
  if (ExitPopUp.ActiveSelf()) {
    ExitPopUp.SetActive(false);
    SetPlayButtonEnabled(true);
    // Without this return the same key press would open the pop-up again just below.
    return;
  }
  // The pop-up stands alone: the settings panel closes under it.
  SettingPanel.SetActive(false);
  ExitPopUp.SetActive(true);
  SetPlayButtonEnabled(false);
}

void HomeScreen::settingClicked() {
  UISoundController::ButtonSound();
  SettingPanel.SetActive(true);
}

void HomeScreen::cancelClicked() {
  UISoundController::ButtonSound();
  SettingPanel.SetActive(false);
}

void HomeScreen::SfxClicked() {
  UISoundController::ButtonSound();  // before the flip: the click follows the old setting
  const bool wasOn = quad::GetPrefString(kSfxPref) == kOn;
  Show(Sfx, wasOn ? SfxOff : SfxOn);
  Store(kSfxPref, wasOn ? kOff : kOn);
}

void HomeScreen::MusicClicked() {
  UISoundController::ButtonSound();
  const bool wasOn = quad::GetPrefString(kMusicPref) == kOn;
  Show(Music, wasOn ? MusicOff : MusicOn);
  // The old state serves as the new mute flag: music that was on is now muted.
  SetMusicMuted(wasOn);
  Store(kMusicPref, wasOn ? kOff : kOn);
}

void HomeScreen::onYesClick() {
  UISoundController::ButtonSound();
  // The exit ad ends the app; until the ad SDK is wired in, the confirm button ends it here.
  if (AdHandler::Instance)
    AdHandler::Instance->ShowExitAd();
  else
    quad::Quit();
}

void HomeScreen::onNoClick() {
  UISoundController::PlayButtonSound();
  ExitPopUp.SetActive(false);
  SetPlayButtonEnabled(true);
}

void HomeScreen::moreAppClicked() {
  OpenLink("moreGamesLink");
}

void HomeScreen::PuzzleMoreAppClicked() {
  OpenLink("puzzleGameLink");
}

void HomeScreen::PlayClicked() {
  UISoundController::ButtonSound();
  quad::LoadScene("GameSelection");
}

// The table is built on the first call and shared by every instance, so the returned pointer stays
// valid.
const quad::OperationTable* HomeScreen::Operations() const {
  static const auto table = quad::MakeOperations<HomeScreen>({
      {"settingClicked", &HomeScreen::settingClicked},
      {"cancelClicked", &HomeScreen::cancelClicked},
      {"SfxClicked", &HomeScreen::SfxClicked},
      {"MusicClicked", &HomeScreen::MusicClicked},
      {"onYesClick", &HomeScreen::onYesClick},
      {"onNoClick", &HomeScreen::onNoClick},
      {"moreAppClicked", &HomeScreen::moreAppClicked},
      {"PuzzleMoreAppClicked", &HomeScreen::PuzzleMoreAppClicked},
      {"PlayClicked", &HomeScreen::PlayClicked},
      {"PrivacyPolicyClicked", &HomeScreen::PrivacyPolicyClicked},
      {"IAgreeClicked", &HomeScreen::IAgreeClicked},
  });
  return &table;
}

}  // namespace ludo
