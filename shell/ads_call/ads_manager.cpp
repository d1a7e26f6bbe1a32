/*
 * Decides when an interstitial opportunity goes to the mediator, and carries rewarded and banner
 * calls to the one network caller a selector picked. A rewarded request travels down from
 * AdsManager through AdsCallManager to the AdsCaller, each layer storing the callback of the layer
 * above, and the result climbs back the same way. Opportunities that pass the count and the gap go
 * to shell::AdsAll, not to the selected caller. The layers find each other through their single
 * instances, so the call manager's Awake has to run before a selector's Start, or nothing is
 * selected.
 */
#include "shell/ads_call/ads_manager.h"

#include <algorithm>
#include <string>

#include "shell/ads_all.h"

namespace KivAds {

namespace {
void Note(std::string_view operation, const engine::Object* context) {
    engine::Log::Info("AdsCallManager : " + std::string(operation), context);
}
std::string WithBool(std::string_view operation, bool value) {
    return std::string(operation) + (value ? " True" : " False");
}
}  // namespace

// ---- call manager --------------------------------------------------------------------------------

void AdsCallManager::Select(AdsCaller* newCaller) {
    Note("Select", this);
    // The old caller is terminated before the new one starts. Selecting the current caller again
    // therefore restarts it, and passing null leaves none selected.
    if (AdsCaller* old = caller.Get()) old->Terminate();
    caller = newCaller;
    if (AdsCaller* c = caller.Get()) c->Initialize();
}

bool AdsCallManager::BannerAvailable() const {
    Note("BannerAvailable", this);
    AdsCaller* c = caller.Get();
    return c && c->BannerAvailable();
}

bool AdsCallManager::InterstitialAvailable() const {
    Note("InterstitialAvailable", this);
    AdsCaller* c = caller.Get();
    return c && c->InterstitialAvailable();
}

bool AdsCallManager::RewardedAdAvailable() const {
    Note("RewardedAdAvailable", this);
    AdsCaller* c = caller.Get();
    return c && c->RewardedAdAvailable();
}

void AdsCallManager::ShowInterstitial() {
    Note("ShowInterstitial", this);
    if (AdsCaller* c = caller.Get()) c->ShowInterstitial();
}

void AdsCallManager::ShowBanner(bool visible) {
    Note(WithBool("ShowBanner", visible), this);
    if (AdsCaller* c = caller.Get()) c->ShowBanner(visible);
}

void AdsCallManager::DestroyBanner() {
    Note("DestroyBanner", this);
    if (AdsCaller* c = caller.Get()) c->DestroyBanner();
}

void AdsCallManager::ShowRewardedAd(std::function<void(bool)> callback) {
    Note("ShowRewardedAd", this);
    AdsCaller* c = caller.Get();
    if (!c) return;
    onRewardAdEnd = std::move(callback);
    // The network may report long after this call, so the lambda holds a Ref, not a bare pointer,
    // and a result arriving after the manager is gone is dropped.
    engine::Ref<AdsCallManager> self(this);
    c->ShowRewardedAd([self](bool success) {
        if (AdsCallManager* m = self.Get()) m->OnRewardedAdEnd(success);
    });
}

void AdsCallManager::OnRewardedAdEnd(bool success) {
    Note(WithBool("OnRewardedAdEnd", success), this);
    // The callback stays stored, so a repeated report passes through here again;
    // AdsManager::OnRewardedAdEnd is where it stops.
    if (onRewardAdEnd) onRewardAdEnd(success);
}

// ---- ads manager ---------------------------------------------------------------------------------

void AdsManager::Awake() {
    if (!engine::TakeSingleInstance(instance, this, "A singleton can only be instantiated once!")) return;
    // The first gap is measured from here.
    SaveLastInterstitialTime();
}

bool AdsManager::FirstInterstitial() {
    // A missing key reads as 1, so a fresh install counts as waiting for its first interstitial.
    return engine::Prefs::GetInt(kFirstInterstitialKey, 1) == 1;
}

void AdsManager::SetFirstInterstitial(bool value) {
    engine::Prefs::SetInt(kFirstInterstitialKey, value ? 1 : 0);
}

float AdsManager::DelayBetweenInterstitial() const {
    // With the default values the gap is 60 s until the first opportunity is passed on, then 30 s.
    // The flag lives in the preferences, so later runs start at 30 s.
    return FirstInterstitial() ? firstDelayBetweenInterstitial : delayBetweenInterstitial;
}

float AdsManager::GetElapsedTimeSinceLastInterstitial() const {
    return static_cast<float>((engine::Clock::Now() - lastInterstitialTime).TotalSeconds());
}

void AdsManager::NotifyInterstitialPlacementOpportunity() {
    ++interstitialOpportunityCount;
    // The current opportunity is already counted here, and refused ones keep their count. With a
    // frequency of 3 and a gap of 30 s, opportunities at 10, 20 and 35 s give counts 1, 2 and 3,
    // and only the third passes. The debug flag skips both limits.
    if (!debug_testInterstitial && (GetElapsedTimeSinceLastInterstitial() < DelayBetweenInterstitial() ||
                                    interstitialOpportunityCount < interstitialFrequency))
        return;
    // Cleared only after the test above, which still needed the first-time delay. The new gap runs
    // from this handover, whatever AdsAll then does with it.
    SetFirstInterstitial(false);
    SaveLastInterstitialTime();
    engine::Log::Info("AdsManager : interstitial opportunity passed on", this);
    if (shell::AdsAll* ads = engine::LiveInstance(shell::AdsAll::Instance)) {
        ads->ShowInterstitial();
    } else {
        engine::Log::Warning("AdsManager: no AdsAll; the interstitial opportunity goes nowhere", this);
    }
    interstitialOpportunityCount = 0;
}

// Goes straight to the selected caller, past the count and the gap. The result is true on every
// path, so it does not tell whether an ad was shown.
bool AdsManager::ShowInterstitial() {
    if (AdsCallManager* m = AdsCallManager::Instance()) {
        m->ShowInterstitial();
    } else {
        engine::Log::Warning("AdsManager: no AdsCallManager", this);
    }
    return true;
}

void AdsManager::ShowRewardedAd(std::function<void(bool)> callback) {
    _onRewardedAdEnd = std::move(callback);
    // Set before the request goes down, because a caller may report at once and OnRewardedAdEnd
    // ignores results while this is false.
    rewardedVideoInProgress = true;
    AdsCallManager* m = AdsCallManager::Instance();
    if (!m) {
        engine::Log::Warning("AdsManager: no AdsCallManager", this);
        return;
    }
    engine::Ref<AdsManager> self(this);
    m->ShowRewardedAd([self](bool success) {
        if (AdsManager* a = self.Get()) a->OnRewardedAdEnd(success);
    });
}

void AdsManager::OnRewardedAdEnd(bool success) {
    // A network reporting the end twice pays the caller once.
    if (!rewardedVideoInProgress) return;
    // Cleared before the callback runs, so a callback that starts another rewarded ad keeps the
    // flag it sets.
    rewardedVideoInProgress = false;
    // A rewarded ad, successful or not, restarts the interstitial count but leaves the gap timer
    // alone.
    interstitialOpportunityCount = 0;
    onRewardedAdEnd.InvokeGuarded(success);
    // Runs a copy, since the callback may call ShowRewardedAd, which replaces the stored function
    // while it would still be executing.
    if (auto callback = _onRewardedAdEnd) callback(success);
}

void AdsManager::ShowBanner(bool visible) {
    onShowBanner.InvokeGuarded(visible);
    if (AdsCallManager* m = AdsCallManager::Instance()) {
        m->ShowBanner(visible);
    } else {
        engine::Log::Warning("AdsManager: no AdsCallManager", this);
    }
}

bool AdsManager::RewardedAdAvailable() const {
    AdsCallManager* m = AdsCallManager::Instance();
    return m && m->RewardedAdAvailable();
}

// ---- selectors -----------------------------------------------------------------------------------

void AdsCallerSelector::Start() {
    // When several selectors agree, the last one to start wins, as each Select replaces the caller
    // before it.
    if (!ShouldSelect()) return;
    // A selector whose object holds no caller selects nothing.
    AdsCaller* caller = GetComponent<AdsCaller>();
    if (!caller) return;
    if (AdsCallManager* m = AdsCallManager::Instance()) {
        m->Select(caller);
    } else {
        engine::Log::Warning("AdsCallerSelector: no AdsCallManager", this);
    }
}

bool AdsCallerSelector_ByRuntimePlatform::ShouldSelect() const {
    const bool listed = std::find(runtimePlatforms.begin(), runtimePlatforms.end(),
                                  engine::Application::platform()) != runtimePlatforms.end();
    // Inequality of two bools flips the answer when invert is set. A list holding only Android
    // selects on Android alone, or everywhere else with invert; an empty list with invert selects
    // everywhere.
    return listed != invert;
}

}  // namespace KivAds
