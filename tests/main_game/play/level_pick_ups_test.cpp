// The pick-ups a level text places besides its stars: one template per effect, made under the
// level at their local positions, taken by the figure, and each shipped once.
#include <gtest/gtest.h>

#include <map>

#include "main_game/blocks/block_kinds.h"
#include "main_game/effects/template_assets.h"
#include "main_game/ui/canvas_controller.h"
#include "tests/main_game/play/play_fixture.h"

namespace {

using engine::Vec3;
using Lumora::Data::TemplateAssets;
using Lumora::Game::CollectibleController;
using Lumora::Game::CollectibleEffect;
using lumora_testing::BoxJson;
using lumora_testing::LevelJson;

using LevelPickUpsTest = lumora_testing::PlayTest;

// Star is left out because stars have slots of their own and should not appear in a pick-up list
// at all.
constexpr CollectibleEffect kPickUps[] = {CollectibleEffect::InfiniteJumps, CollectibleEffect::HomingJumps,
                                          CollectibleEffect::LightWave, CollectibleEffect::Taser};

// Star is included here, although it is no pick-up for a level's list, because it is fetched
// through the same lookup.
TEST_F(LevelPickUpsTest, EveryEffectHasItsOwnTemplate) {
    LoadGame();
    std::vector<CollectibleController*> seen;
    for (CollectibleEffect e :
         {CollectibleEffect::InfiniteJumps, CollectibleEffect::HomingJumps, CollectibleEffect::LightWave,
          CollectibleEffect::Taser, CollectibleEffect::Star}) {
        SCOPED_TRACE(Lumora::Game::CollectibleEffectName(e));
        CollectibleController* t = TemplateAssets::GetCollectible(e);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->effect, e);
        auto* col = t->GetComponent<engine::Collider2D>();
        ASSERT_NE(col, nullptr);
        EXPECT_TRUE(col->isTrigger());
        EXPECT_TRUE(t->GetComponent<engine::SpriteRenderer>()->sprite);
        // Checked before the push, so a hit means an earlier effect returned this very template,
        // not that the pointer matched itself.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), t), 0);
        seen.push_back(t);
    }
    EXPECT_EQ(log.Errors(), 0) << log.Dump();
}

// Three records go in and two come out: effect 1 becomes InfiniteJumps, effect 4 Taser, and effect
// 5, a star, is logged once and skipped. "Far" stays unlit, so landing on "Floor" does not already
// win the level.
TEST_F(LevelPickUpsTest, ALevelTextPlacesItsPickUpsUnderTheLevelAndLeavesStarsToTheirSlots) {
    LoadGame();
    UseLevelTexts(
        {LevelJson(0, 3, {BoxJson("Floor", 0, 0, 4, 1), BoxJson("Far", 8, 9, 2, 1)},
                   R"("collectibleData":[{"effect":1,"position":{"x":0,"y":6}},)"
                   R"({"effect":4,"position":{"x":-3,"y":2}},{"effect":5,"position":{"x":2,"y":2}}])")});
    Start(0);
    Lumora::Game::GameLevel* level = Level();
    ASSERT_EQ(level->spawnedCollectibles.size(), 2u);
    EXPECT_EQ(level->spawnedCollectibles[0]->effect, CollectibleEffect::InfiniteJumps);
    EXPECT_EQ(level->spawnedCollectibles[1]->effect, CollectibleEffect::Taser);
    EXPECT_EQ(level->spawnedCollectibles[0]->transform()->parent(), level->transform());
    EXPECT_EQ(level->spawnedCollectibles[0]->transform()->localPosition(), Vec3(0, 6, 0));
    EXPECT_TRUE(level->GetSpawnedStars().empty());
    EXPECT_EQ(log.Count("A star in the pick-up list of level"), 1);

    // The standing figure meets the pick-up (its dummy takes the contact): the effect starts and the
    // pick-up flies into the figure and is gone; the other stays.
    TapToBegin();
    // The figure must have landed first, since the contact under test is that of a standing
    // figure.
    ASSERT_EQ(Player()->parentBlock(), Block("Floor"));
    EXPECT_FALSE(Player()->inifinteJumps);
    // Moves the pick-up in world space, as the figure is parented to its block while standing and
    // the two do not share a parent.
    level->spawnedCollectibles[0]->transform()->SetPosition(Player()->transform()->position());
    Frames(3);
    EXPECT_TRUE(Player()->inifinteJumps);
    Seconds(1);
    // The destroyed pick-up's handle reads as empty but keeps its place in the list, so index 1 is
    // still the Taser.
    EXPECT_FALSE(level->spawnedCollectibles[0]);
    EXPECT_TRUE(level->spawnedCollectibles[1]);
}

// UseLevelTexts is not called, so the loop walks the registered level list instead of texts made
// for a test.
TEST_F(LevelPickUpsTest, EachPickUpShipsInExactlyOneLevel) {
    LoadGame();
    std::map<CollectibleEffect, int> levelsWith;
    const int count = Lumora::Data::PlayerData::LevelCount();
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        Start(i);
        Frames(2);
        // Counts placements, not levels: the same effect twice in one level gives 2 and fails as
        // well.
        for (const auto& c : Level()->spawnedCollectibles)
            if (c) ++levelsWith[c->effect];
        // The level is removed and the menu reopened before the next Start, so no level is begun
        // on top of a running one.
        Manager()->CleanupScene();
        Lumora::CanvasController::Open(Lumora::CanvasController::Panels::Menu);
        Frames(1);
    }
    // An effect that was never met reads as 0 from the map, so a missing pick-up fails here too.
    for (CollectibleEffect e : kPickUps)
        EXPECT_EQ(levelsWith[e], 1) << Lumora::Game::CollectibleEffectName(e);
    EXPECT_EQ(log.Errors(), 0) << log.Dump();
    // The log is not cleared between levels, so this one check covers the whole loop.
    EXPECT_FALSE(log.Contains("A star in the pick-up list")) << log.Dump();
}

}  // namespace
