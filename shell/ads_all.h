// The ad mediator every game calls: interstitial opportunities with a time cap and a pass counter,
// rewarded-video availability and show, preloading on timers, and the routing of every rewarded
// payout and failure, at the end of the frame, to the game the hub's current-game index names.
#pragma once

#include "engine/core/core.h"

namespace shell {

class AdsAll : public engine::Component {
    ENGINE_COMPONENT(AdsAll, "AdsAll")
  public:
    static inline engine::Ref<AdsAll> Instance;
    static constexpr const char* kFirstTimeKey = "FIRSTTIMETOPLAYZZZ";
    static constexpr const char* kFirstInterstitialKey = "AdsManager_FirstInterstitial8";

    // No-interstitials flag: set by the offer panel for the rest of the run.
    bool _removeFullScreenIn1Section = false;
    float _timeRequestIntern = 0;
    int _typeRequest = 0;
    float _maxTimeRequestIntern = 30;
    engine::DateTime lastInterstitialTime;
    float firstDelayBetweenInterstitial = 60;
    float delayBetweenInterstitial = 60;
    int interstitialFrequency = 0;
    int interstitialOpportunityCount = 0;
    bool _isFirestTimeCheck = true;
    int _countToShowMyAds = 0;
    int _indexRequestVideo = 0;
    float _timeRequestVideo = 0;
    float _MaxTimeRequestVideo = 7;

    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("_timeRequestIntern", _timeRequestIntern);
    }
    static void RegisterMethods(engine::MethodTable& m) {
        m.Add("ShowInterstitial", &AdsAll::ShowInterstitial);
        m.Add("ShowInterstitialNoDelay", &AdsAll::ShowInterstitialNoDelay);
        m.Add("ShowVideo", &AdsAll::ShowVideo);
        m.Add("RequestVideo", &AdsAll::RequestVideo);
        m.Add("GoToStore", &AdsAll::GoToStore);
    }

    // ---- the games' entry points ----
    // An interstitial opportunity; returns at once, the caller is never told what was shown.
    void ShowInterstitial();
    void ShowInterstitialNoDelay() { ShowInterstitial(); }
    // True when any network holds a loaded rewarded video; also makes one preload step.
    bool CheckVideoAvailable();
    // Shows a rewarded video from the first ready network; the outcome goes to the current game.
    void ShowVideo();
    // One rewarded preload step, behind the 7 s throttle.
    void RequestVideo();

    // ---- the adapters' entry points (main thread) ----
    // The player earned the reward / the video ended without one. Settled at the end of the frame:
    // one outcome per frame, and a payout reported in the same frame as a failure wins.
    void ReWardVideo();
    void ReWardVideoFail();

    // ---- the rest ----
    static bool FirstimeToPlayGame();
    static void SetFirstimeToPlayGame(bool value);
    static bool FirstInterstitial();
    static void SetFirstInterstitial(bool value);
    float DelayBetweenInterstitial() const;
    void SaveLastInterstitialTime();
    float GetElapsedTimeSinceLastInterstitial() const;
    void ClearInterstitialCounter() { interstitialOpportunityCount = 0; }
    void GoToStore();
    engine::Routine RequestInterstitialAll();
    engine::Routine RequestVideoAll();

    // Readiness as the mediator sees it (an absent adapter is not ready).
    static bool PrimaryInterstitialReady();
    static bool PrimaryVideoReady();
    static bool SecondaryInterstitialReady();
    static bool SecondaryVideoReady();
    static bool EngineInterstitialReady();
    static bool EngineVideoReady();
    static bool OwnPageReady();

    // Outcomes waiting for the end of this frame (tests).
    bool outcomePending() const { return pendingPayout_ || pendingFailure_; }

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

  protected:
    void Update() override;

  private:
    void ReportOutcome(bool payout);
    engine::Routine SettleOutcome();
    // The top-up both availability checks make.
    void TopUpVideo(bool mayAsk);

    bool pendingPayout_ = false;
    bool pendingFailure_ = false;
    bool settling_ = false;
};

}  // namespace shell
