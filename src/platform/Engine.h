// The engine as the game sees it: scenes, lookups, templates, time, input, randomness, sound
// clips, images, preferences, and the platform's services. One engine runs per process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Animation.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "platform/Types.h"
#include "platform/Web.h"

namespace quad {

// ---- Scenes -------------------------------------------------------------------------------
// Content registers the scene list once; a scene is built by a function that creates its objects.
using SceneBuilder = std::function<void()>;
struct SceneEntry {
  std::string name;
  SceneBuilder build;
};
void SetSceneList(std::vector<SceneEntry> scenes);

// Both take effect at the end of the current frame. An unknown name or index is logged.
void LoadScene(std::string_view name);
void LoadScene(int buildIndex);
std::string ActiveSceneName();
int ActiveSceneIndex();

// Called after a load, once the new scene's objects exist: (previous name, new name).
using SceneChangedHandler = std::function<void(const std::string&, const std::string&)>;
int OnActiveSceneChanged(SceneChangedHandler handler);  // returns a subscription id
void RemoveSceneChangedHandler(int id);

// ---- Objects -------------------------------------------------------------------------------
Object CreateObject(std::string name, Object parent = {});
void Destroy(Object object);  // at the end of the frame, with its children
// Active objects only, in creation order. Find also takes "Parent/Child" paths.
Object Find(std::string_view nameOrPath);
std::vector<Object> FindAllWithTag(std::string_view tag);
Object FindWithTag(std::string_view tag);

// Resource templates: a function that builds an object (and its children); instantiated by name.
using TemplateBuilder = std::function<Object()>;
void RegisterTemplate(std::string name, TemplateBuilder build);
Object Instantiate(std::string_view templateName);  // none (and a log line) when unknown
// Takes an instance out of play as Destroy would, but keeps it: it goes inactive now, so no
// lookup finds it, and a later Instantiate of its template hands it out again exactly as freshly
// built (place, scale, pictures, animators at their first state, children as they were). An
// object that is no template's instance, or whose tree has components, is destroyed instead.
void Recycle(Object instance);

// Calls a named operation on the components of an object; false (and a log line) when no
// component of the object has it.
bool CallOperation(Object object, std::string_view operation);

// ---- Time and input ------------------------------------------------------------------------
double Time();       // seconds since the engine started, from the backend's clock
double DeltaTime();  // the duration of the last frame
std::uint64_t FrameCount();
bool BackKeyDown();  // the back key went down in this frame

// ---- Randomness ----------------------------------------------------------------------------
// Uniform integer, minimum included, maximum excluded. One seeded source per run.
int RandomRange(int minInclusive, int maxExclusive);

// ---- Resources -----------------------------------------------------------------------------
void RegisterImage(std::string name, ImageData image);
// A picture painted when it is first drawn, not when it is registered. Pixels that a window has
// made into a texture are let go and painted again only if needed once more; a painter may hand
// the same pixels to several engines.
using ImagePainter = std::function<std::shared_ptr<const ImageData>()>;
void RegisterImagePainter(std::string name, ImagePainter paint);
bool HasImage(std::string_view name);
void RegisterClip(std::string name, ClipData clip);
// A clip made when it is first played (it may be made ahead, e.g. on another thread: the maker
// then waits for it).
using ClipMaker = std::function<std::shared_ptr<const ClipData>()>;
void RegisterClipMaker(std::string name, ClipMaker make);
bool HasClip(std::string_view name);

// Checks outside bytes (magic, byte size, width and height from the header) and decodes a PNG
// or JPEG into a registered image. False, with the reason logged, when refused.
bool DecodeImage(std::span<const std::uint8_t> bytes, const std::string& name);
// The same within tighter limits: at most maxBytes, and maxSide pixels each way.
bool DecodeImage(std::span<const std::uint8_t> bytes, const std::string& name, std::size_t maxBytes,
                 int maxSide);

// ---- Preferences ---------------------------------------------------------------------------
std::string GetPrefString(std::string_view key, std::string_view fallback = "");
void SetPrefString(std::string_view key, std::string_view value);
int GetPrefInt(std::string_view key, int fallback = 0);
void SetPrefInt(std::string_view key, int value);
float GetPrefFloat(std::string_view key, float fallback = 0);
void SetPrefFloat(std::string_view key, float value);
bool HasPrefKey(std::string_view key);
void DeletePrefKey(std::string_view key);
// Grows with every rename of an object (and with every new engine): an object found by its name
// when it stood at the same count still bears that name while it lives.
std::uint64_t NameChanges();
// Grows with every change of a preference (and with every new store): a value read when it
// stood at the same count is still the value.
std::uint64_t PrefChanges();
void SavePrefs();

// A setting of this installation (addresses the game must not hard-code): the built-in default,
// or the user's settings file; empty when the key is unknown.
std::string Setting(std::string_view key);

// A remote setting by key; the fallback when no value is known.
std::string RemoteSetting(std::string_view key, std::string_view fallback);

// ---- Platform services ---------------------------------------------------------------------
void Log(std::string_view line);
void OpenUrl(const std::string& address);  // one argument to the platform's opener, never a shell
std::string PersistentDataPath();
std::string AppVersion();
std::string PackageId();
std::string StorePageAddress();  // the game's own page in the store: "market://details?id=" + PackageId()
bool InternetReachable();
int ScreenWidth();
int ScreenHeight();
void SetSleepTimeoutNever();
float ScreenLayerScale();        // screen pixels per screen-layer unit (100 reference pixels)
float CameraOrthographicSize();  // half the visible height in world units
// Grows, in an engine, whenever ScreenWidth, ScreenHeight (which leaves out a banner's band) or
// CameraOrthographicSize may have changed: what was read when it stood at the same count still
// stands. The layouts ask for it every frame before they read the sizes themselves.
std::uint64_t ScreenChanges();
void SetCameraOrthographicSize(float size);
void Quit();

}  // namespace quad
