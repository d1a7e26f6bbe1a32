/*
 * Tests switches held in static values that handlers overwrite from a group name. The values
 * outlive a test, so each test resets them before it looks at them. A handler given an unknown
 * name falls back to a fixed value and does not keep the previous one.
 */
#include "main_game/flow/ab_test_config.h"

#include <gtest/gtest.h>

using namespace Lumora::Game;

TEST(AbSwitches, CompiledValues) {
    ResetSwitches();
    EXPECT_FALSE(BoosterABTestConfig::AreBoostersActive);
    EXPECT_TRUE(NativeCampaignConfig::isOn);
    EXPECT_EQ(NativeCampaignConfig::displayEveryX, 2);
    EXPECT_EQ(NativeCampaignConfig::showAfterXDisplays, 5);
    // The compiled value differs from the handler's fallback: an unknown group gives LastBlock, as
    // the next test shows.
    EXPECT_EQ(ReviveConfig::reviveType, ReviveConfig::ReviveType::ClosestBlock);
    EXPECT_EQ(LevelOptimizationConfig::LevelsFolder, "GameLevels/");
    EXPECT_EQ(LevelOptimizationConfig2::LevelsFolder, "GameLevels/");
}

TEST(AbSwitches, HandlersMapGroupNamesExactly) {
    ResetSwitches();
    // The match is case-sensitive: the lower-case spelling of the first name falls back to
    // LastBlock, just like an empty name.
    const struct {
        const char* group;
        ReviveConfig::ReviveType want;
    } revive[] = {{"Update3_CloseLITB", ReviveConfig::ReviveType::ClosestBlock},
                  {"Update3_DefaultA", ReviveConfig::ReviveType::LastBlock},
                  {"update3_closelitb", ReviveConfig::ReviveType::LastBlock},
                  {"", ReviveConfig::ReviveType::LastBlock}};
    for (auto c : revive) {
        ReviveConfig::SetReviveType(c.group);
        EXPECT_EQ(ReviveConfig::reviveType, c.want) << c.group;
    }

    LevelOptimizationConfig2::HandleResponse("Update7_NewLevelFunnelB");
    EXPECT_EQ(LevelOptimizationConfig2::LevelsFolder, "GameLevels_1_5_3/");
    // The trailing space makes this another name. The call before left the other folder in place,
    // so the plain one shows that the fallback was really written.
    LevelOptimizationConfig2::HandleResponse("Update7_NewLevelFunnelB ");
    EXPECT_EQ(LevelOptimizationConfig2::LevelsFolder, "GameLevels/");
    LevelOptimizationConfig::HandleResponse("Update4OptimizedLevels_B");
    EXPECT_EQ(LevelOptimizationConfig::LevelsFolder, "GameLevels_1_4_5/");
    LevelOptimizationConfig::HandleResponse("other");
    EXPECT_EQ(LevelOptimizationConfig::LevelsFolder, "GameLevels/");

    NativeCampaignConfig::HandleResponse("NativeCampaginTest_testON_B");
    EXPECT_TRUE(NativeCampaignConfig::isOn);
    NativeCampaignConfig::HandleResponse("x");
    EXPECT_TRUE(NativeCampaignConfig::isOn);  // the default is on as well

    BoosterABTestConfig::HandleResponse(BoosterABTestConfig::kGroupBoostersOn);
    EXPECT_TRUE(BoosterABTestConfig::AreBoostersActive);
    BoosterABTestConfig::HandleResponse(BoosterABTestConfig::kGroupBoostersOff);
    EXPECT_FALSE(BoosterABTestConfig::AreBoostersActive);
    // Switched on first, so that the false after "unknown" is that call's doing and not left over
    // from the off group.
    BoosterABTestConfig::HandleResponse(BoosterABTestConfig::kGroupBoostersOn);
    BoosterABTestConfig::HandleResponse("unknown");
    EXPECT_FALSE(BoosterABTestConfig::AreBoostersActive);
    ResetSwitches();
}
