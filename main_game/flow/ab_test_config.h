// Compiled A/B and remote-settings switches. Nothing fetches A/B groups, so every switch keeps
// its compiled value unless a debug button flips it for the current run; the handlers map a
// group name (compared exactly) to a value for whichever service one day delivers it.
#pragma once

#include <string>

namespace Lumora::Game {

class BoosterABTestConfig {
  public:
    static inline const bool AreBoostersActiveDefault = false;
    static inline bool AreBoostersActive = AreBoostersActiveDefault;

    // Group names of the boosters test; our own, as no service defines them yet.
    static inline const std::string kGroupBoostersOn = "BoostersTest_On_B";
    static inline const std::string kGroupBoostersOff = "BoostersTest_Off_A";
    static inline const std::string kGroupBoostersControl = "BoostersTest_Control";

    static void HandleResponse(const std::string& abTestResult);
};

class NativeCampaignConfig {
  public:
    static inline const bool defaultValue = true;
    static inline bool isOn = defaultValue;
    static inline int displayEveryX = 2;
    static inline int showAfterXDisplays = 5;

    static void HandleResponse(const std::string& abTestResult);
};

class ReviveConfig {
  public:
    enum class ReviveType { LastBlock = 0, ClosestBlock = 1 };
    static inline ReviveType reviveType = ReviveType::ClosestBlock;

    static void SetReviveType(const std::string& abTestResult);
};

class LevelOptimizationConfig {
  public:
    static inline const std::string LevelsFolderDefault = "GameLevels/";
    static inline const std::string LevelsFolderOptimized = "GameLevels_1_4_5/";
    static inline std::string LevelsFolder = LevelsFolderDefault;

    static void HandleResponse(const std::string& abTestResult);
};

class LevelOptimizationConfig2 {
  public:
    static inline const std::string LevelsFolderDefault = "GameLevels/";
    static inline const std::string LevelsFolderOptimized = "GameLevels_1_5_3/";
    static inline std::string LevelsFolder = LevelsFolderDefault;

    static void HandleResponse(const std::string& abTestResult);
};

// Back to the compiled values (a fresh app start; tests).
void ResetSwitches();

}  // namespace Lumora::Game
