// Every shipped level, under each field transform, can be painted whole by slides from its start
// cell; and the shipped level list and themes load.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "engine/anim/animator_controller.h"
#include "engine/core/assets.h"
#include "maze_painter/grid/grid_builder.h"
#include "maze_painter/grid/grid_tmx_reader.h"
#include "maze_painter/grid/rivlo_grid.h"
#include "maze_painter/scenes/templates.h"
#include "maze_painter/themes/theme_data.h"
#include "tests/maze_painter/maze_fixture.h"

namespace maze_tests {
namespace {

using namespace Rivulo;
using Cell = std::pair<int, int>;

// Proves by search that levels can be finished. A level file is read into a grid, turned by
// Transformed with the same size and coordinate functions the game grid offers, and given to
// PaintableWhole, which plays out the slides from the start cell. The search is itself tried on
// small drawings with known answers before the shipped levels rely on it. A last test loads the
// themes and animators and looks up the names expected in them.
TileGrid Transformed(const TileGrid& g, EFieldRotation rotation) {
    int w = 0, h = 0;
    RivloGrid::FieldSize(rotation, g.width(), g.height(), w, h);
    TileGrid out(w, h);
    g.ForEach([&](int x, int y, const TileData& d) {
        int nx = 0, ny = 0;
        RivloGrid::Transform(rotation, g.width(), g.height(), x, y, nx, ny);
        out.at(nx, ny) = TileData(nx, ny, d.IsFree, d.SpawnWithGem);
    });
    return out;
}

// Whether one walk of slides from the start cell covers every free cell. The stops reachable from
// the start form a directed graph; inside a strongly connected group every slide can be made, and
// between groups the walk takes one slide and never comes back, so the search follows the chains
// of groups.
bool PaintableWhole(const TileGrid& g) {
    // Cells outside the grid count as blocked, so a slide also stops at the edge of a field
    // without a wall there.
    auto free = [&](int x, int y) { return g.Contains(x, y) && g.at(x, y).IsFree; };
    Cell start{-1, -1};
    g.ForEach([&](int x, int y, const TileData& d) {
        // Only the first match in visiting order is kept, and a gem cell is passed over. The order
        // matters: another start cell can change which stops are reachable.
        if (start.first < 0 && d.IsFree && !d.SpawnWithGem) start = {x, y};
    });
    if (start.first < 0) return false;
    // One slide: the cell where it stops and the cells it paints on the way, with both ends
    // included.
    struct Move {
        Cell to;
        std::set<Cell> cells;
    };
    std::map<Cell, std::vector<Move>> moves;
    std::vector<Cell> stack{start};
    while (!stack.empty()) {
        Cell p = stack.back();
        stack.pop_back();
        // A stop can be pushed several times before it is expanded. Its entry in moves marks it as
        // done, even when no slide leads out of it.
        if (moves.count(p)) continue;
        auto& out = moves[p];
        for (auto [dx, dy] : {std::pair{0, 1}, {0, -1}, {1, 0}, {-1, 0}}) {
            Move m{p, {p}};
            // The ball cannot stop halfway: it goes on until the next cell is blocked, and only
            // that last cell becomes a new stop.
            while (free(m.to.first + dx, m.to.second + dy)) {
                m.to = {m.to.first + dx, m.to.second + dy};
                m.cells.insert(m.to);
            }
            // A slide blocked at once goes nowhere and is no edge of the graph.
            if (m.to == p) continue;
            out.push_back(m);
            stack.push_back(m.to);
        }
    }
    // Strongly connected groups (Tarjan).
    std::map<Cell, int> index, low, group;
    std::vector<Cell> st;
    // Holds the same cells as st, for a quick test of whether a cell still belongs to an open
    // group.
    std::set<Cell> on;
    int counter = 0, groups = 0;
    std::function<void(Cell)> connect = [&](Cell v) {
        index[v] = low[v] = counter++;
        st.push_back(v);
        on.insert(v);
        for (const Move& m : moves[v]) {
            if (!index.count(m.to)) {
                connect(m.to);
                low[v] = std::min(low[v], low[m.to]);
            } else if (on.count(m.to)) {
                // Only cells still on the stack count. A cell in a finished group cannot lead back
                // to v, and using its index would merge groups wrongly.
                low[v] = std::min(low[v], index[m.to]);
            }
        }
        // v is the first cell visited of its group, and the group is everything above it on the
        // stack. Groups are numbered as they finish, so a slide between groups leads to a lower
        // number and the walk below must come to an end.
        if (low[v] == index[v]) {
            Cell q;
            do {
                q = st.back();
                st.pop_back();
                on.erase(q);
                group[q] = groups;
            } while (q != v);
            ++groups;
        }
    };
    // One call is enough, because moves holds only stops reached from the start cell.
    connect(start);
    std::map<int, std::set<Cell>> inner;
    // Keeps pointers into the vectors of moves, which must not change from here on.
    std::map<int, std::vector<std::pair<int, const Move*>>> cross;
    for (const auto& [v, list] : moves) {
        for (const Move& m : list) {
            if (group[m.to] == group[v])
                inner[group[v]].insert(m.cells.begin(), m.cells.end());
            else
                cross[group[v]].push_back({group[m.to], &m});
        }
    }
    // Gem cells are free cells too and have to be painted like the others.
    std::set<Cell> target;
    g.ForEach([&](int x, int y, const TileData& d) {
        if (d.IsFree) target.insert({x, y});
    });
    // covered is passed by value, so that a chain which fails leaves nothing behind for the next
    // one tried.
    std::function<bool(int, std::set<Cell>)> walk = [&](int id, std::set<Cell> covered) {
        covered.insert(inner[id].begin(), inner[id].end());
        // The start cell is painted before any slide. A field of one free cell has no slides at
        // all and passes only because of this line.
        covered.insert(start);
        if (std::includes(covered.begin(), covered.end(), target.begin(), target.end())) return true;
        for (const auto& [next, move] : cross[id]) {
            std::set<Cell> more = covered;
            more.insert(move->cells.begin(), move->cells.end());
            if (walk(next, more)) return true;
        }
        return false;
    };
    return walk(group[start], {});
}

TEST(PaintableSearch, TellsAStuckLevelFromAGoodOne) {
    // From (1,1) the slides go to (1,3), (3,3), (3,1) and back, and together paint the eight cells
    // around the middle wall.
    EXPECT_TRUE(PaintableWhole(GridFromArt({"#####", "#...#", "#.#.#", "#...#", "#####"})));
    // A dead end beside the middle of a corridor can never be entered.
    EXPECT_FALSE(PaintableWhole(GridFromArt({"#######", "#.....#", "###.###", "#######"})));
    // One way only: sliding down a funnel leaves the top branch behind.
    EXPECT_FALSE(PaintableWhole(GridFromArt({"#####", "#.#.#", "#...#", "##.##", "#####"})));
}

class ShippedLevelsTest : public testing_support::EngineTest {};

TEST_F(ShippedLevelsTest, EveryLevelAndEveryTransformPaintsWhole) {
    auto levels = engine::DataAssets::Load<LevelsFile>(templates::kLevels);
    ASSERT_TRUE(levels);
    std::vector<std::string> paths = levels->firstLevels;
    paths.insert(paths.end(), levels->loopLevels.begin(), levels->loopLevels.end());
    for (const auto& p : levels->predefinedLevels) paths.push_back(p.textAsset);
    EXPECT_GE(levels->firstLevels.size(), 8u);
    EXPECT_EQ(std::count(paths.begin(), paths.end(), ""), 1);  // the slot the generator fills
    int checked = 0, largest = 0;
    for (const std::string& path : paths) {
        if (path.empty()) continue;
        SCOPED_TRACE(path);
        auto asset = engine::Resources::LoadText(path);
        ASSERT_TRUE(asset);
        std::string error;
        auto grid = GridTMXReader::GenerateTileDataFromTMX(*asset, &error);
        ASSERT_TRUE(grid) << error;
        EXPECT_TRUE(GridBuilder::HasStartCell(*grid));
        largest = std::max(largest, grid->width() * grid->height());
        EXPECT_LE(grid->width(), 20);
        EXPECT_LE(grid->height(), 15);
        for (EFieldRotation r :
             {EFieldRotation::_360, EFieldRotation::_90, EFieldRotation::_180, EFieldRotation::_270}) {
            // The start cell is chosen again in the turned field and may be a different cell of
            // the drawing, so one transform passing says nothing about the others.
            EXPECT_TRUE(PaintableWhole(Transformed(*grid, r))) << static_cast<int>(r);
            ++checked;
        }
    }
    // Twelve level files under four transforms make 48 searches. This number has to change when a
    // level is added to or taken from the list.
    EXPECT_EQ(checked, 12 * 4);
    // With the limits of 20 and 15 above, 300 cells are reached only by a level of the full size.
    EXPECT_EQ(largest, 20 * 15);
    EXPECT_EQ(log.Count("WTF"), 0);
}

TEST_F(ShippedLevelsTest, ThemesAndAnimatorsLoad) {
    auto themes = ThemeData::LoadAll();
    ASSERT_EQ(themes.size(), 3u);
    std::set<std::string> kinds;
    for (const auto& t : themes) {
        kinds.insert(t->kind);
        EXPECT_FALSE(t->firstColorSchemes.empty()) << t->id;
        EXPECT_FALSE(t->loopColorSchemes.empty()) << t->id;
        for (const auto& s : t->loopColorSchemes) EXPECT_FALSE(s.paintedColors.empty()) << t->id;
        if (t->kind == "Worm") {
            for (const auto& s : t->firstColorSchemes) EXPECT_GE(s.paintedColors.size(), 2u);
            EXPECT_TRUE(t->paintedTileMaterial.colors.count("_Color1") &&
                        t->paintedTileMaterial.floats.count("_FogEnd"));
        }
    }
    // Three themes and three different kinds, so each kind has exactly one theme.
    EXPECT_EQ(kinds, (std::set<std::string>{"Default", "Disco", "Worm"}));
    struct Case {
        const char* controller;
        const char* state;
        const char* event;
    } cases[] = {{"Maze/Animators/Tile", "_anim Tile Paint", nullptr},
                 {"Maze/Animators/Tile", "_anim Tile Victory", "Animator_SwapColorMaterial"},
                 {"Maze/Animators/Popup", "Show", "Animator_OnPopupDisplayAnimationFinished"},
                 {"Maze/Animators/Wave", "Wave", "OnComplete"},
                 {"Maze/Animators/Worm", "Run", nullptr},
                 {"Maze/Animators/Worm", "Hit", nullptr},
                 {"Maze/Animators/Perfect", "Perfect", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        auto controller = engine::AnimatorController::Find(c.controller);
        ASSERT_TRUE(controller);
        const int layer = controller->LayerOfState(c.state);
        // This has to stop the test, because the layer is used as an index next, and a negative
        // number cast to size_t would be far out of range.
        ASSERT_GE(layer, 0);
        const auto& state = controller->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(
            controller->layers[static_cast<size_t>(layer)].FindState(c.state))];
        // States listed with a null event are only looked up. For the others the named event must
        // be the last in the motion's list.
        if (c.event) {
            ASSERT_FALSE(state.motion.events.empty());
            EXPECT_EQ(state.motion.events.back().functionName, c.event);
        }
    }
    EXPECT_GE(engine::AnimatorController::Find("Maze/Animators/Tile")->FindParameter("Victory"), 0);
}

}  // namespace
}  // namespace maze_tests
