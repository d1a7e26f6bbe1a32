#include "runner/match/season_manager.h"

#include "runner/data/player_pref_keys.h"
#include "runner/data/remote_config_defaults.h"
#include "runner/match/game_manager.h"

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
    return gm ? gm->GetWinCount(CurrentSeason()) : 1;
}

void SeasonManager::Initialize() {
    if (subscribed_) return;
    subscribed_ = true;
    loadedToken_ = GameManager::OnGameInitialized.Add([this] { OnGameLoaded(); });
}

void SeasonManager::OnGameLoaded() {
    // A change of the win points between runs cannot leave the stored stage past its season.
    for (int count = StageCountInCurrentSeason(); count > 0 && CurrentStage() >= count;
         count = StageCountInCurrentSeason()) {
        SetCurrentStage(CurrentStage() - count);
        SetCurrentSeason(CurrentSeason() + 1);
        FinishSeason();
    }
    bonusLevels.clear();
    RemoteConfigDefaults::BonusLevelOn = false;
}

}  // namespace runner
