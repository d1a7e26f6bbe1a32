// The maze generator: its rules on every seed tried, one seed's field worked out by hand, and a
// seed giving the same field everywhere.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/random.h"
#include "maze_painter/grid/grid_builder.h"
#include "maze_painter/grid/grid_generator.h"
#include "tests/maze_painter/maze_fixture.h"

namespace maze_tests {
namespace {

using Rivulo::GridGenerator;
using Rivulo::TileData;
using Rivulo::TileGrid;

TileGrid Walls(int w, int h) {
    TileGrid g(w, h);
    g.ForEach([&](int x, int y, const TileData&) { g.at(x, y) = TileData(x, y); });
    return g;
}

std::string Art(const TileGrid& g) {
    std::string s;
    for (int y = g.height() - 1; y >= 0; --y) {
        for (int x = 0; x < g.width(); ++x)
            s += g.at(x, y).SpawnWithGem ? 'g' : g.at(x, y).IsFree ? '.' : '#';
        s += '\n';
    }
    return s;
}

TEST(GridGenerator, HandTracedFieldOfSeedOne) {
    // Seed 1 draws these samples; with a 7 x 7 field, lengths 2 to 3 and three runs:
    //   0.249 -> Up, 0.111 -> length 2: (1,1)-(1,3);
    //   at (1,3): coin 46 -> Right, 0.772 -> length 3: (1,3)-(4,3), x 1 to 4 free;
    //   at (4,3): coin 65 -> Down, 0.433 -> length 2: (4,3)-(4,1); the run target is reached;
    //   gems over the nodes [(1,1), (1,3), (4,3), (4,1)]: 0.354 -> 1, 0.944 -> 3, 0.101 -> 0.
    engine::SubtractiveRandom samples(1);
    const double expected[] = {0.2487, 0.1107, 0.4670, 0.7716, 0.6575, 0.4328, 0.3541, 0.9439, 0.1013};
    for (double e : expected) EXPECT_NEAR(samples.NextDouble(), e, 1e-4);
    TileGrid g = Walls(7, 7);
    GridGenerator gen;
    gen.Generate(1, 2, 4, 3, g);
    EXPECT_EQ(Art(g),
              "#######\n"
              "#######\n"
              "#######\n"
              "#g...##\n"
              "#.##.##\n"
              "#g##g##\n"
              "#######\n");
    EXPECT_EQ(gen.allEdges().size(), 3u);
    EXPECT_EQ(gen.EdgesLeft(), 0);
}

TEST(GridGenerator, KeepsItsRulesOnEverySeed) {
    for (int seed = 0; seed < 300; ++seed) {
        SCOPED_TRACE(seed);
        TileGrid g = Walls(20, 15);
        GridGenerator gen;
        gen.Generate(seed, 2, 12, 50, g);
        // The outer ring stays blocked; the first run always starts at (1, 1).
        for (int x = 0; x < 20; ++x) EXPECT_FALSE(g.at(x, 0).IsFree || g.at(x, 14).IsFree);
        for (int y = 0; y < 15; ++y) EXPECT_FALSE(g.at(0, y).IsFree || g.at(19, y).IsFree);
        EXPECT_TRUE(g.at(1, 1).IsFree);
        EXPECT_LE(gen.allEdges().size(), 50u);
        // Gems: at most three, all on run ends.
        std::set<std::pair<int, int>> ends;
        for (const auto* n : gen.allNodes()) ends.insert({n->X, n->Y});
        int gems = 0;
        g.ForEach([&](int x, int y, const TileData& d) {
            if (!d.SpawnWithGem) return;
            ++gems;
            EXPECT_TRUE(ends.count({x, y})) << x << "," << y;
            EXPECT_TRUE(d.IsFree);
        });
        EXPECT_LE(gems, 3);
        // No run ends on an earlier run, and no run frees the cell beyond an earlier run's end.
        const auto& edges = gen.allEdges();
        for (size_t i = 0; i < edges.size(); ++i) {
            for (size_t j = 0; j < i; ++j) {
                EXPECT_FALSE(edges[j]->Contains(*edges[i]->Node2));
                EXPECT_FALSE(edges[i]->ContainsBlockNodes(*edges[j]));
            }
            // Every run ends where the ball stops: the cell beyond its end node is blocked.
            const auto* e = edges[i];
            const auto& b = e->Node2->X == e->xMax && e->Node2->Y == e->yMax ? e->blockNode2 : e->blockNode1;
            EXPECT_FALSE(g.Contains(b.X, b.Y) && g.at(b.X, b.Y).IsFree);
        }
    }
}

TEST(GridGenerator, ASeedGivesOneField) {
    TileGrid a = Walls(20, 15), b = Walls(20, 15), c = Walls(20, 15);
    GridGenerator gen;
    gen.Generate(421, 2, 12, 50, a);
    gen.Generate(421, 2, 12, 50, b);  // the same generator object again
    GridGenerator other;
    other.Generate(421, 2, 12, 50, c);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, c);
    TileGrid d = Walls(20, 15);
    other.Generate(422, 2, 12, 50, d);
    EXPECT_NE(a, d);
}

TEST(GridGenerator, DirectionsOutsideTheFourAreErrors) {
    EXPECT_THROW(GridGenerator::GetOppositeDirection(kit::EDirection::None), std::invalid_argument);
    EXPECT_THROW(GridGenerator::IsHorizontal(kit::EDirection::None), std::invalid_argument);
    EXPECT_TRUE(GridGenerator::IsHorizontal(kit::EDirection::Left));
    EXPECT_EQ(GridGenerator::GetOppositeDirection(kit::EDirection::Up), kit::EDirection::Down);
}

class GridSourceTest : public MazeTest {};

TEST_F(GridSourceTest, SeedsComeFromTheTickCountOrThePredefinedSeed) {
    LoadGame();
    auto* builder = engine::FindFirstObjectOfType<Rivulo::GridBuilder>();
    builder->UsePredefinedSeed = true;
    builder->PredefinedSeed = 421;
    TileGrid fixed = builder->GenerateTileDataFromAlgorithm();
    EXPECT_EQ(builder->UsedSeed, 421);
    // From the tick count: the remainder by the bound takes the tick count's sign; its absolute
    // value is the seed, written back.
    builder->UsePredefinedSeed = false;
    engine::Clock::SetTickCount(-123457);
    builder->GenerateTileDataFromAlgorithm();
    EXPECT_EQ(builder->UsedSeed, 457);
    EXPECT_EQ(builder->PredefinedSeed, 457);
    builder->MAX_SEED = 50;
    builder->GenerateTileDataFromAlgorithm();
    EXPECT_TRUE(log.Contains("Max seed too small!!!"));
    EXPECT_LT(builder->UsedSeed, 100);
    // Editor switches set a level asset aside only in the editor; the device reads the asset.
    builder->UseGenerationAlgorithm = true;
    auto asset = TextAsset("Corridor", TmxFromArt({"#####", "#...#", "#####"}));
    TileGrid read = builder->GenerateTileData(asset);
    EXPECT_EQ(read.width(), 5);
    EXPECT_EQ(builder->name(), "Grid Corridor");
    engine::Application::SetFlags(true, false, true);
    builder->GenerateTileData(asset);
    EXPECT_EQ(builder->name(), "Grid generated " + std::to_string(builder->UsedSeed));
    engine::Application::SetFlags(false, false, true);
    (void)fixed;
}

}  // namespace
}  // namespace maze_tests
