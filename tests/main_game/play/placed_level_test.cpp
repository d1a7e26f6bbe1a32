// The hand-placed level of "LumoraTestLevel": played at start instead of the menu, its polygon
// spiked only between flagged corners, its black hole draining a block, and playable by taps.
#include <gtest/gtest.h>

#include <cmath>

#include "app/scenes/preloader/preloader_scene.h"
#include "main_game/blocks/block_kinds.h"
#include "main_game/effects/shape_mesh.h"
#include "main_game/level/win_condition.h"
#include "tests/main_game/play/play_fixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using Lumora::Game::BlockController;
using Lumora::Game::LumeqPlayerController;

class PlacedLevelTest : public lumora_testing::PlayTest {
  protected:
    void LoadTestLevel() {
        engine::SceneManager::LoadScene(app::kLumoraTestLevel);
        Frames(2);
    }
    bool Dead() const { return Player()->state == LumeqPlayerController::State::Fail; }
};

TEST_F(PlacedLevelTest, TheManagerPlaysThePlacedLevelInsteadOfOpeningTheMenu) {
    UseLevelTexts({lumora_testing::LevelJson(0, 3, {lumora_testing::BoxJson("Listed", 0, 0, 4, 1)})});
    LoadTestLevel();
    ASSERT_NE(Level(), nullptr);
    EXPECT_EQ(Level()->gameObject()->name(), app::kLumoraTestLevel);
    EXPECT_EQ(engine::FindObjectsOfType<Lumora::Game::GameLevel>().size(), 1u);
    EXPECT_FALSE(PopupOpen("Menu"));
    EXPECT_EQ(Block("Listed"), nullptr);
    ASSERT_NE(Player(), nullptr);
    EXPECT_NE(Level()->playerDummy.Get(), nullptr);
    EXPECT_EQ(log.Errors(), 0) << log.Dump();
}

TEST_F(PlacedLevelTest, OnlyEdgesBetweenTwoFlaggedCornersCarrySpikes) {
    LoadTestLevel();
    BlockController* poly = Block("SpikedPolygon");
    ASSERT_NE(poly, nullptr);
    ASSERT_NE(poly->shapeMesh.Get(), nullptr);
    const auto& corners = poly->shapeMesh->points;
    ASSERT_EQ(corners.size(), 4u);
    auto corner = [&](size_t i) {
        Vec3 p = corners[i % corners.size()].point->transform()->localPosition();
        return Vec2(p.x, p.y);
    };
    // Top edge (0, 1) and the closing edge (3, 0) are flagged at both ends; (1, 2) and (2, 3) not.
    auto spikes = poly->GetComponentsInChildren<Lumora::Game::SpikeController>(true);
    ASSERT_EQ(spikes.size(), 2u);
    ASSERT_EQ(poly->polySpikes.size(), 2u);
    const float grace = 0.2f, offset = 0.3f;
    for (size_t edge : {0u, 3u}) {
        SCOPED_TRACE(edge);
        const Vec2 a = corner(edge), b = corner(edge + 1);
        const Vec2 mid = (a + b) * 0.5f;
        const float length = (b - a).Magnitude();
        int beside = 0;
        for (auto* s : spikes) {
            Vec3 p = s->transform()->localPosition();
            if ((Vec2(p.x, p.y) - mid).Magnitude() > offset + 1e-3f) continue;
            ++beside;
            EXPECT_NEAR((Vec2(p.x, p.y) - mid).Magnitude(), offset, 1e-3f);
            // Just outside the polygon, which winds clockwise round its centre.
            EXPECT_GT(Vec2(p.x, p.y).Magnitude(), mid.Magnitude());
            EXPECT_NEAR(s->col->size().x, length - 2 * grace, 1e-3f);
        }
        EXPECT_EQ(beside, 1);
    }
}

TEST_F(PlacedLevelTest, TheBlackHoleTakesItsBlocksLightEveryStepAndGivesNoPoints) {
    LoadTestLevel();
    BlockController* drained = Block("Drained");
    BlockController* goal = Block("Goal");
    ASSERT_NE(drained, nullptr);
    ASSERT_NE(goal, nullptr);
    const int points = Record().ingamePoints();
    for (int step = 0; step < 3; ++step) {
        drained->SetIsLit(true);
        goal->SetIsLit(true);
        engine::Engine::Get().Frame(engine::Time::fixedDeltaTime());
        EXPECT_FALSE(drained->IsLit()) << step;
        EXPECT_TRUE(goal->IsLit()) << step;
    }
    EXPECT_EQ(Record().ingamePoints(), points);
}

TEST_F(PlacedLevelTest, TheFirstTapBringsTheFigureInAndAJumpRightEndsOnTheSpikedEdge) {
    LoadTestLevel();
    // Before the first tap the figure waits at the start.
    Seconds(1);
    EXPECT_FALSE(Level()->hasStarted);
    TapToBegin();
    EXPECT_TRUE(Level()->hasStarted);
    ASSERT_FALSE(Dead());
    EXPECT_EQ(Player()->parentBlock(), Block("Start"));
    EXPECT_TRUE(Block("Start")->IsLit());
    Tap(900, 1200);
    Seconds(2);
    EXPECT_TRUE(Dead());
    // Killed on the edge, not by a fall past the level's bottom.
    EXPECT_GT(Player()->transform()->position().y, 0);
    EXPECT_TRUE(log.Contains("Player dead!"));
    EXPECT_FALSE(Block("SpikedPolygon")->IsLit());
}

TEST_F(PlacedLevelTest, TwoJumpsLeftCrossTheDrainedBlockAndWinOnTheGoal) {
    LoadTestLevel();
    TapToBegin();
    Tap(100, 1200);
    Seconds(2);
    ASSERT_FALSE(Dead());
    // The figure stands on it, yet the hole keeps it dark; it is not needed for the win.
    EXPECT_EQ(Player()->parentBlock(), Block("Drained"));
    EXPECT_FALSE(Block("Drained")->IsLit());
    Tap(100, 1200);
    Seconds(2);
    ASSERT_FALSE(Dead());
    EXPECT_EQ(Player()->parentBlock(), Block("Goal"));
    EXPECT_TRUE(Lumora::Game::WinConditionChecker::gameOver);
    Seconds(2.5);
    EXPECT_TRUE(log.Contains("Win!!!!=2222"));
    EXPECT_TRUE(PopupOpen("GameEnded"));
}

}  // namespace
