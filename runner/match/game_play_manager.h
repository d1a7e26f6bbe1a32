// The race controller: what the track, the clocks and the racers use of it (the class-wide speed
// and developer overrides, the stored AI power, the stage templates, the respawn time, the race
// flags and lists, the level event and the camera shake), and the race itself (race.cpp).
#pragma once

#include <vector>

#include "engine/core/core.h"
#include "engine/core/render/render.h"
#include "engine/core/single_instance.h"
#include "runner/actors/actor_controller_base.h"
#include "runner/data/level.h"

namespace runner {

class StageScript;
class ActorControllerBase;
class BonusLevelCharactersController;

class GamePlayManager : public engine::Component {
    ENGINE_COMPONENT(GamePlayManager, "Runner.GamePlayManager")

  public:
    static GamePlayManager* Instance() { return engine::LiveInstance(instance_); }
    static void SetInstance(GamePlayManager* m) { instance_ = m; }

    static inline float GlobalSpeedMultiplier = 1.0f;
    static inline int StartStageFrom = -1;
    static inline int OpponentCount = -1;

    // Stored "AiPower": read clamped to 1 .. MaxAiPower, written clamped to 0 .. MaxAiPower.
    static int AiPower();
    static void SetAiPower(int value);
    static int LevelSucceededPoint();
    static int LevelFailedPoint();
    static bool AiStartValueTaken();
    static void SetAiStartValueTaken(bool value);

    engine::Ref<engine::Camera> gameCamera, bonusGameCamera;
    std::vector<engine::Ref<ActorControllerBase>> actors;
    std::vector<engine::Ref<ActorControllerBase>> _activeActors;
    std::vector<engine::Ref<ActorControllerBase>> _finishedActors;
    engine::Ref<StageScript> startStage, finishStage, bonusFinalStage;
    std::vector<engine::Ref<StageScript>> stages, bonusStages, funStages;
    engine::Ref<BonusLevelCharactersController> bonusLevelCharactersController;
    float actorRespawnTime = 1.0f;
    bool IsBonusLevel = false;
    bool isGameStarted = false;
    bool _isLevelInitialized = false;

    std::vector<VelmorPlayerData> _opponentsForNextTour;
    bool isFirstGame = true;
    int _score = 0;
    float scorePerUnit = 5.0f;
    // The developer panel's level (an index into the level list), raced instead while on.
    int currentLevelForSettingsPanel = 0;
    bool isUseCustomLevel = false;

    engine::Event<const DataScripts::Level&> onLevelInitialized;
    engine::Event<int> onScoreChanged;
    engine::Event<> onSearchingStarted;
    engine::Event<const DataScripts::Level&, int> onLevelCompleted;
    engine::Event<> onGamePlayInitialized;
    engine::Event<> onLoadBonusLevelCalled;
    engine::Event<int> onBonusLevelCompleted;

    int Score() const { return _score; }
    void SetScore(int value);
    // The race: the track for a level, the opponents, the start and the finish order.
    void Initialize();
    void InitializeLevel(int stageIndex, const DataScripts::Level& levelData);
    // The level InitializeLevel builds: the developer panel's while it is on, else the one given.
    DataScripts::Level ChosenLevel(const DataScripts::Level& levelData) const;
    void PrepareActorsForNormalLevel(int stageIndex);
    void SetOpponentCount(int opponentCount);
    void StartSearching(bool withSamePlayers);
    void StartGame();
    void LevelCompleted();
    void StopFPSCalculator();
    // The bonus path (bonus_race.cpp): the crowd instead of the racers, its result paid per racer.
    void LoadBonusLevel();
    void PrepareActorsForBonusLevel();
    void BonusLevelCompleted(int completedActorCount);
    ActorControllerBase* Player() const;

    std::vector<engine::Ref<ActorControllerBase>> GetFinishedPlayers() const { return _finishedActors; }
    std::vector<engine::Ref<ActorControllerBase>> GetActiveActors() const { return _activeActors; }
    int GetActivePlayerCount() const { return static_cast<int>(_activeActors.size()); }
    void ShakeCamera(float intensity, float time);

    void Reflect(engine::Reflector& r) override;

  protected:
    void Awake() override {
        instance_ = this;
        isFirstGame = true;
    }
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override { engine::ReleaseSingleInstance(instance_, this); }

  private:
    void OnActorFinished(ActorControllerBase* actor);
    void UpdateCameraData();
    engine::EventToken initToken_;
    static inline engine::Ref<GamePlayManager> instance_;
};

}  // namespace runner
