// Turns a level (a list of obstacle stage ids) into a track: the initial stage, one copy per
// obstacle stage (now and then a fun stage between), the final stage, each placed where the
// previous one ends; then lifts the track to height 0 and sums its length.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/single_instance.h"
#include "runner/data/level.h"

namespace runner {

class StageScript;
class LevelEndParticleScript;

class LevelManager : public engine::Component {
    ENGINE_COMPONENT(LevelManager, "Runner.LevelManager")

  public:
    static LevelManager* Instance() { return engine::LiveInstance(instance_); }
    // A live track manager whose track is a bonus level.
    static bool IsBonusTrack() {
        LevelManager* lm = Instance();
        return lm && lm->CurrentLevel && lm->CurrentLevel->levelType == DataScripts::LevelType::BonusLevel;
    }

    std::vector<engine::Ref<StageScript>> _stages;
    engine::Ref<LevelEndParticleScript> LevelEndParticle;
    engine::Event<> onLevelCreated;
    std::optional<DataScripts::Level> CurrentLevel;
    int stageCount = 0;
    float TotalLevelLength = 0.0f;

    void CreateLevel(DataScripts::Level levelData, bool isBonusLevel);
    StageScript* GetStage(int index) const;
    std::vector<engine::Ref<StageScript>> GetAllStages() const { return _stages; }
    int stageTotal() const { return static_cast<int>(_stages.size()); }
    float LengthOfStage(int index) const;
    void ClearLevel();

  protected:
    void Awake() override { engine::TakeSingleInstance(instance_, this); }
    void OnDestroy() override { engine::ReleaseSingleInstance(instance_, this); }

  private:
    StageScript* AddStage(StageScript* stageTemplate, const std::string& name);
    DataScripts::Level NormalBuilder(DataScripts::Level levelData);
    DataScripts::Level BonusBuilder();
    DataScripts::Level TestBuilder();
    void AddFinal(StageScript* finalTemplate);

    static inline engine::Ref<LevelManager> instance_;
    engine::Vec3 position_;
    engine::Vec3 direction_ = engine::Vec3::Forward();
};

// The generator of level lists (authoring): a stage id for the next stage that never turns the
// same way twice in a row; none, logged, when no template can follow the last turn.
std::optional<int> GetNewStageIdForLevel(const std::vector<StageScript*>& stages, int& lastTurn);
DataScripts::LevelData GenerateLevelData(const std::vector<StageScript*>& stages);

}  // namespace runner
