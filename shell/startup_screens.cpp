/*
 * Runs the timed screens: each adds up frame time, updates its progress display and loads the next
 * scene when its time is up or, on the return screen, at a tap after that. Promotion objects are
 * fetched at each use and skipped when absent, so the screens also work without them.
 */
#include "shell/startup_screens.h"

#include "shell/ads_all.h"
#include "shell/analytics.h"
#include "shell/inter_my_ads.h"
#include "shell/my_ads.h"
#include "shell/shell_config.h"

namespace shell {

void Logo::Update() {
    _time += engine::Time::deltaTime();
    if (_time >= kSeconds) {
        // Starting again from zero keeps a further Update from requesting the same load in the
        // next frame.
        _time = 0;
        engine::SceneManager::LoadScene(1);
    }
}

void Looogo::Start() {
    // The promotion canvas outlives scene changes, so slots left showing by an earlier scene are
    // hidden here.
    if (MyAds* ads = MyAds::GetInstance()) ads->HideAll();
}

void Looogo::Update() {
    if (done_) return;
    _currentLoading += engine::Time::deltaTime();
    if (engine::Scrollbar* bar = _scroll.Get()) bar->SetSize(_currentLoading / _maxTimeLoading);
    if (_currentLoading < _maxTimeLoading) return;
    // The frame in which the time is up: once.
    done_ = true;
    // The flag is read here and cleared at the end of this method; clearing it earlier would let
    // the interstitial appear on the very first run.
    if (!AdsAll::FirstimeToPlayGame()) {
        if (InterMyAds* page = InterMyAds::GetInstance()) page->ShowInterstitial();
    }
    engine::SceneManager::LoadScene("MainMenu");
    if (MyAds* ads = MyAds::GetInstance()) ads->ShowDelay(MyAds::_SHOW_MIDLE_MAIN);
    AdsAll::SetFirstimeToPlayGame(false);
}

void LoadingBackMM::Start() {
    _isOK = false;
    _currentTime = 0;
    if (engine::Text* t = _loading.Get()) t->text = "LOADING...";
}

void LoadingBackMM::Update() {
    // Counting goes on for a while past the limit, so the strict comparison below is sure to be
    // met, and then stops growing.
    if (_currentTime < _MAXTIME_LOADING + 5.0f) {
        _currentTime += engine::Time::deltaTime();
        if (engine::Slider* s = _slide.Get()) s->SetValue(_currentTime / _MAXTIME_LOADING);
    }
    if (!_isOK && _currentTime > _MAXTIME_LOADING) {
        if (engine::Text* t = _loading.Get()) t->text = "TOUCH TO CONTINUE!";
        _isOK = true;
        if (engine::Slider* s = _slide.Get()) s->gameObject()->SetActive(false);
    }
}

void LoadingBackMM::Close() {
    if (_currentTime < _MAXTIME_LOADING) return;
    engine::SceneManager::LoadScene("MainMenu");
    if (MyAds* ads = MyAds::GetInstance()) ads->ShowDelay(MyAds::_SHOW_MIDLE_MAIN);
}

void LoadingBackMM::Rate() {
    LogAnalyticsEvent("Rating", "MM", "BackMM");
    links::Open(links::OwnStorePage());
}

}  // namespace shell
