// Level records: a level is a list of obstacle stage ids; the asset of generated level lists; the
// levels of the remote settings.
#pragma once

#include <vector>

#include "engine/core/core.h"
#include "engine/core/single_instance.h"

namespace runner::DataScripts {

enum class LevelType { NormalLevel = 0, BonusLevel = 1, TestLevel = 2 };

struct Level {
    int levelId = -1000000;
    std::vector<int> obstacleIds;
    LevelType levelType = LevelType::NormalLevel;
    void Reflect(engine::Reflector& r) {
        r("levelId", levelId);
        r("obstacleIds", obstacleIds);
        r("levelType", levelType);
    }
};

struct RemoteLevels {
    std::vector<Level> levels;
};

// The generated level lists, read from "Runner/LevelData" (written by the generator tool).
struct LevelData {
    static constexpr const char* kPath = "Runner/LevelData";

    std::vector<Level> generatedLevelsWith2Stages;
    std::vector<Level> generatedLevelsWith3Stages;
    std::vector<Level> generatedLevelsWith2and3Stages;

    // A copy of the list that the setting StageCountInLevel names (2, 3, else the mixed one).
    std::vector<Level> GeneratedLevels() const;

    void Reflect(engine::Reflector& r) {
        r("generatedLevelsWith2Stages", generatedLevelsWith2Stages);
        r("generatedLevelsWith3Stages", generatedLevelsWith3Stages);
        r("generatedLevelsWith2and3Stages", generatedLevelsWith2and3Stages);
    }
};

}  // namespace runner::DataScripts
