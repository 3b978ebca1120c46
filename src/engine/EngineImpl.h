// Engine internals shared by the engine's source files: the object records in their slot table,
// the per-frame lists and the state behind every free function of platform/.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Engine.h"
#include "engine/Preferences.h"

namespace quad {

// Reaches the engine-managed private state of the platform classes.
struct ComponentAccess {
  static Object& ObjectOf(Component& c) { return c.object_; }
  static bool& Started(Component& c) { return c.started_; }
  static bool& Awoken(Component& c) { return c.awoken_; }
  static bool& Updates(Component& c) { return c.updates_; }
  static Component::UpdatesOn On(const Component& c) { return c.updatesOn_; }
  static std::uint64_t& UpdatedAt(Component& c) { return c.updatedAt_; }
  static std::uint64_t UpdatedAt(const Component& c) { return c.updatedAt_; }
  static std::vector<Routine>& Routines(Component& c) { return c.routines_; }
};

struct AnimatorAccess {
  using StateRef = Animator::StateRef;
  static StateRef& Current(Animator& a) { return a.current_; }
  static bool HasPending(const Animator& a) { return a.pending_.name != &Animator::kNoState; }
  // The requested state becomes the current one; none is requested any more.
  static void TakePending(Animator& a) {
    a.current_ = a.pending_;
    a.pending_ = {};
  }
  static void Request(Animator& a, const std::string& name, const AnimationClip* clip) {
    a.pending_ = name.empty() ? StateRef{} : StateRef{&name, clip};
  }
  static double& Time(Animator& a) { return a.time_; }
  // What a recycled instance's animator is put back from, member by member.
  static const StateRef& Current(const Animator& a) { return a.current_; }
  static StateRef& Requested(Animator& a) { return a.pending_; }
  static const StateRef& Requested(const Animator& a) { return a.pending_; }
  static double Time(const Animator& a) { return a.time_; }
  static std::vector<int>& Integers(Animator& a) { return a.integers_; }
  static const std::vector<int>& Integers(const Animator& a) { return a.integers_; }
};

struct AudioAccess {
  static int& Channel(AudioSource& s) { return s.channel_; }
  static std::uint64_t& Owner(AudioSource& s) { return s.owner_; }
  static std::vector<int>& Shots(AudioSource& s) { return s.shots_; }
};

namespace engine {

// What the engine remembers about an animator between steps.
struct AnimatorRuntime {
  const AnimationClip* clip = nullptr;  // the clip of the current state; null before the first step
  bool begun = false;                   // the current state has had its first step
  Vec2 appliedOffset;                   // the offset tracks' last contribution to the position
  Vec2 baseScale{1, 1};                 // scale when the state started
  int frame = -1;                       // the sprite frame shown last
  std::uint64_t serial = 0;             // changes whenever a state begins
  bool settled = false;                 // a clip that does not loop has reached its end: steps do nothing
};

struct AsBuilt;

// The name, activity, parent, transform and facets come first (detail::ObjectFacets), where the
// handle accessors read them in place.
struct ObjectRecord : detail::ObjectFacets {
  std::uint64_t id = 0;
  std::uint64_t sequence = 0;                      // creation order
  std::vector<ObjectRecord*>* nameList = nullptr;  // its entry in the lookups by name, by tag
  std::vector<ObjectRecord*>* tagList = nullptr;
  bool pendingDestroy = false;
  bool released = false;  // its destruction pass has come: leaving the lists
  bool joining = false;   // waits to be put in the per-frame lists
  bool inUpdateList = false, inRoutineList = false, inAnimatorList = false, inClickList = false;
  bool audioStarted = false;  // play-on-start sources handled
  std::vector<ObjectRecord*> children;

  AnimatorRuntime animRt;
  std::vector<AudioSource> audio;
  std::vector<std::shared_ptr<Component>> components;
  std::optional<Vec2> screenAnchor;  // set on a root: it and its children stand on the screen layer
  std::unique_ptr<AsBuilt> asBuilt;  // on the root of a template instance that may be recycled
};

// What a template instance's objects were when it was built, so a recycled one can be handed out
// again as a fresh one.
struct BuiltObject {
  std::uint64_t id = 0;
  ObjectRecord* record = nullptr;  // the object of that id: it stays while the id is live
  std::uint64_t parent = 0;        // 0: the instance's root
  std::size_t children = 0;
  std::string name, tag;
  bool activeSelf = true;
  Vec3 local;
  Vec2 scale{1, 1};
  std::optional<Sprite> sprite;
  std::optional<Animator> animator;
  AnimatorRuntime animRt;
  std::optional<ClickArea> click;
  std::optional<Button> button;
  std::optional<TextLabel> text;
  std::optional<Vec2> screenAnchor;
  bool panel = false;
};
struct AsBuilt {
  std::vector<std::uint64_t>* pool = nullptr;  // its template's (entries of the pool map stay put)
  std::vector<BuiltObject> objects;            // the root first, then below it in depth-first order
  std::uint64_t namesAt = 0;                   // renames when its names were last as built
  std::uint64_t tagsAt = 0;                    // its engine's retags when its tags were last as built
  bool pooled = false;                         // waiting in its template's pool
  // One of its objects may have gone, moved, or gained a child, a component or a sound since it
  // was last known to be as built: to be checked whole before it is handed out again.
  bool reshaped = false;
};

struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct Slot {
  std::uint32_t generation = 1;
  std::unique_ptr<ObjectRecord> record;
};

struct TweenState {
  TweenId id = 0;
  std::uint64_t object = 0;
  std::uint64_t startFrame = 0;  // advances by the frame time only in frames after this one
  double elapsed = 0;
  double carry = 0;       // time left over by the tween whose completion started it: used in that step
  bool finished = false;  // completed or cancelled: removed after the step
  TweenSpec tween;
};

struct PendingInput {
  enum class Kind { Down, Up, Move } kind;
  Vec2 at;  // window pixels
};

struct RoutineEntry {
  Component* owner;
  Routine::Handle handle;
};

struct ImageEntry {
  std::shared_ptr<const ImageData> image;  // null until painted, and again once let go
  ImagePainter paint;                      // empty: pixels given as they are, kept
  std::uint64_t version = 0;
};

struct ClipEntry {
  std::shared_ptr<const ClipData> clip;  // null until made
  ClipMaker make;
};

}  // namespace engine

struct engine::Engine::Impl {
  explicit Impl(EngineConfig c);

  Engine* self = nullptr;
  EngineConfig config;
  AudioOut* audio = nullptr;
  Services* services = nullptr;
  AdSdk* ads = nullptr;
  std::unique_ptr<Preferences> prefs;
  std::function<void(std::string_view)> logSink;
  std::function<void(std::string_view)> eventSink;
  int errors = 0;

  // Clock.
  double time = 0;
  double delta = 0;
  std::uint64_t frame = 0;
  std::mt19937_64 random;

  // Scenes.
  std::vector<SceneEntry> scenes;
  int activeScene = -1;
  std::optional<int> pendingScene;
  bool sceneStarted = true;                // the loaded scene has had the Start pass of a frame
  std::optional<double> guardUntil = 0.0;  // presses count from then; none: not yet started
  std::vector<std::pair<int, SceneChangedHandler>> sceneHandlers;
  int nextHandlerId = 1;
  std::map<std::string, TemplateBuilder, std::less<>> templates;
  // Recycled instances by template, their roots' ids: the live ones newest first, oldest last.
  std::map<std::string, std::vector<std::uint64_t>, std::less<>> templatePools;
  // The template Instantiate found last, with its pool: the same one is asked for again and again
  // (neither map ever loses an entry, so the pointers stay good).
  std::pair<const std::string, TemplateBuilder>* lastTemplate = nullptr;
  std::vector<std::uint64_t>* lastPool = nullptr;

  // Objects.
  std::vector<Slot> slots;
  // By slot, a power of two of them, the id of the object in it (detail::FreeSlotMark for none)
  // and its record (null for none): what Resolve, Object::Alive and the object accessors read.
  std::vector<std::uint64_t> liveIds{detail::FreeSlotMark(0), detail::FreeSlotMark(1)};
  std::vector<detail::ObjectFacets*> liveRecords{nullptr, nullptr};
  std::uint64_t slotMask = 1;
  void PublishHandles() {
    if (current != this) return;
    detail::handleTable = {liveIds.data(), liveRecords.data(), slotMask};
  }
  std::vector<std::uint32_t> freeSlots;
  // Records of released objects, emptied, for the next objects made: a scene load makes and
  // releases hundreds.
  std::vector<std::unique_ptr<ObjectRecord>> spareRecords;
  std::vector<ObjectRecord*> order;  // creation order; null entries are removed after destruction
  std::uint64_t nextSequence = 1;
  // Every object renamed in any engine of the process, and every new engine, counts one.
  static inline std::uint64_t renames = 0;
  std::uint64_t retags = 0;  // every object of this engine given another tag counts one
  bool anyPendingDestroy = false;
  // Bumped whenever an object comes, goes, turns itself on or off or changes parent: what the
  // banner ad's band was worked out from, and which objects are live, may have changed. Not when
  // a recycled instance is handed out or put back (a choice's indicators, many times a match):
  // its tree is plain, so no Update is called or switched off by it, it is no banner, and it
  // makes the stepping list stale by itself.
  std::uint64_t activityChanges = 1;
  std::vector<ObjectRecord*> marked;  // marked for destruction since the last pass, any order
  bool strayUnderDoomed = false;      // an object was put under a doomed one after its marking
  // The objects that the per-frame passes and the hit test walk instead of every object, each
  // list in creation order. An object that gains what a list needs waits in `joining` until the
  // next pass or hit test puts it in, so no list changes while it is walked; destruction takes
  // the released ones out.
  std::vector<ObjectRecord*> withUpdates;  // those with a component whose class has an Update
  // The started components with an Update of live objects in withUpdates, in the order the pass
  // calls them, with their places there; made again when stale (the list or a component started)
  // or an object's activity changed.
  struct UpdateEntry {
    std::uint32_t object, component;
    Component* c;
  };
  std::vector<UpdateEntry> updating;
  bool updatingStale = true;
  std::uint64_t updatingAt = 0;
  // Objects that switch off some of a list's objects, each with its id (it may go, and its
  // record serve another): kept with a list made without those, noted once each.
  using Blockers = std::vector<std::pair<const ObjectRecord*, std::uint64_t>>;
  // The objects (by id) that switched off those with a started Update left out of the list.
  Blockers updatingBlockers;
  bool SameLiveUpdaters() const;
  void MakeUpdatingList();
  std::vector<ObjectRecord*> withRoutines;  // those whose components have started a routine
  std::vector<ObjectRecord*> withAnimators;
  // The places in withAnimators of those a step can change, in order: one that is not live, or
  // has settled with no state asked of it, is left out until something may have woken it (a
  // state asked for, an animator added, set or handed out again, the list changed: the list is
  // stale) or an object's activity changed.
  std::vector<std::size_t> stepping;
  bool steppingStale = true;
  std::uint64_t steppingAt = 0;  // activityChanges when it was made
  std::vector<ObjectRecord*> withClickAreas;
  // What the hit test walks: withClickAreas without those below a switched-off object (the
  // pop-ups of a scene stand built and hidden for most of its life). Made again once the list
  // changed, an object changed parent, or one of the objects that switched the others off (by id)
  // went or was switched on.
  std::vector<ObjectRecord*> clickReachable;
  Blockers clickBlockers;
  bool clickReachableStale = true;
  std::uint64_t clickReachableAt = 0;  // activityChanges when it was last known good
  const std::vector<ObjectRecord*>& ReachableClickAreas();
  // The clips that quiet frames run together move on (Coast), kept so that no frame allocates.
  // Each moves on by the frame time a frame, from `start`; `steps` is how many it has taken.
  struct CoastClip {
    ObjectRecord* r;
    const AnimationClip* clip;
    double start, time;
    double limit;  // a step that stays short of this is quiet: the clip's end or next event
    int steps;
  };
  struct CoastTween {
    TweenState* t;
    double start, elapsed;
    int steps;
  };
  struct CoastClock {
    double due;  // the earliest routine waiting for seconds
    double start, time;
    int steps;
  };
  std::vector<CoastClip> coastClips;
  std::vector<CoastTween> coastTweens;
  std::vector<ObjectRecord*> joining;
  // Objects by name, and those with a tag by tag, each list in creation order. Lists are never
  // removed: records point at theirs.
  std::unordered_map<std::string, std::vector<ObjectRecord*>, NameHash, std::equal_to<>> byName;
  std::unordered_map<std::string, std::vector<ObjectRecord*>, NameHash, std::equal_to<>> byTag;

  // Components.
  int deferAwake = 0;                                  // >0 while a scene or template is built
  std::vector<std::weak_ptr<Component>> pendingAwake;  // created while building, in order
  std::vector<std::weak_ptr<Component>> needsStart;    // awoken, waiting for their first frame
  std::vector<std::shared_ptr<Component>> orphans;     // attached to no live object: kept, unused
  std::vector<std::uint64_t> audioToStart;             // objects with play-on-start sources

  // Routines.
  std::vector<RoutineEntry> routineStep;  // reused every frame
  std::vector<Routine> graveyard;         // dropped during a step; destroyed once it is safe
  int routineDepth = 0;                   // routines executing right now (nested starts)
  bool inRoutineStep = false;
  // Routines in components' lists: most frames have none, and then the routine pass and the
  // quiet frames' look for the next routine due have nothing to walk.
  std::size_t routinesListed = 0;

  // Tweens.
  std::vector<std::unique_ptr<TweenState>> tweens;
  std::vector<std::unique_ptr<TweenState>> tweenPool;
  TweenId nextTween = 1;
  double tweenCarry = 0;          // while a completion runs in the tween step: the time it leaves over
  bool anyTweenFinished = false;  // some tween in `tweens` is finished: the tween step clears them
  void FinishTween(TweenState& t) {
    t.finished = true;
    anyTweenFinished = true;
  }

  // Input.
  std::vector<PendingInput> input;
  std::vector<PendingInput> inputStep;
  std::uint64_t pressed = 0;
  std::uint64_t pressedLook = 0;  // the button drawn pressed: held down with the pointer on it
  bool pointerHeld = false;
  Vec2 pointerAt;               // window pixels, where the held pointer was last
  std::uint64_t lastClick = 0;  // the object the last release completed a click on
  bool backQueued = false;
  bool backDown = false;

  // Resources and services.
  std::map<std::string, ImageEntry, std::less<>> images;
  std::uint64_t imageVersion = 0;
  std::map<std::string, ClipEntry, std::less<>> clips;
  std::map<std::string, std::string, std::less<>> remoteSettings;
  float orthographicSize = 9.6f;
  std::uint64_t soundOwner = 0;  // the object whose source is playing, during AudioOut::Play
  int soundSource = -1;          // and that source's place among the object's sources

  // What the event log last reported.
  std::vector<std::pair<std::uint64_t, std::string>> panelsShown;  // id, name
  std::vector<Clickable> clickablesListed;
  std::vector<Clickable> clickablesSeen;  // last frame's, listed once it stops moving
  int listedWidth = 0, listedHeight = 0;

  // ---- helpers used across the engine's files ----
  void Emit(std::string_view line) const;
  void Report(std::string_view line);  // an error: logged and counted
  void Event(std::string_view line) const {
    if (eventSink) eventSink(line);
  }
  bool Logging() const { return bool(eventSink); }

  ObjectRecord* Resolve(std::uint64_t id) const {
    const std::uint64_t slot = id & slotMask;
    return liveIds[slot] == id ? static_cast<ObjectRecord*>(liveRecords[slot]) : nullptr;
  }
  static bool ActiveInHierarchy(const ObjectRecord* r) {
    for (; r; r = r->parent)
      if (!r->activeSelf) return false;
    return true;
  }
  static bool Live(const ObjectRecord* r) { return r && !r->pendingDestroy && ActiveInHierarchy(r); }
  // The object that switches this one off: itself or the nearest parent that is off; null if none.
  static const ObjectRecord* SwitchedOffBy(const ObjectRecord* r) {
    for (; r; r = r->parent)
      if (!r->activeSelf) return r;
    return nullptr;
  }
  static void NoteBlocker(Blockers& blockers, const ObjectRecord* off) {
    if (std::none_of(blockers.begin(), blockers.end(), [off](const auto& b) { return b.first == off; }))
      blockers.emplace_back(off, off->id);
  }
  // An animator whose steps change nothing until a state is asked for.
  static bool Resting(const ObjectRecord* r) {
    return !r->animator || (r->animRt.settled && !AnimatorAccess::HasPending(*r->animator) && StepsFollow(r));
  }
  // The step state was made for the animator now in place: one put there by assignment has
  // another state (or controller) and starts afresh at its next step.
  static bool StepsFollow(const ObjectRecord* r) {
    return r->animRt.clip == AnimatorAccess::Current(*r->animator).clip;
  }
  // Inline: game code asks for positions many times a frame.
  static Vec3 WorldPosition(const ObjectRecord* r) {
    Vec3 p = r->local;
    for (const ObjectRecord* a = r->parent; a; a = a->parent) {
      p.x += a->local.x;
      p.y += a->local.y;
      p.z += a->local.z;
    }
    return p;
  }
  static Layer LayerOf(const ObjectRecord* r);  // its root's screen anchor, if any
  static Rect TextRect(const ObjectRecord* r);  // estimated bounds of its label, in its layer
  // Its click area in window pixels; none without one.
  static std::optional<PixelRect> ClickPixels(const ObjectRecord* r, const ScreenMapping& screen);
  static int DrawOrder(const ObjectRecord* r);
  // The screen's size is read again once a change is reported, and once a frame from services
  // that do not report every change (a window's size is the window's): the layouts ask for it
  // every frame.
  int ScreenW() const {
    ReadScreen();
    return screenRead[0];
  }
  void ReadScreen() const {
    if (!screenFresh && (pollScreen || screenReported)) ReadScreenNow();
  }
  [[gnu::noinline]] void ReadScreenNow() const {
    const int w = services ? services->ScreenWidth() : config.screenWidth;
    const int h = services ? services->ScreenHeight() : config.screenHeight;
    screenFresh = true;
    screenReported = false;
    if (w == screenRead[0] && h == screenRead[1]) return;  // most frames: what was worked out stands
    screenRead[0] = w;
    screenRead[1] = h;
    screenKnownAt = 0;  // the game's height is worked out again for what was read
  }
  void ScreenChanged() {
    screenFresh = false;
    screenReported = true;
  }
  mutable bool screenFresh = false;    // read in this frame, and no change reported since
  mutable bool screenReported = true;  // a change was reported (or nothing was read yet)
  bool pollScreen = true;              // the services' size may change unreported
  mutable int screenRead[2] = {0, 0};
  // The game's part of the screen: all of it but the band a banner ad reserves at the bottom, so
  // nothing of the game hides beneath the banner (the banner stands in the band, below the game).
  // The layouts ask for it, and for the stamp below, many times a frame: the last answer stands
  // while the screen has not been read again and no object came, went or switched (the banner's
  // height is asked again after that).
  bool ScreenKnown() const {
    ReadScreen();
    return screenKnownAt == activityChanges;
  }
  int ScreenH() const {
    if (!ScreenKnown()) WorkOutScreen();
    return heightKnown;
  }
  // Moves on whenever the screen's size, the game's height or the camera's size may have changed.
  std::uint64_t ScreenStamp() const {
    if (!ScreenKnown()) WorkOutScreen();
    return screenStamp;
  }
  [[gnu::noinline]] void WorkOutScreen() const {
    ReadScreen();
    const int w = screenRead[0], h = screenRead[1];
    const float banner = BannerHeight();
    if (w != heightFor[0] || h != heightFor[1] || banner != heightBanner) {
      heightFor[0] = w;
      heightFor[1] = h;
      heightBanner = banner;
      heightKnown = GameHeight(w, h);
      ++screenStamp;
    }
    screenKnownAt = activityChanges;
  }
  mutable std::uint64_t screenKnownAt = 0;  // activityChanges when last worked out; 0: to do
  mutable std::uint64_t screenStamp = 1;    // also moved on when the camera's size is set
  static int GameHeight(int width, int height);
  // The banner's height, asked of the ads again only once an object came, went or was switched
  // on or off (the house banner is an object) or the ads changed: the layouts read the screen's
  // size every frame.
  float BannerHeight() const { return bannerKnownAt == activityChanges ? bannerKnown : AskBannerHeight(); }
  float AskBannerHeight() const;
  mutable std::uint64_t bannerKnownAt = 0;
  mutable float bannerKnown = 0;
  // The last game height worked out, for that screen and banner.
  mutable int heightFor[2] = {-1, -1};
  mutable float heightBanner = 0;
  mutable int heightKnown = 0;
  // The mapping is worked out again only when the screen's size or the camera changed: the hit
  // test asks for it on every press.
  const ScreenMapping& Screen() const {
    const int w = ScreenW(), h = ScreenH();
    if (!mappingKnown || w != mappedFor[0] || h != mappedFor[1] || orthographicSize != mappedSize) {
      mapping = ScreenMapping(w, h, orthographicSize);
      mappedFor[0] = w;
      mappedFor[1] = h;
      mappedSize = orthographicSize;
      mappingKnown = true;
    }
    return mapping;
  }
  mutable ScreenMapping mapping{1, 1, 0};
  mutable bool mappingKnown = false;
  mutable int mappedFor[2] = {0, 0};
  mutable float mappedSize = 0;
  bool TakesPresses() const { return sceneStarted && guardUntil && time >= *guardUntil; }

  ObjectRecord* NewObject(std::string name, ObjectRecord* parent);
  void Rename(ObjectRecord* r, std::string name);
  void Retag(ObjectRecord* r, std::string tag);
  void Join(ObjectRecord* r);  // it gained a component, routine, animator or click area
  void RefreshLists();
  void MarkDestroy(ObjectRecord* r);
  void NoteNewParent(ObjectRecord* parent);  // before the child is put under it
  void RunDestruction();                     // frees every object marked for destruction, with OnDestroy
  void ReleaseRecord(ObjectRecord* r);

  void AttachComponent(ObjectRecord* r, std::shared_ptr<Component> c);
  void AwakeComponent(const std::shared_ptr<Component>& c);
  void FlushAwake();
  void StartPass();
  void UpdatePass();
  // Whether the component's Update is to be called now (what it reacts to may have changed); the
  // call is then noted. And whether it is idle, as UpdateIsIdle, or as what it reacts to tells.
  bool UpdateDue(Component& c);
  bool UpdateIdle(const Component& c) const;

  void DropRoutines(Component& c);
  void DropRoutinesOf(ObjectRecord* r);  // the object's and its descendants' that are not live
  // Every routine of the object's components; nothing to look for while none runs anywhere.
  void DropComponentRoutines(ObjectRecord* r) {
    if (routinesListed == 0) return;
    for (auto& c : r->components) DropRoutines(*c);
  }
  void ClearGraveyard();
  void AfterSuspend(Routine::Handle h);  // bookkeeping once a routine stops at a co_await
  void RoutinePass();

  void AnimatorPass();
  void TweenPass();
  void AdvanceTween(TweenState* t, double dt);
  static double TweenFraction(double elapsed, double duration) {
    return duration > 0 ? elapsed / duration : 1.0;
  }
  static bool TweenAtEnd(double elapsed, double duration) {
    return TweenFraction(elapsed, duration) >= 1.0 - 1e-9;
  }
  // A routine waiting until `due` resumes in the frame whose clock reads `time`.
  static bool SecondsDue(double time, double due) { return time + 1e-9 >= due; }
  // Applies the tween's value at its elapsed time (the end value when `last`).
  void Progress(ObjectRecord* r, TweenState& t, bool last);
  void InputPass();
  void Click(ObjectRecord* r);
  ObjectRecord* HitTest(Vec2 pixel);
  void UpdatePressedLook();
  std::vector<Clickable> ListClickables();
  void WatchPass();  // the event log's panels and clickables, after a frame's work

  void LoadSceneNow(int index);
  bool IsKept(const ObjectRecord* r) const;
  void StartAudio(ObjectRecord* r);

  bool CallOperation(ObjectRecord* r, std::string_view op, bool report, int argument = 0);
  bool CallOperationUnbound(ObjectRecord* r, std::string_view op, bool report, int argument);
  struct BoundOperation {
    std::uint64_t id = 0;  // the object; none yet
    std::size_t components = 0;
    std::string op;
    int count = 0;  // how many of its components have it; -1: more than are kept
    std::array<std::pair<std::uint32_t, const OperationTable::Call*>, 4> calls;
  };
  BoundOperation boundOperation;
  void BindOperation(ObjectRecord* r, std::string_view op);

  void RememberAsBuilt(ObjectRecord* root, std::vector<std::uint64_t>& pool);
  ObjectRecord* TakeFromPool(std::vector<std::uint64_t>& pool);  // null when none waits
  void Recycle(ObjectRecord* root);
  bool Intact(const AsBuilt& built, const ObjectRecord* root) const;
  // Before r goes, moves, or gains a child, a component or a sound: the recycled instances it
  // belongs to are no longer known to be as built.
  static void Reshaped(ObjectRecord* r) {
    for (; r; r = r->parent)
      if (r->asBuilt) r->asBuilt->reshaped = true;
  }

  static Impl* current;
};

namespace engine {
// Sets what the clip shows at time t: the sprite frame and the tracks.
void ApplyClip(ObjectRecord* r, const AnimationClip& clip, double t);
// Whether the animator's steps may only move its time and the tracks that set a value outright: it
// has begun its state, no other is asked for, and no offset track moves the object (offsets add
// up step by step).
bool StepsQuietly(const ObjectRecord* r);
// Of such an animator, moves `time` on by a step of dt when no event falls in that step and a clip
// that does not loop stays short of its end; false otherwise. (A plain bool and the time in place:
// this runs in every quiet frame.)
// An event in one pass of the clip's time over [from, to] (from included only when `fromIncluded`).
inline bool Inside(const AnimationEvent& e, double from, double to, bool fromIncluded) {
  return (fromIncluded ? e.time >= from : e.time > from) && e.time <= to;
}
inline bool AnyInside(const AnimationClip& clip, double from, double to, bool fromIncluded) {
  for (const AnimationEvent& e : clip.events)
    if (Inside(e, from, to, fromIncluded)) return true;
  return false;
}
// Of such a clip at `time`: the clip's end or its next event, whichever comes first. A step whose
// end stays short of it is quiet without looking at the events again.
inline double QuietLimit(const AnimationClip& clip, double time) {
  double limit = std::max(clip.length, 0.0);
  for (const AnimationEvent& e : clip.events)
    if (e.time > time && e.time < limit) limit = e.time;
  return limit;
}
inline bool QuietStep(const AnimationClip& clip, double& time, double dt) {
  // The same arithmetic as a step, so the time comes out the same to the last bit.
  double from = time;
  double to = from + dt;
  if (!clip.loop || clip.length <= 0) {
    if (to >= std::max(clip.length, 0.0) || AnyInside(clip, from, to, false)) return false;
    time = to;
    return true;
  }
  bool fromIncluded = false;
  for (int loops = 0; to >= clip.length && loops < 1000; ++loops) {
    if (AnyInside(clip, from, clip.length, fromIncluded)) return false;
    to -= clip.length;
    from = 0;
    fromIncluded = true;
  }
  if (AnyInside(clip, from, to, fromIncluded)) return false;
  time = to;
  return true;
}

// The engine's friend, through which the rest of the engine names the private Impl.
struct EngineAccess {
  using Impl = Engine::Impl;
};
using Impl = EngineAccess::Impl;
inline Impl* Cur() {
  return Impl::current;
}
}  // namespace engine

}  // namespace quad
