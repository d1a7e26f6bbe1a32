#include "shell/ad_adapters.h"

#include "engine/platform/attribution.h"
#include "shell/ads_all.h"
#include "shell/kept_instance.h"
#include "shell/shell_config.h"

namespace shell {

namespace ads = engine::ads;

std::string DataGame::IDApp;
std::string DataGame::PrimaryBannerAndorid;
std::string DataGame::PrimaryInerstitialAndorid;
std::string DataGame::PrimaryReWardD;
std::string DataGame::SecondaryInterAndorid;
std::string DataGame::SecondaryRewardAndorid;

void DataGame::Load() {
    const ShellConfig& c = ShellConfig::Get();
    IDApp = c.primaryAppId;
    PrimaryBannerAndorid = c.primaryBannerId;
    PrimaryInerstitialAndorid = c.primaryInterstitialId;
    PrimaryReWardD = c.primaryRewardedId;
    SecondaryInterAndorid = c.secondaryInterstitialId;
    SecondaryRewardAndorid = c.secondaryRewardedId;
}

namespace {

// Runs `fn` on the adapter on the main loop, if the adapter is still alive then. Called on SDK
// threads: it only copies the handle and posts.
template <class T, class Fn>
void OnMain(const engine::Ref<T>& self, Fn fn) {
    engine::MainThread::Post([self, fn] {
        if (T* p = self.Get()) fn(*p);
    });
}

void Payout() {
    if (AdsAll* m = AdsAll::Instance.Get()) m->ReWardVideo();
}

void Failure() {
    if (AdsAll* m = AdsAll::Instance.Get()) m->ReWardVideoFail();
}

void EnsureIdentifiers() {
    if (DataGame::IDApp.empty()) DataGame::Load();
}

}  // namespace

bool OutcomeWindow::Accept() {
    const int64_t now = engine::Time::frameCount();
    if (frame_ < 0) {
        frame_ = now;
        return true;
    }
    return frame_ == now;
}

// ---- first network -----------------------------------------------------------------------------

void AdsPrimary::Awake() {
    if (!ClaimInstance(Instance, this)) return;
    EnsureIdentifiers();
}

void AdsPrimary::OnDestroy() {
    ReleaseInstance(Instance, this);
}

void AdsPrimary::Start() {
    ads::primary::MobileAds::SetiOSAppPauseOnBackground(true);
    ads::primary::MobileAds::Initialize(DataGame::IDApp);
    RequestBanner();
    ShowBaner();
    RequestVideo();
}

void AdsPrimary::RequestBanner() {
    if (bannerView) bannerView->Destroy();
    bannerView = ads::primary::BannerView::Create(
        DataGame::PrimaryBannerAndorid, ads::primary::AdSize::Standard, ads::primary::AdPosition::Bottom);
    engine::Ref<AdsPrimary> self(this);
    bannerView->onLoaded += [self] { OnMain(self, [](AdsPrimary&) { engine::Log::Info("Banner loaded"); }); };
    bannerView->onFailedToLoad += [self](const ads::primary::AdError& e) {
        std::string msg = e.message;
        OnMain(self, [msg](AdsPrimary&) { engine::Log::Warning("Banner failed to load: " + msg); });
    };
    bannerView->onClosed += [self] { OnMain(self, [](AdsPrimary&) { engine::Log::Info("Banner closed"); }); };
    bannerView->onLeavingApplication +=
        [self] { OnMain(self, [](AdsPrimary&) { engine::Log::Info("Banner left the application"); }); };
    bannerView->LoadAd(ads::primary::AdRequest::Builder().Build());
}

void AdsPrimary::ShowBaner() {
    if (bannerView) bannerView->Show();
}

void AdsPrimary::HideBaner() {
    if (bannerView) bannerView->Hide();
}

void AdsPrimary::DestroyBanner() {
    if (!bannerView) return;
    bannerView->Hide();
    bannerView->Destroy();
    bannerView.reset();
}

ads::primary::AdRequest AdsPrimary::createAdRequest() {
    return ads::primary::AdRequest::Builder()
        .AddTestDevice("SIMULATOR")
        .AddKeyword("game")
        .SetGender(ads::primary::Gender::Male)
        .SetBirthday(engine::DateTime::FromDate(1985, 1, 1))
        .TagForChildDirectedTreatment(false)
        .AddExtra("color_bg", "9B30FF")
        .Build();
}

void AdsPrimary::RequestInterstitial() {
    // The previous object is dropped, not destroyed.
    interstitial = ads::primary::InterstitialAd::Create(DataGame::PrimaryInerstitialAndorid);
    engine::Ref<AdsPrimary> self(this);
    auto note = [self](const char* what) {
        std::string text = what;
        OnMain(self, [text](AdsPrimary&) { engine::Log::Info(text); });
    };
    interstitial->onLoaded += [note] { note("Interstitial loaded"); };
    interstitial->onFailedToLoad += [self](const ads::primary::AdError& e) {
        std::string msg = e.message;
        OnMain(self, [msg](AdsPrimary&) { engine::Log::Warning("Interstitial failed to load: " + msg); });
    };
    interstitial->onOpening += [note] { note("Interstitial opening"); };
    interstitial->onClosed += [note] { note("Interstitial closed"); };
    interstitial->onLeavingApplication += [note] { note("Interstitial left the application"); };
    interstitial->LoadAd(createAdRequest());
}

bool AdsPrimary::CheckInsterstitialAvailable() const {
    return interstitial && interstitial->isLoaded();
}

bool AdsPrimary::CheckVideoAvailable() const {
    return rewardBasedVideo && rewardBasedVideo->isLoaded();
}

void AdsPrimary::ShowInterstitial() {
    if (CheckInsterstitialAvailable()) interstitial->Show();
}

void AdsPrimary::DestroyInterstitial() {
    if (interstitial) interstitial->Destroy();
    interstitial.reset();
    StartRoutine(DestroyInterstitialLater());
}

engine::Routine AdsPrimary::DestroyInterstitialLater() {
    if (AdsAll* m = AdsAll::Instance.Get()) m->_timeRequestIntern = 0;
    co_await engine::WaitForSeconds{5};
    if (interstitial) interstitial->Destroy();
    interstitial.reset();
}

void AdsPrimary::RequestVideo() {
    rewardBasedVideo = ads::primary::RewardedVideoAd::Instance();
    rewardBasedVideo->LoadAd(ads::primary::AdRequest::Builder().Build(), DataGame::PrimaryReWardD);
    if (rewardBasedEventHandlersSet) return;
    rewardBasedEventHandlersSet = true;
    engine::Ref<AdsPrimary> self(this);
    rewardBasedVideo->onRewarded +=
        [self](const ads::primary::Reward&) { OnMain(self, [](AdsPrimary& p) { p.OnRewarded(); }); };
    rewardBasedVideo->onClosed += [self] { OnMain(self, [](AdsPrimary& p) { p.OnVideoClosed(); }); };
}

void AdsPrimary::ShowVideo() {
    if (!CheckVideoAvailable()) return;
    _isReceiveReward = false;
    outcome_.Open();
    rewardBasedVideo->Show();
}

void AdsPrimary::OnRewarded() {
    if (!outcome_.Accept()) return;
    _isReceiveReward = true;
    Payout();
}

void AdsPrimary::OnVideoClosed() {
    RequestVideo();
    // Closed before a reward: a failure, unless the reward follows in this same frame (the
    // mediator then pays out instead).
    if (!_isReceiveReward && outcome_.Accept()) Failure();
}

// ---- second network, interstitial --------------------------------------------------------------

void SecondaryAds::Awake() {
    if (!ClaimInstance(Instance, this)) return;
    EnsureIdentifiers();
}

void SecondaryAds::OnDestroy() {
    if (Instance.Get() == this && interstitialAd) interstitialAd->Dispose();
    ReleaseInstance(Instance, this);
}

void SecondaryAds::RequestInterstitial() {
    // The previous object is not disposed.
    auto ad = ads::secondary::InterstitialAd::Create(DataGame::SecondaryInterAndorid);
    interstitialAd = ad;
    ad->Register(gameObject());
    engine::Ref<SecondaryAds> self(this);
    const ads::secondary::InterstitialAd* from = ad.get();
    ad->onLoaded += [self, from] {
        OnMain(self, [from](SecondaryAds& s) {
            if (s.interstitialAd.get() == from) s.isLoaded = true;
        });
    };
    ad->onFailedWithError += [self](const std::string& error) {
        std::string msg = error;
        OnMain(self, [msg](SecondaryAds&) { engine::Log::Warning("Secondary interstitial failed: " + msg); });
    };
    ad->onImpression += [self] {
        OnMain(self, [](SecondaryAds&) { engine::Log::Info("Secondary interstitial impression"); });
    };
    ad->onClick +=
        [self] { OnMain(self, [](SecondaryAds&) { engine::Log::Info("Secondary interstitial clicked"); }); };
    ad->LoadAd();
}

void SecondaryAds::ShowInterstitial() {
    if (!isLoaded || !interstitialAd) return;
    interstitialAd->Show();
    isLoaded = false;
}

// ---- second network, rewarded video ------------------------------------------------------------

void SecondaryReward::Awake() {
    if (!ClaimInstance(_current, this)) return;
    EnsureIdentifiers();
}

void SecondaryReward::Start() {
    LoadRewardedVideo();
}

void SecondaryReward::OnDestroy() {
    if (_current.Get() == this && rewardedVideoAd) rewardedVideoAd->Dispose();
    if (_current.Get() == this && showing_) showing_->Dispose();
    ReleaseInstance(_current, this);
}

void SecondaryReward::LoadRewardedVideo() {
    auto ad = ads::secondary::RewardedVideoAd::Create(DataGame::SecondaryRewardAndorid);
    rewardedVideoAd = ad;
    isLoaded = false;
    ad->Register(gameObject());
    engine::Ref<SecondaryReward> self(this);
    const ads::secondary::RewardedVideoAd* from = ad.get();
    ad->onLoaded += [self, from] {
        OnMain(self, [from](SecondaryReward& s) {
            if (s.rewardedVideoAd.get() == from) s.isLoaded = true;
        });
    };
    ad->onClosed += [self, from] { OnMain(self, [from](SecondaryReward& s) { s.OnClosed(from); }); };
    ad->onCompleted += [self, from] { OnMain(self, [from](SecondaryReward& s) { s.OnCompleted(from); }); };
    ad->onServerRewardFailed +=
        [self, from] { OnMain(self, [from](SecondaryReward& s) { s.OnValidation(from, false); }); };
    ad->onFailedWithError += [self](const std::string& error) {
        std::string msg = error;
        OnMain(self,
               [msg](SecondaryReward&) { engine::Log::Warning("Secondary rewarded video failed: " + msg); });
    };
    ad->onImpression += [self] {
        OnMain(self, [](SecondaryReward&) { engine::Log::Info("Secondary rewarded video impression"); });
    };
    ad->onClick += [self] {
        OnMain(self, [](SecondaryReward&) { engine::Log::Info("Secondary rewarded video clicked"); });
    };
    ad->onServerRewardSucceeded += [self, from] {
        OnMain(self, [from](SecondaryReward& s) {
            engine::Log::Info("Secondary rewarded video validated");
            s.OnValidation(from, true);
        });
    };
    ad->LoadAd();
}

void SecondaryReward::ShowRewardedVideo() {
    if (!isLoaded || !rewardedVideoAd) {
        engine::Log::Info("Secondary rewarded video not loaded");
        return;
    }
    showing_ = rewardedVideoAd;
    shown_ = Shown{showing_.get(), false, false, false, false};
    showing_->Show();
    isLoaded = false;
}

void SecondaryReward::OnClosed(const ads::secondary::RewardedVideoAd* from) {
    const bool wasShown = showing_ && showing_.get() == from;
    const bool isCurrent = rewardedVideoAd && rewardedVideoAd.get() == from;
    if (!wasShown && !isCurrent) return;
    (wasShown ? showing_ : rewardedVideoAd)->Dispose();
    if (wasShown) showing_.reset();
    if (isCurrent) rewardedVideoAd.reset();
    // This network pays on every close, whatever the player watched; a video watched to the end
    // waits for the server's answer.
    if (from == shown_.video) {
        shown_.closed = true;
        if (!shown_.completed || shown_.validated) Settle(true);
    }
    // A load asked for while the video showed is already on its way.
    if (isCurrent) LoadRewardedVideo();
}

void SecondaryReward::OnCompleted(const Video* from) {
    if (from == shown_.video) shown_.completed = true;
}

void SecondaryReward::OnValidation(const Video* from, bool validated) {
    if (from != shown_.video) return;
    if (!validated) {
        Settle(false);  // a refusal wins over the close's payout
        return;
    }
    shown_.validated = true;
    if (shown_.closed) Settle(true);
}

void SecondaryReward::Settle(bool payout) {
    if (shown_.settled) return;
    shown_.settled = true;
    if (payout)
        Payout();
    else
        Failure();
}

// ---- engine vendor's network -------------------------------------------------------------------

void EngineAdsAdapter::Awake() {
    ClaimInstance(Instance, this);
}

void EngineAdsAdapter::OnDestroy() {
    ReleaseInstance(Instance, this);
}

bool EngineAdsAdapter::CheckInsterstitialAvailable() const {
    return ads::vendor::Advertisement::IsReady();
}

bool EngineAdsAdapter::CheckVideoAvailable() const {
    return ads::vendor::Advertisement::IsReady(kRewardedPlacement);
}

void EngineAdsAdapter::ShowInterstitial() {
    if (CheckInsterstitialAvailable()) ads::vendor::Advertisement::Show();
}

void EngineAdsAdapter::ShowVideo() {
    if (!CheckVideoAvailable()) return;
    engine::Ref<EngineAdsAdapter> self(this);
    ads::vendor::ShowOptions options;
    options.resultCallback = [self](ads::vendor::ShowResult r) {
        OnMain(self, [r](EngineAdsAdapter& e) { e.OnResult(r); });
    };
    ads::vendor::Advertisement::Show(kRewardedPlacement, std::move(options));
}

void EngineAdsAdapter::OnResult(ads::vendor::ShowResult result) {
    switch (result) {
        case ads::vendor::ShowResult::Finished:
            Payout();
            break;
        case ads::vendor::ShowResult::Skipped:
            Failure();
            break;
        case ads::vendor::ShowResult::Failed:
            engine::Log::Error("The ad failed to be shown.");
            break;
    }
}

// ---- attribution -------------------------------------------------------------------------------

void Tracker::TrackInterstitialsClicked() {
    engine::attribution::Attribution::TrackEvent(ShellConfig::Get().attributionToken);
}

}  // namespace shell
