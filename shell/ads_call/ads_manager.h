// The simple-game framework's ad layer: a second interstitial cap in front of the mediator
// (AdsAll applies its own cap again behind it), and rewarded and banner calls forwarded to one
// network caller chosen at start-up by a selector.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/single_instance.h"

namespace KivAds {

// The base of a network caller. Every operation of the base does nothing (availabilities answer
// true); a network's caller overrides them.
class AdsCaller : public engine::Component {
    ENGINE_COMPONENT(AdsCaller, "KivAds.AdsCaller")
  public:
    std::function<void(bool)> onRewardedAdEnd;

    virtual bool BannerAvailable() const { return true; }
    virtual bool InterstitialAvailable() const { return true; }
    virtual bool RewardedAdAvailable() const { return true; }
    virtual void ShowInterstitial() {}
    virtual void ShowBanner(bool /*visible*/) {}
    virtual void DestroyBanner() {}
    virtual void ShowRewardedAd() {}
    // Tells the caller's owner how the rewarded ad ended.
    virtual void NotifyRewardAdEnd(bool success) {
        if (onRewardedAdEnd) onRewardedAdEnd(success);
    }
    virtual void Initialize() {}
    virtual void Terminate() {}

    void ShowRewardedAd(std::function<void(bool)> callback) {
        onRewardedAdEnd = std::move(callback);
        ShowRewardedAd();
    }
};

class AdsCallManager : public engine::Component {
    ENGINE_COMPONENT(AdsCallManager, "KivAds.AdsCallManager")
  public:
    static inline engine::Ref<AdsCallManager> instance;
    static AdsCallManager* Instance() { return engine::LiveInstance(instance); }

    std::function<void(bool)> onRewardAdEnd;

    AdsCaller* Caller() const { return caller.Get(); }
    // Terminates the caller selected so far and initialises the new one.
    void Select(AdsCaller* newCaller);

    // The selected caller's answers; false with none.
    bool BannerAvailable() const;
    bool InterstitialAvailable() const;
    bool RewardedAdAvailable() const;
    // Forwarded to the selected caller; nothing with none.
    void ShowInterstitial();
    void ShowBanner(bool visible);
    void DestroyBanner();
    void ShowRewardedAd(std::function<void(bool)> callback);
    void OnRewardedAdEnd(bool success);

    void Awake() override { engine::TakeSingleInstance(instance, this); }
    void OnDestroy() override { engine::ReleaseSingleInstance(instance, this); }

  private:
    engine::Ref<AdsCaller> caller;
};

class AdsManager : public engine::Component {
    ENGINE_COMPONENT(AdsManager, "KivAds.AdsManager")
  public:
    static constexpr const char* kFirstInterstitialKey = "AdsManager_FirstInterstitial";
    static inline engine::Ref<AdsManager> instance;
    static AdsManager* Instance() { return engine::LiveInstance(instance); }
    static inline engine::Event<bool> onRewardedAdEnd;  // success
    static inline engine::Event<bool> onShowBanner;     // visible

    bool debug_testInterstitial = false;
    int interstitialFrequency = 1;
    float firstDelayBetweenInterstitial = 60;
    float delayBetweenInterstitial = 30;

    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("debug_testInterstitial", debug_testInterstitial);
        r("interstitialFrequency", interstitialFrequency);
        r("firstDelayBetweenInterstitial", firstDelayBetweenInterstitial);
        r("delayBetweenInterstitial", delayBetweenInterstitial);
    }
    static void RegisterMethods(engine::MethodTable& m) {
        m.Add("NotifyInterstitialPlacementOpportunity", &AdsManager::NotifyInterstitialPlacementOpportunity);
    }

    // An interstitial opportunity of the framework's games: counted, and passed on to the
    // mediator when the count and the wall-clock gap allow.
    void NotifyInterstitialPlacementOpportunity();

    static bool FirstInterstitial();
    static void SetFirstInterstitial(bool value);
    float DelayBetweenInterstitial() const;
    void SaveLastInterstitialTime() { lastInterstitialTime = engine::Clock::Now(); }
    float GetElapsedTimeSinceLastInterstitial() const;
    void ClearInterstitialCounter() { interstitialOpportunityCount = 0; }
    int InterstitialOpportunityCount() const { return interstitialOpportunityCount; }
    bool isRewardedVideoInProgress() const { return rewardedVideoInProgress; }

    bool ShowInterstitial();
    void ShowRewardedAd(std::function<void(bool)> callback);
    // Ignored unless a rewarded ad asked through this layer runs.
    void OnRewardedAdEnd(bool success);
    void ShowBanner(bool visible);
    bool RewardedAdAvailable() const;

    void Awake() override;
    void OnDestroy() override { engine::ReleaseSingleInstance(instance, this); }

  private:
    int interstitialOpportunityCount = 0;
    bool rewardedVideoInProgress = false;
    engine::DateTime lastInterstitialTime;
    std::function<void(bool)> _onRewardedAdEnd;
};

// Placed next to a caller: at start, selects that caller into the call manager when it should.
class AdsCallerSelector : public engine::Component {
    ENGINE_COMPONENT(AdsCallerSelector, "KivAds.AdsCallerSelector")
  public:
    virtual bool ShouldSelect() const { return false; }
    void Start() override;
};

class AdsCallerSelector_Always : public AdsCallerSelector {
    ENGINE_COMPONENT(AdsCallerSelector_Always, "KivAds.AdsCallerSelector_Always")
  public:
    bool ShouldSelect() const override { return true; }
};

class AdsCallerSelector_ByRuntimePlatform : public AdsCallerSelector {
    ENGINE_COMPONENT(AdsCallerSelector_ByRuntimePlatform, "KivAds.AdsCallerSelector_ByRuntimePlatform")
  public:
    std::vector<engine::RuntimePlatform> runtimePlatforms;
    bool invert = false;

    void Reflect(engine::Reflector& r) override {
        AdsCallerSelector::Reflect(r);
        r("runtimePlatforms", runtimePlatforms);
        r("invert", invert);
    }
    bool ShouldSelect() const override;
};

}  // namespace KivAds
