// The runner's preference keys.
#pragma once

#include <string>

namespace runner::GameUI {
// Each value needs its own case in TypeName; one without it would fall back to "Shirt" and share
// the shirts' keys.
enum class StoreItemType { Shirt = 0, Animation = 1, Character = 2 };
}

namespace runner::DataScripts {

// The strings are what the saved preferences are stored under, so changing one loses the values
// players already have.
struct PlayerPrefKeys {
    static constexpr const char* CurrentSeason = "CurrentSeason";
    static constexpr const char* CurrentStage = "CurrentStage";
    // The stored text differs from the constant's name; keep it as it is.
    static constexpr const char* LastPlayedBonusLevelSeason = "LastPlayedBonusLevel";
    static constexpr const char* Nickname = "Nickname";
    static constexpr const char* AiPower = "AiPower";
    static constexpr const char* GoldCount = "GoldCount";
    static constexpr const char* CompletedLevels = "CompletedLevels";
    static constexpr const char* AiStartValueTaken = "AiStartValueTaken";
    static constexpr const char* FPSCalculated = "FPSCalculated";
    static constexpr const char* RatUsShown = "ratUsShown";

    static std::string PurchasedStoreItems(GameUI::StoreItemType type);
    static std::string StoreItemInUse(GameUI::StoreItemType type);
    static const char* TypeName(GameUI::StoreItemType type);
};

}  // namespace runner::DataScripts
