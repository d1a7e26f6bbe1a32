/*
 * Maps the stage-count setting to one of three generated lists, returned by value so that
 * GameManager can insert and erase levels freely.
 */
#include "runner/data/level.h"

#include "runner/data/remote_config_defaults.h"

namespace runner::DataScripts {

std::vector<Level> LevelData::GeneratedLevels() const {
    switch (RemoteConfigDefaults::StageCountInLevel) {
        case 2:
            return generatedLevelsWith2Stages;
        case 3:
            return generatedLevelsWith3Stages;
        default:
            return generatedLevelsWith2and3Stages;
    }
}

}  // namespace runner::DataScripts
