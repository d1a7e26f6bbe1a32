// Stand-ins for the three ad networks' SDKs. No real SDK is linked: behind each interface runs one
// simulated network with the habits of a real one.
//
// - Loads complete after `loadDelay` seconds of real time, filled with probability `fillRate`
//   (a seeded draw per network), else they fail with `failureError`.
// - Every callback (the SdkEvent members, the vendor's result callback) is raised on the network's
//   own thread, never on the main loop. Game code records what it needs and hands it over with
//   engine::MainThread::Post. Timers are checked at the end of each frame; with `handoff` on (the
//   default) the frame waits for each callback to return, so a report made in frame N is drained
//   at the start of frame N+1, in every run alike.
// - One full-screen ad at a time covers the game (Showing(); the window backend draws it, headless
//   it is state). It closes by itself after its length (`autoClose`), when the simulated user
//   closes it (`userClosesAfter`), or through CloseShowingAd(). A rewarded ad pays only when it
//   ran its whole length; the order of the reward and close events is `rewardBeforeClose`.
// - Settings per network come from assets "Config/ad_networks" when the stand-ins start, and from
//   SetSettings / ApplySettingsJson (tests, the headless runner).
// - Calls that change something are recorded (platform::RecordedCalls, services "ads.primary",
//   "ads.secondary", "ads.vendor"); readiness queries are not, as games poll them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/application.h"
#include "engine/platform/sdk_event.h"

namespace engine {
class GameObject;
}

namespace engine::ads {

enum class Network { Primary, Secondary, Vendor };
enum class AdKind { Banner, Interstitial, Rewarded };
// "primary", "secondary", "vendor".
const char* NetworkName(Network n);

struct NetworkSettings {
    double loadDelay = 1.0;  // seconds of real time
    double fillRate = 1.0;   // 0..1
    std::string failureError = "No fill";
    double interstitialLength = 5.0;
    double rewardedLength = 15.0;
    // Reward (or, second network, server validation) before the close event, or after it.
    bool rewardBeforeClose = true;
    // The simulated user closes a shown ad this many seconds after it opened; < 0: never (the ad
    // runs its length). Before the end of a rewarded ad that forfeits the reward.
    double userClosesAfter = -1;
    // The ad closes by itself at the end of its length; otherwise it stays until closed.
    bool autoClose = true;
    // Show requests fail: nothing is shown (the vendor reports Failed).
    bool showFails = false;
    // Second network: the server validates a rewarded video watched to the end.
    bool serverRewardValidated = true;
    // Vendor network: its placements, the default one and the rewarded ones.
    std::vector<std::string> placements{"video", "rewardedVideo"};
    std::string defaultPlacement = "video";
    std::vector<std::string> rewardedPlacements{"rewardedVideo"};
    uint32_t seed = 1;
    // The frame waits for each callback to return (see above).
    bool handoff = true;
};

NetworkSettings Settings(Network n);
// Also reseeds the network's fill draws.
void SetSettings(Network n, const NetworkSettings& s);
// {"primary": {...}, "secondary": {...}, "vendor": {...}} with NetworkSettings' member names;
// members left out keep their values. False (with a logged error) on malformed text.
bool ApplySettingsJson(std::string_view json);

struct ShowingAd {
    Network network = Network::Primary;
    AdKind kind = AdKind::Interstitial;
    std::string unitId;  // unit, placement id or placement name
    double openedAt = 0;
    double length = 0;
    bool watchedToEnd = false;
};
// The full-screen ad covering the game, if any.
std::optional<ShowingAd> Showing();
// The user taps close (takes effect at the end of this frame). False when nothing shows.
bool CloseShowingAd();
// The user taps the ad: leaving-application (first network) or click (second network) events.
bool ClickShowingAd();

struct BannerInfo {
    std::string unitId;
    bool top = false;
    bool loaded = false;
    bool visible = false;
};
// Live banners of the first network (what the window backend draws when visible and loaded).
std::vector<BannerInfo> Banners();

namespace detail {
enum class AdEvent {
    Loaded,
    FailedToLoad,
    Opening,
    Impression,
    Completed,
    Rewarded,
    Closed,
    LeavingApplication,
    Click,
    ServerRewardSucceeded,
    ServerRewardFailed,
    ShowFinished,
    ShowSkipped,
    ShowFailed
};
inline constexpr size_t kAdEventCount = static_cast<size_t>(AdEvent::ShowFailed) + 1;
struct Slot;
// The simulated side of every ad object.
class AdObject : public std::enable_shared_from_this<AdObject> {
  public:
    virtual ~AdObject();
    AdObject(const AdObject&) = delete;
    AdObject& operator=(const AdObject&) = delete;

    // The SDK event a simulated event raises; each ad kind binds its own when it is made.
    template <class... Args>
    void Bind(AdEvent event, platform::SdkEvent<Args...>& sdkEvent);

  protected:
    AdObject(Network network, AdKind kind, std::string unitId);
    bool Load();
    bool Show();
    void Destroy();
    bool Ready() const;
    void Record(std::string_view call, std::string args = {}) const;

    friend struct Sim;
    Network network_;
    AdKind kind_;
    std::unique_ptr<Slot> slot_;

  private:
    // On the network's thread; events nothing is bound to are dropped.
    void Deliver(AdEvent event, const std::string& text) const;
    std::array<std::function<void(const std::string&)>, kAdEventCount> raise_;
};
}  // namespace detail

// ---- the first network ----------------------------------------------------------------------------
namespace primary {

enum class AdSize { Standard };
enum class AdPosition { Top, Bottom };
enum class Gender { Unknown, Male, Female };

struct AdRequest {
    std::vector<std::string> testDevices;
    std::vector<std::string> keywords;
    Gender gender = Gender::Unknown;
    std::optional<DateTime> birthday;
    std::optional<bool> childDirected;
    std::map<std::string, std::string> extras;
    // For the record: "testDevices=[SIMULATOR] keywords=[game] gender=Male ...".
    std::string Describe() const;

    class Builder;
};

class AdRequest::Builder {
  public:
    Builder& AddTestDevice(std::string id);
    Builder& AddKeyword(std::string keyword);
    Builder& SetGender(Gender g);
    Builder& SetBirthday(DateTime date);
    Builder& TagForChildDirectedTreatment(bool tag);
    Builder& AddExtra(std::string key, std::string value);
    AdRequest Build() const { return request_; }

  private:
    AdRequest request_;
};

struct AdError {
    std::string message;
};
struct Reward {
    std::string type = "coins";
    double amount = 1;
};

class MobileAds {
  public:
    static void Initialize(const std::string& appId);
    // iOS only: the app pauses while an ad covers it. Recorded; no effect elsewhere.
    static void SetiOSAppPauseOnBackground(bool pause);
};

class BannerView final : public detail::AdObject {
  public:
    static std::shared_ptr<BannerView> Create(std::string unitId, AdSize size, AdPosition position);
    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void Destroy();

    platform::SdkEvent<> onLoaded;
    platform::SdkEvent<const AdError&> onFailedToLoad;
    platform::SdkEvent<> onOpening;
    platform::SdkEvent<> onClosed;
    platform::SdkEvent<> onLeavingApplication;

    struct Token {};
    BannerView(Token, std::string unitId, AdPosition position);
};

class InterstitialAd final : public detail::AdObject {
  public:
    static std::shared_ptr<InterstitialAd> Create(std::string unitId);
    void LoadAd(const AdRequest& request);
    bool isLoaded() const { return Ready(); }
    // Nothing when not loaded.
    void Show();
    void Destroy();

    platform::SdkEvent<> onLoaded;
    platform::SdkEvent<const AdError&> onFailedToLoad;
    platform::SdkEvent<> onOpening;
    platform::SdkEvent<> onClosed;
    platform::SdkEvent<> onLeavingApplication;

    struct Token {};
    InterstitialAd(Token, std::string unitId);
};

// The SDK's one shared rewarded-video object. Loading while loaded or loading does nothing.
class RewardedVideoAd final : public detail::AdObject {
  public:
    static std::shared_ptr<RewardedVideoAd> Instance();
    void LoadAd(const AdRequest& request, const std::string& unitId);
    bool isLoaded() const { return Ready(); }
    // Nothing when not loaded.
    void Show();

    platform::SdkEvent<> onLoaded;
    platform::SdkEvent<const AdError&> onFailedToLoad;
    platform::SdkEvent<> onOpening;
    platform::SdkEvent<const Reward&> onRewarded;
    platform::SdkEvent<> onClosed;
    platform::SdkEvent<> onLeavingApplication;

    struct Token {};
    explicit RewardedVideoAd(Token);
};

}  // namespace primary

// ---- the second network ---------------------------------------------------------------------------
namespace secondary {

// What both ad kinds of the second network share: load, show once, dispose; a new object for the
// next ad. Calls are recorded under the kind's own name ("InterstitialAd.LoadAd").
class PlacementAd : public detail::AdObject {
  public:
    // The scene object the ad belongs to (recorded).
    void Register(GameObject* owner);
    void LoadAd();
    // Loaded and not yet shown.
    bool isValid() const { return Ready(); }
    bool Show();
    void Dispose();

    platform::SdkEvent<> onLoaded;
    platform::SdkEvent<const std::string&> onFailedWithError;
    platform::SdkEvent<> onImpression;
    platform::SdkEvent<> onClick;
    platform::SdkEvent<> onClosed;

  protected:
    PlacementAd(AdKind kind, const char* className, std::string placementId);
    const char* className_;
};

class InterstitialAd final : public PlacementAd {
  public:
    static std::shared_ptr<InterstitialAd> Create(std::string placementId);

    struct Token {};
    InterstitialAd(Token, std::string placementId);
};

class RewardedVideoAd final : public PlacementAd {
  public:
    static std::shared_ptr<RewardedVideoAd> Create(std::string placementId);

    // Watched to the end.
    platform::SdkEvent<> onCompleted;
    // After a video watched to the end: the server validated the reward, or did not (or gave no
    // answer).
    platform::SdkEvent<> onServerRewardSucceeded;
    platform::SdkEvent<> onServerRewardFailed;

    struct Token {};
    RewardedVideoAd(Token, std::string placementId);
};

}  // namespace secondary

// ---- the engine vendor's network ------------------------------------------------------------------
// It initialises itself: its placements start loading at the end of the first frame after the
// stand-ins start, and each reloads after it was shown (a failed load is retried after 5 s).
namespace vendor {

enum class ShowResult { Failed, Skipped, Finished };
const char* ShowResultName(ShowResult r);

struct ShowOptions {
    // On the network's thread: Finished (watched to the end), Skipped (closed early) or Failed
    // (not ready, another ad showing, or the show failed).
    std::function<void(ShowResult)> resultCallback;
};

class Advertisement {
  public:
    static bool isInitialized();
    static bool isShowing();
    // The default placement.
    static bool IsReady();
    static bool IsReady(const std::string& placementId);
    static void Show();
    static void Show(const std::string& placementId);
    static void Show(const std::string& placementId, ShowOptions options);
};

}  // namespace vendor

}  // namespace engine::ads
