// Seasons and their stages in the preference store: what the start-up uses (the lazily made single
// instance, its initialisation and the normalising of the stored stage). The race results come
// with the race.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/single_instance.h"

namespace runner {

class SeasonManager {
  public:
    static SeasonManager& Instance();
    // The hub's return path empties it; the next visit makes a fresh one.
    static inline std::unique_ptr<SeasonManager> _instance;

    engine::Event<int> OnSeasonCompleted;
    std::vector<int> bonusLevels;
    int bonusLevelFrequency = 0;
    bool RestartBonusLevel = false;

    static int CurrentSeason();
    static void SetCurrentSeason(int season);
    static int CurrentStage();
    static void SetCurrentStage(int stage);
    static int LastPlayedBonusLevelSeason();
    static void SetLastPlayedBonusLevelSeason(int season);
    static int StageCountInCurrentSeason();

    void Initialize();
    void OnGameLoaded();
    void FinishSeason() { OnSeasonCompleted.InvokeGuarded(CurrentSeason()); }
    bool ShouldGoBonusLevel() const { return false; }

  private:
    engine::EventToken loadedToken_;
    bool subscribed_ = false;
};

}  // namespace runner
