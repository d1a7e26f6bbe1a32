/*
 * Tracks the player's progress through seasons and stages, stored in engine::Prefs, and moves it
 * on after each race. Initialize subscribes to the race controller's results and to the game's
 * load event. A race result then becomes a passed stage, a completed season or a failure, and a
 * handler for the result panel's choice is queued. The bonus decision reads the same stored season
 * and stage, with stages counted from 0 and seasons from 1 by default.
 */
#include "runner/match/season_manager.h"

#include <optional>

#include "runner/data/player_pref_keys.h"
#include "runner/data/remote_config_defaults.h"
#include "runner/data/wait_routine_runner.h"
#include "runner/match/game_manager.h"
#include "runner/match/game_play_manager.h"
#include "runner/track/level_manager.h"

namespace runner {

using DataScripts::PlayerPrefKeys;

SeasonManager& SeasonManager::Instance() {
    if (!_instance) _instance = std::make_unique<SeasonManager>();
    return *_instance;
}

int SeasonManager::CurrentSeason() {
    return engine::Prefs::GetInt(PlayerPrefKeys::CurrentSeason, 1);
}
void SeasonManager::SetCurrentSeason(int season) {
    engine::Prefs::SetInt(PlayerPrefKeys::CurrentSeason, season);
}
int SeasonManager::CurrentStage() {
    return engine::Prefs::GetInt(PlayerPrefKeys::CurrentStage, 0);
}
void SeasonManager::SetCurrentStage(int stage) {
    engine::Prefs::SetInt(PlayerPrefKeys::CurrentStage, stage);
}
int SeasonManager::LastPlayedBonusLevelSeason() {
    return engine::Prefs::GetInt(PlayerPrefKeys::LastPlayedBonusLevelSeason, 0);
}
void SeasonManager::SetLastPlayedBonusLevelSeason(int season) {
    engine::Prefs::SetInt(PlayerPrefKeys::LastPlayedBonusLevelSeason, season);
}

int SeasonManager::StageCountInCurrentSeason() {
    GameManager* gm = GameManager::Instance();
    // Without a game manager a season counts as one stage, so passing any stage completes it.
    return gm ? gm->GetWinCount(CurrentSeason()) : 1;
}

void SeasonManager::Initialize() {
    // A visit left without the hub's clean-up keeps this instance: the next visit's race controller
    // is subscribed too, once, and the load handler moves behind that controller's own start-up.
    GamePlayManager* gpm = GamePlayManager::Instance();
    // raceController_ remembers who is subscribed already, so calling this again with the same
    // controller does not make one race count twice.
    if (gpm && gpm != raceController_.Get()) {
        raceController_ = gpm;
        gpm->onLevelCompleted.Add(
            gpm, [this](const DataScripts::Level& level, int rank) { OnGameFinished(level, rank); });
        gpm->onBonusLevelCompleted.Add(gpm, [this](int completed) { OnBonusLevelFinished(completed); });
        if (loadedSubscribed_) GameManager::OnGameInitialized.Remove(loadedToken_);
        loadedSubscribed_ = false;
    }
    if (loadedSubscribed_) return;
    loadedSubscribed_ = true;
    loadedToken_ = GameManager::OnGameInitialized.Add([this] { OnGameLoaded(); });
}

void SeasonManager::CompleteStage() {
    SetCurrentStage(CurrentStage() + 1);
    OnStageCompleted.InvokeGuarded(CurrentStage());
}

void SeasonManager::FailSeason() {
    // The stage goes back to 0 only while SeasonRewardedStatus is on. Otherwise the stored stage
    // stays, and the event fires in both cases.
    if (RemoteConfigDefaults::SeasonRewardedStatus) SetCurrentStage(0);
    OnSeasonFailed.InvokeGuarded(CurrentSeason());
}

void SeasonManager::OnGameFinished(const DataScripts::Level& level, int rank) {
    auto* gpm = GamePlayManager::Instance();
    const int active = gpm ? gpm->GetActivePlayerCount() : 0;
    std::function<void(UserActionOnFinish)> handler;
    // Any rank but the last passes: of 4 racers, ranks 1 to 3 go on and rank 4 fails. With no race
    // controller the count is 0 and the result is a failure.
    if (rank < active) {
        CompleteStage();
        // CompleteStage has already raised the stage. In a season of 3, passing stage 2 stores 3,
        // and 3 < 3 is false, so the season is complete. The comparison must come before the
        // season number changes, because the count is looked up by season.
        if (CurrentStage() < StageCountInCurrentSeason()) {
            gameFinishState = GameFinishState::LevelCompleted;
        } else {
            gameFinishState = GameFinishState::SeasonCompleted;
            auto* lm = LevelManager::Instance();
            if (auto* gm = GameManager::Instance(); gm && lm && lm->CurrentLevel)
                gm->AddLevelToCompletedLevels(lm->CurrentLevel->levelId);
            // The new season is stored at once, not on the player's choice, so closing the game on
            // the result panel does not lose it.
            SetCurrentSeason(CurrentSeason() + 1);
            SetCurrentStage(0);
        }
        handler = [this](UserActionOnFinish choice) {
            if (gameFinishState == GameFinishState::SeasonCompleted &&
                (choice == UserActionOnFinish::CompleteSeason || choice == UserActionOnFinish::Exit))
                FinishSeason();
        };
    } else {
        gameFinishState = GameFinishState::Failed;
        handler = [this](UserActionOnFinish choice) {
            // A failure leaves the stored stage untouched until the player exits, so a retry races
            // the same stage.
            if (choice == UserActionOnFinish::Exit) FailSeason();
        };
    }
    WaitForUserAction(std::move(handler));
    OnGameFinishProcessed.InvokeGuarded(level, rank);
}

void SeasonManager::WaitForUserAction(std::function<void(UserActionOnFinish)> handler) {
    auto* waits = WaitRoutineRunner::Instance();
    // With no wait runner the handler is dropped, and the choice then triggers neither
    // FinishSeason nor FailSeason from here.
    if (!waits) return;
    waits->WaitUntil(
        [] {
            auto* gm = GameManager::Instance();
            return gm && gm->userActionOnFinish == UserActionOnFinish::Nothing;
        },
        [handler = std::move(handler)] {
            auto* gm = GameManager::Instance();
            if (!gm) return;
            const UserActionOnFinish choice = gm->userActionOnFinish;
            handler(choice);
            gm->SetUserActionOnFinish(UserActionOnFinish::Nothing);
        });
}

void SeasonManager::OnGameLoaded() {
    // A change of the win points between runs cannot leave the stored stage past its season.
    for (int count = StageCountInCurrentSeason(); count > 0 && CurrentStage() >= count;
         count = StageCountInCurrentSeason()) {
        // Surplus stages carry over into the next season. With season 2 at stage 5 and counts of 3
        // and then 4, the result is season 3 at stage 2. The count > 0 test in the loop matters,
        // as subtracting 0 would never end it.
        SetCurrentStage(CurrentStage() - count);
        SetCurrentSeason(CurrentSeason() + 1);
        FinishSeason();
    }
    bonusLevels.clear();
    RemoteConfigDefaults::BonusLevelOn = false;
}

}  // namespace runner

namespace runner {

// Finds the season after which the next bonus is due, first in the bonusLevels list and then by
// repeating bonusLevelFrequency past its end. A requested restart skips the search, but not the
// BonusLevelOn switch.
bool SeasonManager::ShouldGoBonusLevel() const {
    if (!RemoteConfigDefaults::BonusLevelOn) return false;
    if (RestartBonusLevel) return true;
    const int last = LastPlayedBonusLevelSeason();
    std::optional<int> target;
    for (int s : bonusLevels)
        if (s >= last) {
            // The first entry not below the last played season decides. If that entry is -1 there
            // is no target, and the frequency rule below takes over.
            if (s != -1) target = s;
            break;
        }
    if (!target) {
        int sum = bonusLevels.empty() ? 0 : bonusLevels.back();
        // Adding zero or less could never bring the sum up to last, so this case takes a single
        // step instead of looping.
        if (bonusLevelFrequency <= 0) {
            if (sum + bonusLevelFrequency < last) return false;
            sum += bonusLevelFrequency;
        } else {
            // With a list ending in 6, a frequency of 4 and last at 8, one step gives 10 and the
            // loop stops there.
            do sum += bonusLevelFrequency;
            while (sum < last);
        }
        target = sum;
    }
    const int season = CurrentSeason();
    // The bonus comes before the first stage of the season that follows the target: a target of 10
    // means season 11 at stage 0. Requiring season > last keeps a season already recorded as
    // played from giving it again.
    return CurrentStage() == 0 && season > last && season >= 2 && season - 1 == *target;
}

}  // namespace runner
