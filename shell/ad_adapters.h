// The three ad networks as the mediator sees them: the first network (bottom banner,
// interstitial, rewarded video), the second network (interstitial; rewarded video) and the engine
// vendor's network (interstitial, rewarded video), plus the identifiers and the attribution event.
//
// SDK callbacks arrive on the networks' threads. The adapters only hand them to the main loop
// (engine::MainThread::Post) and act there; outcomes go to AdsAll, which settles them at the end of
// the frame. Each shown video has one outcome: the first network takes reports only in the frame
// of the first one (rewarded and closed, in either order); the second network's refused
// validation wins over its close's payout, whenever the two arrive.
#pragma once

#include <memory>
#include <string>

#include "engine/core/core.h"
#include "engine/platform/ads.h"

namespace shell {

// The identifiers of the first two networks, from the shell's settings.
struct DataGame {
    static std::string IDApp;
    static std::string PrimaryBannerAndorid;
    static std::string PrimaryInerstitialAndorid;
    static std::string PrimaryReWardD;
    static std::string SecondaryInterAndorid;
    static std::string SecondaryRewardAndorid;
    // Copies the identifiers from the shell's settings.
    static void Load();
};

// One shown rewarded video's outcome window: the first report opens it for the rest of that frame.
class OutcomeWindow {
  public:
    void Open() { frame_ = -1; }
    // True for the first report and for others of the same frame.
    bool Accept();

  private:
    int64_t frame_ = -1;
};

class AdsPrimary : public engine::Component {
    ENGINE_COMPONENT(AdsPrimary, "AdsPrimary")
  public:
    static inline engine::Ref<AdsPrimary> Instance;

    std::shared_ptr<engine::ads::primary::BannerView> bannerView;
    std::shared_ptr<engine::ads::primary::InterstitialAd> interstitial;
    std::shared_ptr<engine::ads::primary::RewardedVideoAd> rewardBasedVideo;
    bool rewardBasedEventHandlersSet = false;
    bool _isReceiveReward = false;

    void RequestBanner();
    void ShowBaner();
    void HideBaner();
    void DestroyBanner();
    void RequestInterstitial();
    static engine::ads::primary::AdRequest createAdRequest();
    bool CheckInsterstitialAvailable() const;
    bool CheckVideoAvailable() const;
    void ShowInterstitial();
    void DestroyInterstitial();
    void RequestVideo();
    void ShowVideo();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Routine DestroyInterstitialLater();
    void OnRewarded();
    void OnVideoClosed();
    OutcomeWindow outcome_;
};

class SecondaryAds : public engine::Component {
    ENGINE_COMPONENT(SecondaryAds, "SecondaryAds")
  public:
    static inline engine::Ref<SecondaryAds> Instance;

    std::shared_ptr<engine::ads::secondary::InterstitialAd> interstitialAd;
    bool isLoaded = false;

    void RequestInterstitial();
    bool CheckInsterstitialAvailable() const { return isLoaded; }
    void ShowInterstitial();

    void Awake() override;
    void OnDestroy() override;
};

class SecondaryReward : public engine::Component {
    ENGINE_COMPONENT(SecondaryReward, "SecondaryReward")
  public:
    static inline engine::Ref<SecondaryReward> _current;

    bool isLoaded = false;
    std::shared_ptr<engine::ads::secondary::RewardedVideoAd> rewardedVideoAd;

    void LoadRewardedVideo();
    void ShowRewardedVideo();
    bool CheckVideoAvailable() const { return isLoaded; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    using Video = engine::ads::secondary::RewardedVideoAd;
    void OnClosed(const Video* from);
    void OnCompleted(const Video* from);
    void OnValidation(const Video* from, bool validated);
    void Settle(bool payout);
    // The video on screen: a load asked for meanwhile replaces rewardedVideoAd, not this.
    std::shared_ptr<Video> showing_;
    // The last shown video's outcome. It pays on its close, unless it was watched to the end:
    // then the server's answer decides (a refusal fails), whichever comes first.
    struct Shown {
        const Video* video = nullptr;
        bool completed = false;
        bool closed = false;
        bool validated = false;
        bool settled = true;
    } shown_;
};

class EngineAdsAdapter : public engine::Component {
    ENGINE_COMPONENT(EngineAdsAdapter, "EngineAdsAdapter")
  public:
    static inline engine::Ref<EngineAdsAdapter> Instance;
    static constexpr const char* kRewardedPlacement = "rewardedVideo";

    bool CheckInsterstitialAvailable() const;
    bool CheckVideoAvailable() const;
    void ShowInterstitial();
    void ShowVideo();

    void Awake() override;
    void OnDestroy() override;

  private:
    void OnResult(engine::ads::vendor::ShowResult result);
};

// The attribution events the shell offers; no flow calls them.
struct Tracker {
    static void TrackInterstitialsClicked();
    static void TrackInterstitialsShown() {}
    static void TrackRewardedVideoShown() {}
    static void TrackRewardedVideoClicked() {}
};

}  // namespace shell
