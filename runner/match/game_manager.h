// The runner's top manager: start-up from the compiled-in settings, the level pick, gold and
// nickname, the once-per-install quality decision, and the per-frame relays the obstacle clocks
// tick on.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/render/light.h"
#include "engine/core/single_instance.h"
#include "runner/data/level.h"

namespace runner {

enum class UserActionOnFinish {
    Nothing = 0,
    TryAgain = 1,
    Exit = 2,
    NextLevel = 3,
    CompleteSeason = 4,
    PlayBonusAgain = 5
};

class GameManager : public engine::Component {
    ENGINE_COMPONENT(GameManager, "Runner.GameManager")

  public:
    static GameManager* Instance() { return engine::LiveInstance(instance_); }
    static void SetInstance(GameManager* m) { instance_ = m; }
    static inline engine::Event<> OnGameInitialized;
    static inline engine::Event<int> GoldCountChanged;

    std::shared_ptr<DataScripts::LevelData> levelData;
    // Where levelData is read from when the object wakes; empty leaves it unassigned.
    std::string levelDataPath = DataScripts::LevelData::kPath;
    std::string _nickname;
    std::vector<DataScripts::Level> allLevels;
    std::vector<int> _completedLevelIds;
    int _goldCount = 0;
    bool isSetDynamicSettings = false;
    engine::Ref<engine::Light> lightSource, lightSourceForBonus;
    engine::Event<> onUpdate, onLateUpdate, onFixedUpdate;
    float _defaultFixedDeltaTime = 0.02f;
    std::vector<int> LevelWinPoints;
    UserActionOnFinish userActionOnFinish = UserActionOnFinish::Nothing;

    std::string Nickname() const;
    void SetNickname(const std::string& value);
    int GoldCount() const { return _goldCount; }
    void SetGoldCount(int value);
    static int IsFPSCalculated();
    static void SetIsFPSCalculated(int value);

    // Once per visit: a second call (the loading cover's LoadingFinished) does nothing.
    void InitGame();
    void LoadingFinished() { InitGame(); }
    bool isInitialized() const { return initialized_; }
    void AddRemoteLevels(const std::vector<DataScripts::Level>& levels, const std::vector<int>& order);
    int GetWinCount(int season) const;
    static int GetEarnedGoldCountForRank(int rank, int totalPlayerCount);
    void AddLevelToCompletedLevels(int levelId);
    // The level to race; none (empty) when no level is left, logged.
    std::optional<DataScripts::Level> GetCurrentLevelData() const;
    const DataScripts::Level* GetLevelWithID(int id) const;
    // The result panel's choice, carried out in the frame of the press (user_choice.cpp).
    void SetUserActionOnFinish(UserActionOnFinish action);
    // The shell's rewarded payout: the failed race of the season stage again, new opponents.
    void VideoReWard();
    void SetDynamicSettings(int averageFps);

    static void RegisterMethods(engine::MethodTable& m);
    void Reflect(engine::Reflector& r) override;

  protected:
    void Awake() override;
    void Start() override;
    void Update() override { onUpdate.InvokeGuarded(); }
    void LateUpdate() override { onLateUpdate.InvokeGuarded(); }
    void FixedUpdate() override;
    void OnDestroy() override { engine::ReleaseSingleInstance(instance_, this); }

  private:
    void ShadowsOff();
    static inline engine::Ref<GameManager> instance_;
    bool initialized_ = false;
};

// Counts frames between start and stop to measure the device's frame rate.
class FpsCalculator : public engine::Component {
    ENGINE_COMPONENT(FpsCalculator, "Runner.FpsCalculator")

  public:
    static FpsCalculator* instance() { return engine::LiveInstance(instance_); }
    int _frameCountAvg = 0;
    bool isCalculate = false;
    float startTime = 0.0f, stopTime = 0.0f;

    void StartFPSCalculator();
    void StopFPSCalculator();
    int GetAverageFPS();

  protected:
    void Awake() override {
        instance_ = this;
        isCalculate = false;
    }
    void Update() override {
        if (isCalculate) _frameCountAvg += 1;
    }

  private:
    static inline engine::Ref<FpsCalculator> instance_;
};

}  // namespace runner
