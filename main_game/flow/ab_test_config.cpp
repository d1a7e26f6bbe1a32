/*
 * Turns group names into switch values. Each handler compares the name with those it knows and
 * writes a public static; an unknown name still overwrites the earlier value with a fallback.
 * ResetSwitches writes the same statics, so a handler's result lasts only until the next reset.
 */
#include "main_game/flow/ab_test_config.h"

namespace Lumora::Game {

// The control group shares the off value, while an unknown or empty name gets
// AreBoostersActiveDefault.
void BoosterABTestConfig::HandleResponse(const std::string& abTestResult) {
    if (abTestResult == kGroupBoostersOn)
        AreBoostersActive = true;
    else if (abTestResult == kGroupBoostersOff || abTestResult == kGroupBoostersControl)
        AreBoostersActive = false;
    else
        AreBoostersActive = AreBoostersActiveDefault;
}

void NativeCampaignConfig::HandleResponse(const std::string& abTestResult) {
    isOn = abTestResult == "NativeCampaginTest_testON_B" ? true : defaultValue;
}

void ReviveConfig::SetReviveType(const std::string& abTestResult) {
    reviveType = abTestResult == "Update3_CloseLITB" ? ReviveType::ClosestBlock : ReviveType::LastBlock;
}

void LevelOptimizationConfig::HandleResponse(const std::string& abTestResult) {
    LevelsFolder = abTestResult == "Update4OptimizedLevels_B" ? LevelsFolderOptimized : LevelsFolderDefault;
}

void LevelOptimizationConfig2::HandleResponse(const std::string& abTestResult) {
    LevelsFolder = abTestResult == "Update7_NewLevelFunnelB" ? LevelsFolderOptimized : LevelsFolderDefault;
}

void ResetSwitches() {
    BoosterABTestConfig::AreBoostersActive = BoosterABTestConfig::AreBoostersActiveDefault;
    NativeCampaignConfig::isOn = NativeCampaignConfig::defaultValue;
    // These two numbers and the revive type below repeat the header's initialisers, so change both
    // places together.
    NativeCampaignConfig::displayEveryX = 2;
    NativeCampaignConfig::showAfterXDisplays = 5;
    ReviveConfig::reviveType = ReviveConfig::ReviveType::ClosestBlock;
    LevelOptimizationConfig::LevelsFolder = LevelOptimizationConfig::LevelsFolderDefault;
    LevelOptimizationConfig2::LevelsFolder = LevelOptimizationConfig2::LevelsFolderDefault;
}

}  // namespace Lumora::Game
