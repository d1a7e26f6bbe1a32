/*
 * Restores the class-wide settings to their defaults, marks them ready when the component starts,
 * and builds the preference keys that depend on a store item type.
 */
#include "runner/data/remote_config_defaults.h"

#include "runner/data/player_pref_keys.h"

namespace runner {

// Repeats the initial values in the header, so a new or changed default has to be entered in both
// places. Clearing LevelInfo makes the next InitGame take the compiled-in levels.
void RemoteConfigDefaults::ResetToDefaults() {
    LevelFailedPoint = 3;
    LevelSucceededPoint = 3;
    FinishLevelWhenLast = true;
    DynamicThemeOn = false;
    LevelInfo.clear();
    BonusLevelInfo.clear();
    StartFromRandomLevels = false;
    ExcludedLevelIds.clear();
    LevelList.clear();
    BonusModeFrequency = 2;
    BonusLevelGoldPerActor = 10;
    BonusLevelOn = false;
    AIStartValue = 10;
    StageCountInLevel = 2;
    FunStageFrequency = 30;
    GlobalSpeedMultiplier = 1.0f;
    SeasonRewardedStatus = true;
    InterstitialCooldown = 0;
    AiPowerCoefficient = 0.0f;
    DefaultAiMistakeRate = 0.1f;
    MinAiMistakeRate = 0.2f;
    MaxAiPower = 90;
    PerformanceMinFPS = 0;
    MathpowerOfAiPower = 2.0f;
    IsReverseControl = false;
    UseFormerAiSystem = false;
    LevelWinPoints = "3,10000";
    ValueTaken = false;
}

void RemoteConfigDefaults::Start() {
    ValueTaken = false;
    // Raises the limit from the default 0, which any measured average would meet, so
    // SetDynamicSettings can turn shadows off below 20.
    PerformanceMinFPS = 20;
    engine::Log::Info("RemoteConfig configured and ready!", this);
    initialized_ = true;
}

}  // namespace runner

namespace runner::DataScripts {

const char* PlayerPrefKeys::TypeName(GameUI::StoreItemType type) {
    switch (type) {
        case GameUI::StoreItemType::Shirt:
            return "Shirt";
        case GameUI::StoreItemType::Animation:
            return "Animation";
        case GameUI::StoreItemType::Character:
            return "Character";
    }
    // Reached only by a number outside the enum, for example one cast from saved data.
    return "Shirt";
}

std::string PlayerPrefKeys::PurchasedStoreItems(GameUI::StoreItemType type) {
    return std::string("PurchasedStoreItems_") + TypeName(type);
}

std::string PlayerPrefKeys::StoreItemInUse(GameUI::StoreItemType type) {
    return std::string("StoreItemInUse_") + TypeName(type);
}

}  // namespace runner::DataScripts
