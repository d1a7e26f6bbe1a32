// The booster configuration: unlock levels, names and descriptions, read from the data asset
// "BoostersConfiguration" at the assets root. The order of `boosters` is the unlock order.
#pragma once

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "main_game/data/booster_type.h"
#include "main_game/flow/singletons.h"

namespace Lumora::Data {

struct BoosterConfiguration {
    BoosterType boosterType = BoosterType::MagicHat;
    int BoosterUnlockLevel = 0;
    std::string BoosterName;
    std::string BoosterDescription;
    void Reflect(engine::Reflector& r) {
        r("boosterType", boosterType);
        r("BoosterUnlockLevel", BoosterUnlockLevel);
        r("BoosterName", BoosterName);
        r("BoosterDescription", BoosterDescription);
    }
};

class BoostersConfiguration : public Singletons::SingletonAsset<BoostersConfiguration> {
  public:
    static constexpr const char* kFullName = "Lumora.Data.BoostersConfiguration";

    std::vector<BoosterConfiguration> boosters;
    int springShoesJumpCount = 3;
    float magicHatRadius = 1;
    int initialBoosterUnlockCharges = 3;

    void Reflect(engine::Reflector& r) {
        r("boosters", boosters);
        r("springShoesJumpCount", springShoesJumpCount);
        r("magicHatRadius", magicHatRadius);
        r("initialBoosterUnlockCharges", initialBoosterUnlockCharges);
    }

    // The first entry of that kind; null without one.
    const BoosterConfiguration* GetSpecificBoosterConfigByType(BoosterType type) const;
    // -1 without an entry.
    int GetBoosterUnlockLevel(BoosterType type) const;
};

}  // namespace Lumora::Data
