#include "shell/ads_all.h"

#include "shell/ad_adapters.h"
#include "shell/analytics.h"
#include "shell/game_hooks.h"
#include "shell/inter_my_ads.h"
#include "shell/kept_instance.h"
#include "shell/main_all.h"
#include "shell/my_tip_view.h"
#include "shell/shell_config.h"

namespace shell {

// ---- readiness ---------------------------------------------------------------------------------

bool AdsAll::PrimaryInterstitialReady() {
    AdsPrimary* p = AdsPrimary::Instance.Get();
    return p && p->CheckInsterstitialAvailable();
}
bool AdsAll::PrimaryVideoReady() {
    AdsPrimary* p = AdsPrimary::Instance.Get();
    return p && p->CheckVideoAvailable();
}
bool AdsAll::SecondaryInterstitialReady() {
    SecondaryAds* s = SecondaryAds::Instance.Get();
    return s && s->CheckInsterstitialAvailable();
}
bool AdsAll::SecondaryVideoReady() {
    SecondaryReward* s = SecondaryReward::_current.Get();
    return s && s->CheckVideoAvailable();
}
bool AdsAll::EngineInterstitialReady() {
    EngineAdsAdapter* e = EngineAdsAdapter::Instance.Get();
    return e && e->CheckInsterstitialAvailable();
}
bool AdsAll::EngineVideoReady() {
    EngineAdsAdapter* e = EngineAdsAdapter::Instance.Get();
    return e && e->CheckVideoAvailable();
}
bool AdsAll::OwnPageReady() {
    InterMyAds* page = InterMyAds::GetInstance();
    return page && page->CheckInsterstitialAvailable();
}

namespace {
void AskPrimaryInterstitial() {
    if (AdsPrimary* p = AdsPrimary::Instance.Get()) p->RequestInterstitial();
}
void AskSecondaryInterstitial() {
    if (SecondaryAds* s = SecondaryAds::Instance.Get()) s->RequestInterstitial();
}
void AskPrimaryVideo() {
    if (AdsPrimary* p = AdsPrimary::Instance.Get()) p->RequestVideo();
}
void AskSecondaryVideo() {
    if (SecondaryReward* s = SecondaryReward::_current.Get()) s->LoadRewardedVideo();
}
}  // namespace

// ---- lifecycle ---------------------------------------------------------------------------------

void AdsAll::Awake() {
    if (!ClaimInstance(Instance, this)) return;
    // The console goes quiet for the whole app; log taps (tests, the runner's log file) still see
    // every line.
    engine::Log::SetEnabled(false);
}

void AdsAll::Start() {
    _removeFullScreenIn1Section = false;
}

void AdsAll::OnDisable() {
    // Deactivation ends the settling routine; what it held is dropped with it.
    settling_ = false;
    pendingPayout_ = pendingFailure_ = false;
}

void AdsAll::OnDestroy() {
    ReleaseInstance(Instance, this);
}

void AdsAll::Update() {
    _timeRequestVideo += engine::Time::deltaTime();
    if (_removeFullScreenIn1Section) return;
    _timeRequestIntern += engine::Time::deltaTime();
    if (_timeRequestIntern < _maxTimeRequestIntern) return;
    _timeRequestIntern = 0;
    if (_typeRequest % 2 == 0) {
        if (PrimaryInterstitialReady()) {
            if (!SecondaryInterstitialReady()) AskSecondaryInterstitial();
        } else {
            AskPrimaryInterstitial();
        }
    } else {
        if (!SecondaryInterstitialReady()) {
            AskSecondaryInterstitial();
        } else if (!PrimaryInterstitialReady()) {
            AskPrimaryInterstitial();
        }
    }
    ++_typeRequest;
}

// ---- preference flags --------------------------------------------------------------------------

bool AdsAll::FirstimeToPlayGame() {
    return engine::Prefs::GetInt(kFirstTimeKey, 1) == 1;
}
void AdsAll::SetFirstimeToPlayGame(bool value) {
    engine::Prefs::SetInt(kFirstTimeKey, value ? 1 : 0);
}
bool AdsAll::FirstInterstitial() {
    return engine::Prefs::GetInt(kFirstInterstitialKey, 1) == 1;
}
void AdsAll::SetFirstInterstitial(bool value) {
    engine::Prefs::SetInt(kFirstInterstitialKey, value ? 1 : 0);
}

float AdsAll::DelayBetweenInterstitial() const {
    return FirstInterstitial() ? firstDelayBetweenInterstitial : delayBetweenInterstitial;
}

void AdsAll::SaveLastInterstitialTime() {
    lastInterstitialTime = engine::Clock::Now();
}

float AdsAll::GetElapsedTimeSinceLastInterstitial() const {
    return static_cast<float>((engine::Clock::Now() - lastInterstitialTime).TotalSeconds());
}

void AdsAll::GoToStore() {
    links::Open(links::OwnStorePage());
}

// ---- interstitials -----------------------------------------------------------------------------

void AdsAll::ShowInterstitial() {
    if (_isFirestTimeCheck) {
        SaveLastInterstitialTime();
        _isFirestTimeCheck = false;
    }
    ++interstitialOpportunityCount;
    // Measured on the local wall clock: a clock set back keeps the gap from closing until it has
    // passed the last pass again.
    if (interstitialOpportunityCount < interstitialFrequency ||
        GetElapsedTimeSinceLastInterstitial() < DelayBetweenInterstitial())
        return;

    SetFirstInterstitial(false);
    SaveLastInterstitialTime();
    interstitialOpportunityCount = 0;
    const int before = _countToShowMyAds++;

    if (before == 3 || before == 11) {
        if (MyRate* rate = MyRate::instance.Get()) rate->Show();
        return;
    }
    if (_removeFullScreenIn1Section) return;

    if (_countToShowMyAds == 3 && OwnPageReady()) {
        InterMyAds::GetInstance()->ShowInterstitial();
        LogAnalyticsEvent("Internstital", "ShowInterstitial", "InterMyAds");
        return;
    }
    if (PrimaryInterstitialReady()) {
        LogAnalyticsEvent("Internstital", "ShowInterstitial", "AdsPrimary");
        AdsPrimary::Instance->ShowInterstitial();
    } else if (SecondaryInterstitialReady()) {
        LogAnalyticsEvent("Internstital", "ShowInterstitial", "Secondary");
        SecondaryAds::Instance->ShowInterstitial();
    } else if (EngineInterstitialReady()) {
        LogAnalyticsEvent("Internstital", "ShowInterstitial", ShellConfig::Get().engineNetworkLabel);
        EngineAdsAdapter::Instance->ShowInterstitial();
    } else if (OwnPageReady()) {
        InterMyAds::GetInstance()->ShowInterstitial();
        LogAnalyticsEvent("Internstital", "ShowInterstitial", "InterMyAds");
    } else {
        bool online =
            engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
        LogAnalyticsEvent("Internstital", "ShowInterstitial", online ? "Noads_HasWify" : "Noads_NoWify");
    }
}

engine::Routine AdsAll::RequestInterstitialAll() {
    AskPrimaryInterstitial();
    co_await engine::WaitForSeconds{5};
    AskSecondaryInterstitial();
}

// ---- rewarded videos ---------------------------------------------------------------------------

void AdsAll::RequestVideo() {
    const bool mayAsk = _timeRequestVideo >= _MaxTimeRequestVideo;
    if (_indexRequestVideo == 0) {
        if (PrimaryVideoReady()) {
            if (!SecondaryVideoReady() && mayAsk) {
                AskSecondaryVideo();
                _timeRequestVideo = 0;
            }
        } else if (mayAsk) {
            AskPrimaryVideo();
            _timeRequestVideo = 0;
        }
        _indexRequestVideo = 1;
    } else {
        if (SecondaryVideoReady()) {
            if (!PrimaryVideoReady() && mayAsk) {
                AskPrimaryVideo();
                _timeRequestVideo = 0;
            }
        } else if (mayAsk) {
            AskSecondaryVideo();
            _timeRequestVideo = 0;
        }
        _indexRequestVideo = 0;
    }
}

void AdsAll::TopUpVideo(bool mayAsk) {
    if (!mayAsk) return;
    if (PrimaryVideoReady()) {
        if (!SecondaryVideoReady()) {
            AskSecondaryVideo();
            _timeRequestVideo = 0;
        }
    } else {
        AskPrimaryVideo();
        _timeRequestVideo = 0;
    }
}

bool AdsAll::CheckVideoAvailable() {
    if (!PrimaryVideoReady() && !SecondaryVideoReady() && !EngineVideoReady()) {
        RequestVideo();
        return false;
    }
    TopUpVideo(_timeRequestVideo >= _MaxTimeRequestVideo);
    return true;
}

void AdsAll::ShowVideo() {
    if (!CheckVideoAvailable()) {
        MyTipView::ShowTips("No Video available! Check Wifi");
        return;
    }
    if (PrimaryVideoReady()) {
        AdsPrimary::Instance->ShowVideo();
        LogAnalyticsEvent("VideoRW", "Video", "AdsPrimary");
    } else if (EngineVideoReady()) {
        EngineAdsAdapter::Instance->ShowVideo();
        LogAnalyticsEvent("Internstital", "Video", ShellConfig::Get().engineNetworkLabel);
    } else if (SecondaryVideoReady()) {
        SecondaryReward::_current->ShowRewardedVideo();
        LogAnalyticsEvent("VideoRW", "Video", "SecondaryReward");
    }
}

engine::Routine AdsAll::RequestVideoAll() {
    AskPrimaryVideo();
    co_await engine::WaitForSeconds{0.1f};
}

// ---- outcomes ----------------------------------------------------------------------------------

void AdsAll::ReWardVideo() {
    ReportOutcome(true);
}

void AdsAll::ReWardVideoFail() {
    ReportOutcome(false);
}

void AdsAll::ReportOutcome(bool payout) {
    (payout ? pendingPayout_ : pendingFailure_) = true;
    if (settling_) return;
    settling_ = static_cast<bool>(StartRoutine(SettleOutcome()));
    if (!settling_) {
        pendingPayout_ = pendingFailure_ = false;
    }
}

engine::Routine AdsAll::SettleOutcome() {
    co_await engine::WaitForEndOfFrame{};
    const bool payout = pendingPayout_;
    const bool failure = pendingFailure_;
    pendingPayout_ = pendingFailure_ = false;
    settling_ = false;
    // Read now: the game the player is in at the end of the frame.
    const int game = MainAll::_indexGame;
    if (payout) {
        GameHooks::Payout(game);
    } else if (failure) {
        GameHooks::Failure(game);
    }
}

}  // namespace shell
