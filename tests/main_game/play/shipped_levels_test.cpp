// The shipped level list: every level starts cleanly, and the later ones carry the block kinds.
#include <gtest/gtest.h>

#include "main_game/blocks/block_kinds.h"
#include "main_game/level/game_level_assets.h"
#include "main_game/ui/canvas_controller.h"
#include "tests/main_game/play/play_fixture.h"

namespace {

using ShippedLevelsTest = lumora_testing::PlayTest;

// The flags gather over the whole list, so a kind may sit in any level as long as it occurs
// somewhere.
TEST_F(ShippedLevelsTest, EveryLevelStartsWithoutErrorsAndTheLaterOnesCarryTheKinds) {
    LoadGame();
    const int count = Lumora::Data::PlayerData::LevelCount();
    ASSERT_GE(count, 12);
    bool spikes = false, bomb = false, attractor = false, deflector = false, pivot = false,
         threeStars = false;
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        Start(i);
        Seconds(0.3);
        Lumora::Game::GameLevel* level = Level();
        ASSERT_NE(level, nullptr);
        ASSERT_NE(Player(), nullptr);
        for (const auto& b : level->blocks) {
            if (!b) continue;
            spikes = spikes || b->HasSpikes();
            bomb = bomb || b->IsBomb();
            pivot = pivot || b->usePivotRotation;
            // The sign of the power tells the two apart: below zero counts as an attractor, zero
            // or more as a deflector. Blocks without an effector count as neither.
            if (b->effector2D) (b->effectorPower < 0 ? attractor : deflector) = true;
        }
        threeStars = threeStars || level->GetSpawnedStars().size() == 3;
        EXPECT_EQ(log.Errors(), 0) << log.Dump();
        // Cleared per level, so an error is reported under the trace of the level it belongs to.
        log.Clear();
        Manager()->CleanupScene();
        Lumora::CanvasController::Open(Lumora::CanvasController::Panels::Menu);
        Frames(1);
    }
    EXPECT_TRUE(spikes && bomb && attractor && deflector && pivot && threeStars);
    // Catches what the last cleanup and return to the menu logged, after the final check inside
    // the loop.
    EXPECT_EQ(log.Errors(), 0) << log.Dump();
}

}  // namespace
