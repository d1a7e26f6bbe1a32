/*
 * Runs two promotion screens on the records that MyAds holds: a full-screen page with a closing
 * countdown, and an offer panel that checks whether the first record's app is installed. Both ask
 * FeedWithRecords afresh on each use, since a new feed can replace the table between calls.
 * ShowInterstitial opens the page and starts the countdown, Update runs it down, and CloseAds
 * obeys only once it has ended; ClickAds closes at any time.
 */
#include "shell/inter_my_ads.h"

#include <cmath>

#include "engine/platform/android_bridge.h"
#include "shell/ads_all.h"
#include "shell/analytics.h"
#include "shell/kept_instance.h"
#include "shell/my_ads.h"
#include "shell/my_tip_view.h"
#include "shell/shell_config.h"

namespace shell {

namespace {

bool Online() {
    return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

// A non-null result guarantees at least one record, which is what lets callers read MyAdsClass[0]
// without a further check.
MyAds* FeedWithRecords() {
    MyAds* ads = MyAds::GetInstance();
    return ads && ads->_numberAds > 0 && !ads->MyAdsClass.empty() ? ads : nullptr;
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->text = text;
}

}  // namespace

// ---- the promotion page ------------------------------------------------------------------------

InterMyAds* InterMyAds::GetInstance() {
    if (!_current) _current = engine::FindFirstObjectOfType<InterMyAds>();
    return _current.Get();
}

void InterMyAds::Awake() {
    ClaimInstance(_current, this);
}

void InterMyAds::OnDestroy() {
    ReleaseInstance(_current, this);
}

void InterMyAds::Start() {
    _indexAds = 0;
    _timeClose = -1;
    gameObject()->SetActive(false);
    _isOkToClose = false;
}

// True does not promise a page: ShowInterstitial still opens nothing while the next record's icon
// is missing.
bool InterMyAds::CheckInsterstitialAvailable() const {
    return FeedWithRecords() != nullptr;
}

bool InterMyAds::isShowing() const {
    return gameObject()->activeSelf();
}

void InterMyAds::ShowInterstitial() {
    MyAds* ads = FeedWithRecords();
    if (!ads) return;
    // The table may have been replaced by a shorter one.
    if (_indexAds < 0 || _indexAds >= static_cast<int>(ads->MyAdsClass.size())) _indexAds = 0;
    // A record whose icon was given up is passed over for good (it would wait forever).
    for (size_t n = 0; n < ads->MyAdsClass.size() && ads->IconGivenUp(_indexAds); ++n) {
        // Wraps to the start after the last record. The counter n stops the loop after one full
        // round, so it ends even when all icons were given up.
        if (++_indexAds >= static_cast<int>(ads->MyAdsClass.size())) _indexAds = 0;
    }
    const auto& icon = ads->_SpriteAdsGame[static_cast<size_t>(_indexAds)];
    // _indexAds has not moved past this record yet, so the next call tries it again.
    if (!icon) return;
    const ClassMyAds& record = ads->MyAdsClass[static_cast<size_t>(_indexAds)];
    _isOkToClose = false;
    // ClickAds needs the record on screen, and _indexAds moves on to the next one below.
    _currentAdsShow = _indexAds;
    _timeClose = kCloseSeconds;
    gameObject()->SetActive(true);
    gameObject()->transform()->SetAsLastSibling();
    if (engine::Image* img = _iConGame.Get()) img->sprite = icon;
    SetText(_des, "");
    SetText(_BtClose, std::to_string(static_cast<int>(_timeClose)));
    SetText(_name, record._Name);
    if (++_indexAds >= static_cast<int>(ads->MyAdsClass.size())) _indexAds = 0;
    engine::Log::Info("Promotion page shows " + record._Name);
}

void InterMyAds::Update() {
    if (_timeClose > 0) {
        // Real time: a page opened while a game has paused time must still become closable.
        _timeClose -= engine::Time::unscaledDeltaTime();
        // Truncation shows 2.9 as 2 and 0.4 as 0. The frame that takes the time to zero or below
        // still writes 0; the X and the right to close come with the following Update.
        SetText(_BtClose, std::to_string(static_cast<int>(std::trunc(_timeClose))));
    } else if (!_isOkToClose) {
        SetText(_BtClose, "X");
        // Also keeps this branch from running again until ShowInterstitial clears it.
        _isOkToClose = true;
    }
}

void InterMyAds::CloseAds() {
    if (!_isOkToClose) return;
    gameObject()->SetActive(false);
}

void InterMyAds::ClickAds() {
    MyAds* ads = FeedWithRecords();
    // The table may have shrunk since the page opened, so the index is tested again; out of range,
    // the tap just closes the page.
    if (ads && _currentAdsShow >= 0 && _currentAdsShow < static_cast<int>(ads->MyAdsClass.size())) {
        const ClassMyAds& record = ads->MyAdsClass[static_cast<size_t>(_currentAdsShow)];
        links::Open(record._link);
        LogAnalyticsEvent("Myads", "ShowInterstitial", record._PackName);
    }
    gameObject()->SetActive(false);
}

// ---- the offer panel ---------------------------------------------------------------------------

void RemoveAdsByInstallGame::Awake() {
    ClaimInstance(_current, this);
}

void RemoveAdsByInstallGame::OnDestroy() {
    ReleaseInstance(_current, this);
}

void RemoveAdsByInstallGame::Start() {
    _timeCurent = 0;
    RefreshIcon();
    gameObject()->SetActive(false);
}

void RemoveAdsByInstallGame::RefreshIcon() {
    MyAds* ads = FeedWithRecords();
    if (!ads || ads->_SpriteAdsGame.empty() || !ads->_SpriteAdsGame[0]) return;
    if (engine::Image* img = _IconGame.Get()) img->sprite = ads->_SpriteAdsGame[0];
}

// The icon arrives from a download at some later time, so the panel looks for it again every
// _MAX_TIME seconds.
void RemoveAdsByInstallGame::Update() {
    _timeCurent += engine::Time::deltaTime();
    if (_timeCurent >= _MAX_TIME) {
        _timeCurent = 0;
        RefreshIcon();
    }
}

void RemoveAdsByInstallGame::Show() {
    gameObject()->SetActive(true);
    gameObject()->transform()->SetAsLastSibling();
    RefreshIcon();
}

void RemoveAdsByInstallGame::EnterLink() {
    MyAds* ads = FeedWithRecords();
    if (Online() && ads) {
        const ClassMyAds& record = ads->MyAdsClass[0];
        LogAnalyticsEvent("RemoveAds", "State", "Enter" + record._PackName);
        links::Open(record._link);
    } else {
        // Also reached while online when the feed has no records yet.
        LogAnalyticsEvent("RemoveAds", "State", "NoWifi");
        MyTipView::ShowTips("Please connect network!");
    }
}

void RemoveAdsByInstallGame::CheckAppInstall() {
    MyAds* ads = FeedWithRecords();
    if (!ads) {
        MyTipView::ShowTips("Please connect network!");
        return;
    }
    bool installed = false;
    try {
        engine::android::JavaObject activity = engine::android::CurrentActivity();
        engine::android::JavaObject manager = activity.Call<engine::android::JavaObject>("getPackageManager");
        engine::android::JavaObject intent = manager.Call<engine::android::JavaObject>(
            "getLaunchIntentForPackage", ads->MyAdsClass[0]._PackName);
        // Android returns null here for a package it cannot launch, so an empty object counts as
        // not installed. An exception leaves the flag false, with the same outcome.
        installed = static_cast<bool>(intent);
        intent.Dispose();
        manager.Dispose();
        activity.Dispose();
    } catch (const engine::android::JavaException& e) {
        engine::Log::Warning(std::string("Package query failed: ") + e.what());
    }
    if (installed) {
        LogAnalyticsEvent("RemoveAds", "State", "OKRemoveByInstall");
        MyTipView::ShowTips("Full screen Ads Removed!");
        if (AdsAll* m = AdsAll::Instance.Get()) m->_removeFullScreenIn1Section = true;
        Close();
    } else {
        MyTipView::ShowTips("You must installed this game!");
        LogAnalyticsEvent("RemoveAds", "State", "NotInstallGame");
    }
}

void RemoveAdsByInstallGame::Close() {
    gameObject()->SetActive(false);
}

}  // namespace shell
