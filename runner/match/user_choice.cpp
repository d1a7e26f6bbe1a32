// The user's choice after a race, carried out at once (ads, a new race, panels); the season
// manager sees it a frame or more later. The shell's objects may be missing (the scene loaded on
// its own): each call to them is then skipped with a warning and the rest of the step runs.
#include "runner/data/player_pref_keys.h"
#include "runner/data/remote_config_defaults.h"
#include "runner/match/game_manager.h"
#include "runner/match/game_play_manager.h"
#include "runner/match/season_manager.h"
#include "runner/track/theme_manager.h"
#include "runner/ui/ui_manager.h"
#include "shell/ads_all.h"
#include "shell/analytics.h"
#include "shell/my_tip_view.h"

namespace runner {

using RC = RemoteConfigDefaults;

namespace {

// Looks AdsAll up afresh for each use. `what` only completes the warning text, and a null return
// tells the caller to leave out its ad call.
shell::AdsAll* Ads(const char* what) {
    shell::AdsAll* ads = shell::AdsAll::Instance.Get();
    if (!ads) engine::Log::Warning(std::string("No AdsAll: ") + what + " skipped");
    return ads;
}

void Interstitial() {
    if (auto* ads = Ads("interstitial")) ads->ShowInterstitial();
}

// Sets the play manager up again with the current level's data. Without a play manager or level
// data it does nothing, so the cases below call it unchecked.
void ReinitializeAtStart(GameManager& gm) {
    auto* gpm = GamePlayManager::Instance();
    if (!gpm) return;
    if (auto level = gm.GetCurrentLevelData()) gpm->InitializeLevel(0, *level);
}

void ShowMainPanel() {
    if (auto* ui = GameUI::UiManager::Instance()) ui->ShowPanel(GameUI::UiManager::UiPanelType::MainPanel);
}

}  // namespace

// Stores the choice, then acts on it within the same call. Where a race follows,
// ReinitializeAtStart runs ahead of StartSearching or LoadBonusLevel, so these find the level
// already set up.
void GameManager::SetUserActionOnFinish(UserActionOnFinish action) {
    userActionOnFinish = action;
    auto* gpm = GamePlayManager::Instance();
    const std::string season = std::to_string(SeasonManager::CurrentSeason());
    switch (action) {
        case UserActionOnFinish::Nothing:
            break;
        case UserActionOnFinish::TryAgain:
            shell::LogAnalyticsEvent("Dashmere", "TryAgain", season);
            // Past stage 0, with SeasonRewardedStatus on, a retry goes through the rewarded video
            // and the case ends without a restart, which VideoReWard does on payout. At stage 0,
            // or with the flag off, an interstitial is asked for and the search starts in this
            // same call.
            if (SeasonManager::CurrentStage() != 0 && RC::SeasonRewardedStatus) {
                if (auto* ads = Ads("rewarded video")) ads->ShowVideo();
                break;
            }
            Interstitial();
            ReinitializeAtStart(*this);
            if (gpm) gpm->StartSearching(false);
            break;
        case UserActionOnFinish::Exit:
            Interstitial();
            // PlayBonusAgain sets this flag; among the choices here only Exit clears it.
            SeasonManager::Instance().RestartBonusLevel = false;
            ReinitializeAtStart(*this);
            ShowMainPanel();
            break;
        case UserActionOnFinish::NextLevel:
            Interstitial();
            ReinitializeAtStart(*this);
            if (gpm) gpm->StartSearching(true);
            break;
        case UserActionOnFinish::CompleteSeason:
            shell::LogAnalyticsEvent("Dashmere", "CompleteSeason", season);
            // From season 3 the rate dialog takes the interstitial's place once. Season 2 gets the
            // interstitial, season 3 with the key at 0 gets the dialog, and from then on the key
            // is 1 and the interstitial returns.
            if (SeasonManager::CurrentSeason() >= 3 &&
                engine::Prefs::GetInt(DataScripts::PlayerPrefKeys::RatUsShown, 0) == 0) {
                engine::Prefs::SetInt(DataScripts::PlayerPrefKeys::RatUsShown, 1);
                if (shell::MyRate* rate = shell::MyRate::instance.Get())
                    rate->Show();
                else
                    engine::Log::Warning("No MyRate: the rate dialog skipped");
            } else {
                Interstitial();
            }
            if (auto* themes = ThemeManager::Instance()) themes->ChangeTheme();
            ReinitializeAtStart(*this);
            ShowMainPanel();
            break;
        case UserActionOnFinish::PlayBonusAgain:
            SeasonManager::Instance().RestartBonusLevel = true;
            ReinitializeAtStart(*this);
            if (gpm) gpm->LoadBonusLevel();
            break;
    }
}

// Called through the payout callback made in RegisterRunner: the second half of TryAgain, with no
// further interstitial.
void GameManager::VideoReWard() {
    ReinitializeAtStart(*this);
    if (auto* gpm = GamePlayManager::Instance()) gpm->StartSearching(false);
}

}  // namespace runner
