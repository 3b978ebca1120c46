/*
 * Runs the house ads on timers: a load is a wait that needs the network, and one full-screen ad
 * can be up at a time. The shared Core holds all the state, and the provider, its banners and its
 * interstitials are thin fronts that record the call and pass it on. Wake hooks Core to the frame
 * driver, whose Tick then restarts loads, shows or hides the banner and ends timed ads. Present
 * puts a full-screen ad up, Complete grants its reward and Close takes it down and runs the
 * handlers.
 */
#include "engine/ads/HouseAds.h"

#include <vector>

#include "engine/ads/HouseAdViews.h"
#include "platform/Engine.h"
#include "platform/Files.h"

namespace quad::engine {

std::string ToString(AdPosition position) {
  return position == AdPosition::Top ? "Top" : "Bottom";
}

std::string ToString(AdFormat format) {
  switch (format) {
    case AdFormat::Automatic:
      return "Automatic";
    case AdFormat::RewardedVideo:
      return "RewardedVideo";
    case AdFormat::FullScreen:
      return "FullScreen";
  }
  return "Unknown";
}

// Present also builds the full-screen object's name from this: "HouseAd" and "Exit" give
// "HouseAdExit".
std::string ToString(ShownAd ad) {
  switch (ad) {
    case ShownAd::None:
      return "None";
    case ShownAd::Splash:
      return "Splash";
    case ShownAd::Interstitial:
      return "Interstitial";
    case ShownAd::RewardedVideo:
      return "RewardedVideo";
    case ShownAd::FullScreen:
      return "FullScreen";
    case ShownAd::Exit:
      return "Exit";
  }
  return "Unknown";
}

namespace {

using Handlers = std::vector<std::function<void()>>;

// Loading an ad takes a moment and needs the network, at the start and while it is shown.
struct Loading {
  bool started = false;
  double readyAt = 0;
  void Start(double seconds) {
    // Offline, the load doesn't count as started, so Ready stays false until Start is called again
    // with a network. Online at time 10 with a load of 2 seconds, it is ready from 12 on.
    started = InternetReachable();
    readyAt = Time() + seconds;
  }
  bool Ready() const { return started && InternetReachable() && Time() >= readyAt; }
};

void RunAll(Handlers handlers) {  // a copy: a handler may add handlers or drop the ad
  for (auto& h : handlers)
    if (h) h();
}

}  // namespace

class HouseInterstitial;

// Shared with every banner and interstitial handed out, so it lives on while one of them is held,
// even after the provider is gone.
struct HouseAds::Core : std::enable_shared_from_this<HouseAds::Core> {
  HouseAdTimes times;
  std::function<void(const std::string&)> record;
  std::vector<HouseAd> ads;
  std::size_t nextAd = 0;
  HouseAdViews views;

  bool bannerWanted = false;
  Loading banner;
  Loading house;  // the provider's own interstitial, for the automatic and exit formats

  ShownAd shown = ShownAd::None;
  double shownSince = 0;
  bool rewardEarned = false;
  // Null for ads the provider shows by itself, which have no handlers to run.
  std::shared_ptr<Handlers> completed, closed;  // of the interstitial on screen

  void Record(const std::string& line) {
    if (record) record(line);
  }

  const HouseAd& NextAd() {
    static const HouseAd fallback{"Thanks for playing", "", ""};
    if (ads.empty()) return fallback;
    // The counter only grows and the remainder picks the ad: with three ads the turns go 0, 1, 2,
    // 0. The reference points into the list, so use it before the list changes.
    return ads[nextAd++ % ads.size()];
  }

  // Starts the frame driver and the loads that the provider keeps going by itself.
  void Wake() {
    // The callbacks hold weak pointers, so the driver in the scene doesn't keep Core alive; once
    // Core is gone they do nothing.
    views.EnsureDriver(
        [weak = weak_from_this()] {
          if (auto core = weak.lock()) core->Tick();
        },
        [weak = weak_from_this()] {
          if (auto core = weak.lock()) core->Close();
        });
    if (!house.started) house.Start(times.load);
  }

  // The handler lists are shared, not copied, so a handler added while the ad is up still runs.
  void Present(ShownAd kind, std::shared_ptr<Handlers> onCompleted, std::shared_ptr<Handlers> onClosed) {
    if (shown != ShownAd::None) {
      Log("HouseAds: an ad is on screen already; " + ToString(kind) + " not shown");
      return;
    }
    // Comes before the views are built, because the close button needs the driver's id.
    Wake();
    shown = kind;
    shownSince = Time();
    rewardEarned = false;
    completed = std::move(onCompleted);
    closed = std::move(onClosed);
    views.ShowFullScreen("HouseAd" + ToString(kind), NextAd(), kind == ShownAd::Splash ? "Skip" : "Close");
    // Fills in the reward countdown at once instead of leaving the status empty until the next
    // frame.
    Tick();
  }

  void Complete() {
    // The reward is granted once per rewarded video, and the ad stays up until Close.
    if (shown != ShownAd::RewardedVideo || rewardEarned) return;
    rewardEarned = true;
    views.SetStatus("Reward earned");
    if (completed) RunAll(*completed);
  }

  void Close() {
    if (shown == ShownAd::None) return;
    const ShownAd was = shown;
    // The state is cleared and the list moved out before the handlers run, so a handler may
    // present another ad without losing it, and a nested Close returns at once.
    shown = ShownAd::None;
    views.HideFullScreen();
    std::shared_ptr<Handlers> onClosed = std::move(closed);
    completed.reset();
    if (onClosed) RunAll(*onClosed);
    // Comes last, so the closing handlers have run before the game is told to quit.
    if (was == ShownAd::Exit) Quit();
  }

  void Tick() {
    if (bannerWanted && !banner.started) banner.Start(times.load);
    // A lost network throws the banner's load away, so it waits the full load time again after the
    // connection returns.
    if (bannerWanted && banner.started && !InternetReachable()) banner.started = false;  // reloads later
    if (!house.started) house.Start(times.load);
    // The banner uses the first ad and leaves the rotation of the full-screen ads alone.
    views.ShowBanner(bannerWanted && banner.Ready(),
                     ads.empty() ? HouseAd{"Quadrillo", "", ""} : ads.front());
    const double on = Time() - shownSince;
    // Splash and exit ads close by themselves; the other kinds wait for the close button or a call
    // to Close.
    switch (shown) {
      case ShownAd::Splash:
        if (on >= times.splash) Close();
        break;
      case ShownAd::Exit:
        if (on >= times.exit) Close();
        break;
      case ShownAd::RewardedVideo:
        if (!rewardEarned && on >= times.reward) Complete();
        // Tested again because Complete may just have written "Reward earned", which the countdown
        // must not replace. The added 0.999 rounds up: 3.2 seconds left shows as 4.
        if (!rewardEarned)
          views.SetStatus("Reward in " + std::to_string(int(times.reward - on + 0.999)) + " s");
        break;
      default:
        break;
    }
  }
};

class HouseBanner : public AdBanner {
 public:
  explicit HouseBanner(std::shared_ptr<HouseAds::Core> core) : core_(std::move(core)) {}
  void ShowAt(AdPosition position) override {
    core_->Record("Banner.ShowAt " + ToString(position));
    core_->bannerWanted = true;
    core_->Wake();
    core_->Tick();
  }
  void Hide() override {
    core_->Record("Banner.Hide");
    // The Tick that follows hides the strip in this same call, without waiting for the next frame.
    core_->bannerWanted = false;
    core_->Tick();
  }

 private:
  std::shared_ptr<HouseAds::Core> core_;
};

class HouseInterstitial : public AdInterstitial {
 public:
  explicit HouseInterstitial(std::shared_ptr<HouseAds::Core> core) : core_(std::move(core)) {}
  void Load(AdFormat format) override {
    core_->Record("Interstitial.Load " + ToString(format));
    format_ = format;
    // Loading again restarts the wait, even when an ad was ready.
    loading_.Start(core_->times.load);
    core_->Wake();
  }
  bool IsReady() const override { return loading_.Ready(); }
  void Show() override {
    core_->Record("Interstitial.Show");
    // An early Show is recorded but puts nothing on screen, and no handler runs.
    if (!loading_.Ready()) return;
    loading_ = {};  // shown once; load again for the next time
    // Automatic counts as a full-screen ad here; only RewardedVideo gets the countdown and the
    // reward.
    core_->Present(format_ == AdFormat::RewardedVideo ? ShownAd::RewardedVideo : ShownAd::FullScreen,
                   completed_, closed_);
  }
  // Handlers add up and stay for later showings, so register each one once, not before every Show.
  void OnVideoCompleted(std::function<void()> handler) override { completed_->push_back(std::move(handler)); }
  void OnClosed(std::function<void()> handler) override { closed_->push_back(std::move(handler)); }

 private:
  std::shared_ptr<HouseAds::Core> core_;
  AdFormat format_ = AdFormat::FullScreen;
  Loading loading_;
  std::shared_ptr<Handlers> completed_ = std::make_shared<Handlers>();
  std::shared_ptr<Handlers> closed_ = std::make_shared<Handlers>();
};

HouseAds::HouseAds(HouseAdTimes times) : core_(std::make_shared<Core>()) {
  core_->times = times;
}

HouseAds::~HouseAds() {
  // Stops the frame calls even if a banner or interstitial still holds Core.
  core_->views.Release();
}

void HouseAds::SetRecorder(std::function<void(const std::string&)> record) {
  core_->record = std::move(record);
}

void HouseAds::ShowSplash(const std::optional<SplashConfig>& config) {
  core_->Record(config ? "ShowSplash " + config->theme + " " + config->orientation + " " + config->appName
                       : std::string("ShowSplash"));
  // The splash has no time to load: it is shown when the network is there, or not at all.
  if (InternetReachable()) core_->Present(ShownAd::Splash, nullptr, nullptr);
}

void HouseAds::DisableReturnAds() {
  core_->Record("DisableReturnAds");  // house ads never interrupt a return to the game
}

std::shared_ptr<AdBanner> HouseAds::ShowDefaultBanner(AdPosition position) {
  core_->Record("ShowDefaultBanner " + ToString(position));
  core_->bannerWanted = true;
  core_->Wake();
  core_->Tick();
  return std::make_shared<HouseBanner>(core_);
}

void HouseAds::ShowDefaultInterstitial(AdFormat format) {
  core_->Record("ShowDefaultInterstitial " + ToString(format));
  core_->Wake();
  if (!core_->house.Ready()) return;
  // Spends the load; the next Tick finds it not started and begins another.
  core_->house = {};
  core_->Present(ShownAd::Interstitial, nullptr, nullptr);
}

std::shared_ptr<AdInterstitial> HouseAds::CreateInterstitial() {
  core_->Record("CreateInterstitial");
  return std::make_shared<HouseInterstitial>(core_);
}

void HouseAds::BackPressed() {
  core_->Record("BackPressed");
  core_->Wake();
  // Present refuses while an ad stands, so the current one is closed first, and its closing
  // handlers run. With the house ad ready, the exit ad then comes up and quitting waits for it to
  // close; otherwise the game quits right away.
  core_->Close();
  if (!core_->house.Ready()) {
    Quit();
    return;
  }
  core_->house = {};
  core_->Present(ShownAd::Exit, nullptr, nullptr);
}

void HouseAds::SetUserConsent(const std::string& type, bool granted, std::int64_t timestampMs) {
  // Recorded before the folder is checked, so the answer is noted even when it can't be stored.
  core_->Record("SetUserConsent " + type + " " + (granted ? "true" : "false") + " " +
                std::to_string(timestampMs));
  const std::string folder = PersistentDataPath();
  if (folder.empty()) {
    Log("HouseAds: no data folder; the consent answer holds for this run only");
    return;
  }
  const std::string text = "type = " + type + "\ngranted = " + (granted ? "true" : "false") +
                           "\ntimestampMs = " + std::to_string(timestampMs) + "\n";
  WriteFileAtomically(folder + "/" + kConsentFileName, text);
}

float HouseAds::BannerHeight() const {
  // Asks what is on screen rather than what was wanted, so the height is 0 while the banner loads
  // or the network is away.
  return core_->views.BannerVisible() ? HouseAdViews::kBannerHeight : 0.0f;
}

void HouseAds::AddHouseAd(const HouseAd& ad) {
  // The title is the key: a known ad is replaced where it stands and keeps its turn in the
  // rotation.
  for (HouseAd& known : core_->ads)
    if (known.title == ad.title) {
      known = ad;
      return;
    }
  core_->ads.push_back(ad);
}

ShownAd HouseAds::Shown() const {
  return core_->shown;
}
bool HouseAds::BannerShown() const {
  return core_->views.BannerVisible();
}
void HouseAds::CompleteShown() {
  core_->Complete();
}
void HouseAds::CloseShown() {
  // Takes the same path as the close button, so closing an exit ad here quits the game too.
  core_->Close();
}

}  // namespace quad::engine
