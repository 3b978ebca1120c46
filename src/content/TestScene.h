// A small scene that shows the engine and a backend working before the game's scenes exist:
// drawn sprites, a title, a button that beeps and counts its clicks, a sprite sliding to and fro,
// and a label that counts presses of the back key.
//
// Objects by name: "TestScene" (the controller), "Title", "SoundButton" (a button with the
// audio source), "SoundButton/Label", "ClickCount", "BackCount", "Slider", "Dot_1".."Dot_4".
// Images: "test_round_square", "test_circle", "test_panel", "test_button". Clip: "beep".
#pragma once

#include "platform/Engine.h"

namespace ludo::content {

inline constexpr const char* kTestSceneName = "TestScene";

// The scene's entry, for a scene list that holds it among others.
quad::SceneEntry TestSceneEntry();
// Sets the scene list to the test scene alone.
void RegisterTestScene();

}  // namespace ludo::content
