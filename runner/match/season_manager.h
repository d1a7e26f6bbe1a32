// Seasons and their stages in the preference store: what the start-up uses (the lazily made single
// instance, its initialisation and the normalising of the stored stage). The race results come
// with the race: each result applied, the choice awaited.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/single_instance.h"
#include "runner/data/level.h"

namespace runner {

enum class UserActionOnFinish;
class GamePlayManager;

enum class GameFinishState { Failed = 0, LevelCompleted = 1, SeasonCompleted = 2 };

class SeasonManager {
  public:
    static SeasonManager& Instance();
    // The hub's return path empties it; the next visit makes a fresh one.
    static inline std::unique_ptr<SeasonManager> _instance;

    engine::Event<int> OnSeasonCompleted;
    engine::Event<int> OnStageCompleted;
    engine::Event<int> OnSeasonFailed;
    engine::Event<const DataScripts::Level&, int> OnGameFinishProcessed;
    GameFinishState gameFinishState = GameFinishState::Failed;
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
    void OnGameFinished(const DataScripts::Level& level, int rank);
    void OnBonusLevelFinished(int) {
        WaitForUserAction([](UserActionOnFinish) {});
    }
    void CompleteStage();
    void FinishSeason() { OnSeasonCompleted.InvokeGuarded(CurrentSeason()); }
    void FailSeason();
    // Sees the first choice made after a race, a frame or more after it was made, then clears it.
    void WaitForUserAction(std::function<void(UserActionOnFinish)> handler);
    // A step of 0 that cannot reach the last bonus season means no bonus is due, never a loop.
    bool ShouldGoBonusLevel() const;

  private:
    engine::EventToken loadedToken_;
    bool loadedSubscribed_ = false;
    // The race controller whose results reach this instance.
    engine::Ref<GamePlayManager> raceController_;
};

}  // namespace runner
