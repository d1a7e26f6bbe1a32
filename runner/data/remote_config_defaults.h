// The runner's class-wide settings with their compiled-in defaults (nothing is fetched), and the
// compiled-in level info and level list.
#pragma once

#include <string>

#include "engine/core/core.h"
#include "engine/core/single_instance.h"

namespace runner {

// The settings are static, so they can be read without an instance and outlive the component; only
// the ready flag belongs to the object.
class RemoteConfigDefaults : public engine::Component {
    ENGINE_COMPONENT(RemoteConfigDefaults, "Runner.RemoteConfigDefaults")

  public:
    // Entries are split at commas and their fields at dots: the level id, then its obstacle ids.
    // "103.15.10.27.2" is level 103 with obstacles 15, 10, 27 and 2.
    static constexpr const char* kCompiledLevelInfo =
        "101.21.22,102.13.13.1,103.15.10.27.2,104.16.16.3,105.24.24.4,106.23.11.5,107.32.33.6,108.2.2.7,"
        "109.14.9.10.8,110.19.28.28.9,111.21.18.22.10,112.25.25.11,113.29.29.12,114.30.30.13,115.5.6.14,"
        "116.13.15.15,117.17.26.16,118.19.24.17,119.5.2.18,120.9.18.19,121.22.16.20,122.25.29.21,"
        "123.30.32.22,124.31.33.23,125.17.11.24,126.15.23.25,127.24.26.26,128.21.19.27,129.22.13.28,"
        "130.5.16.29,131.14.25.30,132.6.2.31";
    // The order in which those levels enter the level list; an id with no entry in the level info
    // is skipped.
    static constexpr const char* kCompiledLevelList =
        "101,102,103,104,105,106,107,108,109,110,111,112,113,114,115,116,117,118,119,120,121,122,123,124,"
        "125,126,127,128,129,130,131,132";

    static inline int LevelFailedPoint = 3;
    static inline int LevelSucceededPoint = 3;
    static inline bool FinishLevelWhenLast = true;
    static inline bool DynamicThemeOn = false;
    // Empty means that InitGame fills in both this and LevelList from the compiled-in strings.
    static inline std::string LevelInfo;
    static inline std::string BonusLevelInfo;
    // When true, the listed levels go in from position 100 instead of 0, behind the first 100
    // generated ones.
    static inline bool StartFromRandomLevels = false;
    static inline std::string ExcludedLevelIds;
    static inline std::string LevelList;
    static inline int BonusModeFrequency = 2;
    static inline int BonusLevelGoldPerActor = 10;
    static inline bool BonusLevelOn = false;
    static inline int AIStartValue = 10;
    // 2 or 3 selects the matching generated list, any other number the mixed one.
    static inline int StageCountInLevel = 2;
    static inline int FunStageFrequency = 30;
    static inline float GlobalSpeedMultiplier = 1.0f;
    static inline bool SeasonRewardedStatus = true;
    static inline int InterstitialCooldown = 0;
    static inline float AiPowerCoefficient = 0.0f;
    static inline float DefaultAiMistakeRate = 0.1f;
    static inline float MinAiMistakeRate = 0.2f;
    static inline int MaxAiPower = 90;
    // The lowest average frame rate that keeps shadows on; Start changes it to 20.
    static inline int PerformanceMinFPS = 0;
    static inline float MathpowerOfAiPower = 2.0f;
    static inline bool IsReverseControl = false;
    static inline bool UseFormerAiSystem = false;
    // Ascending season limits read by GetWinCount: seasons below 3 need one win, later ones two.
    static inline std::string LevelWinPoints = "3,10000";
    // InitGame applies AIStartValue only while this is true.
    static inline bool ValueTaken = false;

    // Back to the compiled-in values (tests; the app keeps them for its whole run).
    static void ResetToDefaults();

    bool isInitialized() const { return initialized_; }

  protected:
    void Start() override;

  private:
    bool initialized_ = false;
};

}  // namespace runner
