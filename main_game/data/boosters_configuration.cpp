#include "main_game/data/boosters_configuration.h"

namespace Lumora::Data {

// The result points into the boosters vector and holds only until that list changes.
const BoosterConfiguration* BoostersConfiguration::GetSpecificBoosterConfigByType(BoosterType type) const {
    for (const auto& b : boosters)
        if (b.boosterType == type) return &b;
    return nullptr;
}

int BoostersConfiguration::GetBoosterUnlockLevel(BoosterType type) const {
    // Levels are returned as configured, so 0 differs from a missing entry.
    const BoosterConfiguration* b = GetSpecificBoosterConfigByType(type);
    return b ? b->BoosterUnlockLevel : -1;
}

}  // namespace Lumora::Data
