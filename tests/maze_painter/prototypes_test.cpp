// The two standalone prototypes, each in its own scene.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics3d/physics3d.h"
#include "maze_painter/prototypes/maze_generator.h"
#include "maze_painter/prototypes/soft_body_prototype.h"
#include "tests/maze_painter/maze_fixture.h"

namespace maze_tests {
namespace {

using namespace Rivulo;

class PrototypesTest : public MazeTest {};

TEST_F(PrototypesTest, TheCubeMazeCarvesAPerfectMazeOfWalls) {
    engine::SceneManager::LoadScene("_MazePrototypeScene");
    Frames(1);
    auto* maze = MazeGenerator::Instance.Get();
    ASSERT_TRUE(maze);
    ASSERT_EQ(maze->Maze.size(), 15u);
    int walls = 0, paths = 0;
    for (int x = 0; x < 15; ++x) {
        for (int y = 0; y < 15; ++y) {
            const bool wall = maze->Maze[static_cast<size_t>(x)][static_cast<size_t>(y)] == 1;
            walls += wall ? 1 : 0;
            paths += wall ? 0 : 1;
            // The outer ring and the cells with both coordinates even stay walls.
            if (x == 0 || y == 0 || x == 14 || y == 14 || (x % 2 == 0 && y % 2 == 0)) {
                EXPECT_TRUE(wall) << x << "," << y;
            }
        }
    }
    EXPECT_EQ(maze->transform()->childCount(), walls);
    EXPECT_EQ(static_cast<int>(maze->pathMazes.size()), paths);
    EXPECT_EQ(maze->MazeString.size(), static_cast<size_t>(15 * 16));
    EXPECT_TRUE(log.Contains("Maze Generated ..."));
    // Every path cell is reachable from (1, 1).
    std::vector<std::vector<int>> seen(15, std::vector<int>(15, 0));
    std::vector<engine::Vec2Int> stack{{1, 1}};
    int reached = 0;
    while (!stack.empty()) {
        auto c = stack.back();
        stack.pop_back();
        if (c.x < 0 || c.y < 0 || c.x > 14 || c.y > 14) continue;
        if (seen[static_cast<size_t>(c.x)][static_cast<size_t>(c.y)] ||
            maze->Maze[static_cast<size_t>(c.x)][static_cast<size_t>(c.y)] == 1)
            continue;
        seen[static_cast<size_t>(c.x)][static_cast<size_t>(c.y)] = 1;
        ++reached;
        for (auto o : maze->offsets) stack.push_back({c.x + o.x, c.y + o.y});
    }
    EXPECT_EQ(reached, paths);
    EXPECT_THROW(maze->SetCurrentTile({0, 3}), std::invalid_argument);
}

TEST_F(PrototypesTest, TheJellyCubeFallsKeepsItsShapeAndRespawns) {
    engine::SceneManager::LoadScene("_SoftBodyPrototypeScene");
    Frames(1);
    auto* body = engine::FindFirstObjectOfType<SoftBodyPrototype>();
    ASSERT_TRUE(body);
    EXPECT_EQ(SoftBodyPrototype::SpringEnds(0), (std::array<int, 2>{3, 2}));
    EXPECT_EQ(SoftBodyPrototype::SpringEnds(24), (std::array<int, 2>{0, 6}));
    EXPECT_NEAR(body->SpringRestLengths[24], std::sqrt(3.0f), 1e-4);  // a body diagonal of the unit cube
    const float start = body->transform()->position().y;
    Seconds(0.5);
    const engine::Vec3 p = body->transform()->position();
    const engine::Vec3 s = body->transform()->localScale();
    EXPECT_LT(p.y, start - 0.5f);
    EXPECT_NEAR(s.x, 1.0f, 0.05f);
    EXPECT_NEAR(s.y, 1.0f, 0.05f);
    // A landing schedules a jump after the drawn wait; leaving the play area respawns.
    body->Land();
    EXPECT_GE(body->JumpWait, body->JumpWaitMin);
    EXPECT_LE(body->JumpWait, body->JumpWaitMax);
    body->LeftPlayArea();
    EXPECT_EQ(body->transform()->position().y, start);
    EXPECT_TRUE(log.Contains("(no parent)>Jelly left the play area, and will be respawned"));
    // A simulation that blows up is caught and respawned.
    body->PointMassPositions[0] = engine::Vec3(std::nanf(""), 0, 0);
    body->Simulate(0.02f);
    EXPECT_TRUE(
        log.Contains("(no parent)>Jelly simulation destabilized, NaN detected, and will be respawned"));
    EXPECT_FALSE(std::isnan(body->transform()->position().x));
}

TEST_F(PrototypesTest, AnObstaclePushesTheJellysPointsOutAndTheirMotionBounces) {
    engine::SceneManager::LoadScene("_SoftBodyPrototypeScene");
    Frames(1);
    auto* body = engine::FindFirstObjectOfType<SoftBodyPrototype>();
    auto* floor = engine::GameObject::Find("Floor")->GetComponent<engine::Collider>();
    ASSERT_TRUE(body && floor && body->TriggerCollider);
    // The cube sunk 0.1 into the floor (its top at y 0): the bottom corners are inside it.
    body->transform()->SetPosition({0, 0.4f, 0});
    body->PlaceCorners();
    body->PointMassVelocities = {};
    body->PointMassVelocities[4] = {2, -5, 0};  // into the floor
    body->PointMassVelocities[5] = {1, 3, 0};   // already leaving it
    const engine::Vec3 top = body->PointMassPositions[0];
    body->PushOutOf(*floor);
    for (size_t i : {4u, 5u, 6u, 7u}) EXPECT_NEAR(body->PointMassPositions[i].y, 0.0f, 1e-4f) << i;
    EXPECT_TRUE(engine::Vec3::Approx(body->PointMassPositions[4], {0.5f, 0, 0.5f}, 1e-4f));
    EXPECT_EQ(body->PointMassPositions[0], top);  // outside the floor's bounds: untouched
    EXPECT_TRUE(engine::Vec3::Approx(body->PointMassVelocities[4], {2 * 0.99f, 5 * 0.05f, 0}, 1e-4f));
    EXPECT_TRUE(engine::Vec3::Approx(body->PointMassVelocities[5], {0.99f, 3, 0}, 1e-4f));
    // Clear of the floor nothing moves.
    body->transform()->SetPosition({0, 3, 0});
    body->PlaceCorners();
    const auto before = body->PointMassPositions;
    body->PushOutOf(*floor);
    EXPECT_EQ(body->PointMassPositions, before);
}

TEST_F(PrototypesTest, TheFallingJellyLandsOnTheFloorAndStaysInThePlayArea) {
    engine::SceneManager::LoadScene("_SoftBodyPrototypeScene");
    Frames(1);
    auto* body = engine::FindFirstObjectOfType<SoftBodyPrototype>();
    ASSERT_TRUE(body);
    EXPECT_EQ(SoftBodyPrototype::PlayAreaTriggerLayer,
              engine::Layers::NameToLayer(SoftBodyPrototype::kPlayAreaLayer));
    Seconds(1.2);
    // The floor's trigger counted as a landing and holds the cube up.
    EXPECT_GT(body->LandedTime, 0.0f);
    const float bottom = body->transform()->position().y - body->transform()->localScale().y * 0.5f;
    EXPECT_GT(bottom, -0.1f);
    EXPECT_LT(bottom, 0.2f);
    EXPECT_FALSE(log.Contains("will be respawned"));
    // Carried out of the play area it is put back where it started.
    body->transform()->SetPosition({30, 3, 0});
    body->PlaceCorners();
    Frames(3);
    EXPECT_TRUE(log.Contains("(no parent)>Jelly left the play area, and will be respawned"));
    EXPECT_NEAR(body->transform()->position().x, 0.0f, 0.5f);
}

}  // namespace
}  // namespace maze_tests
