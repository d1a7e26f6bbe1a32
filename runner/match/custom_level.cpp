// The developer panel's level choice, as the race controller builds it.
#include "engine/core/text.h"
#include "runner/match/game_manager.h"
#include "runner/match/game_play_manager.h"

namespace runner {

// Returns the given level unless the panel's choice is on and its index lies within allLevels; a
// bad index only logs a warning.
DataScripts::Level GamePlayManager::ChosenLevel(const DataScripts::Level& levelData) const {
    if (!isUseCustomLevel) return levelData;
    auto* gm = GameManager::Instance();
    // Without a GameManager the count is 0, so every index is refused and gm is not dereferenced
    // below.
    const int count = gm ? static_cast<int>(gm->allLevels.size()) : 0;
    if (currentLevelForSettingsPanel < 0 || currentLevelForSettingsPanel >= count) {
        engine::Log::Warning(
            "No level at " + std::to_string(currentLevelForSettingsPanel) + " of the level list", this);
        return levelData;
    }
    return gm->allLevels[static_cast<size_t>(currentLevelForSettingsPanel)];
}

}  // namespace runner
