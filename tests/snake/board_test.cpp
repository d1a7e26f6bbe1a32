// The board: the opening under a seed, the rules of block lines, barrages and bars, culling and
// the restart, and the block colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

#include "tests/snake/snake_fixture.h"

using Beadcoil::BallItem;
using Beadcoil::Bar;
using Beadcoil::Block;
using engine::Color;
using snake_tests::SnakeTest;

namespace {

// What a line holds, column by column: 'B' block, 'o' pick-up, '.' nothing; bars apart.
struct Line {
    std::string cells = ".....";
    std::vector<int> blockValues;
    int bars = 0;
};

class BoardTest : public SnakeTest {
  protected:
    int LineOf(float y) const { return static_cast<int>(std::floor((y - spawner()->LineBottom(0)) / 2.0f)); }
    int ColumnOf(float x) const { return static_cast<int>(std::lround(x / 2.0f)) + 2; }
    std::map<int, Line> Board() const {
        std::map<int, Line> lines;
        for (Block* b : Live<Block>()) {
            const engine::Vec3 p = b->transform()->position();
            Line& l = lines[LineOf(p.y)];
            l.cells[static_cast<size_t>(ColumnOf(p.x))] = 'B';
            l.blockValues.push_back(b->Value());
        }
        for (BallItem* b : Live<BallItem>()) {
            const engine::Vec3 p = b->transform()->position();
            lines[LineOf(p.y)].cells[static_cast<size_t>(ColumnOf(p.x))] = 'o';
        }
        for (Bar* b : Live<Bar>()) ++lines[LineOf(b->transform()->position().y - b->Height() / 2)].bars;
        return lines;
    }
    void ClearItems() {
        for (Beadcoil::SpawnItem* item : Live<Beadcoil::SpawnItem>()) item->DestroyPoolInstance();
    }
    // A chain of `balls`, the board cleared, the spawner past its opening and second phase.
    void Steady(int balls) {
        spawner()->SetEnabled(false);
        snake()->startBallCount = balls;
        game()->LoadGame();
        ClearItems();
        spawner()->startingPhase = false;
        spawner()->secondPhase = false;
        spawner()->currentLine = 0;
    }
};

std::string Cells(const std::map<int, Line>& board, int line) {
    auto it = board.find(line);
    return it == board.end() ? "....." : it->second.cells;
}

}  // namespace

TEST_F(BoardTest, TheOpeningUnderASeed) {
    auto opening = [&] {
        while (spawner()->currentLine < 10) spawner()->GenerateLine();
        return Board();
    };
    const auto board = opening();
    int pickUps = 0;
    for (int line = 0; line < 5; ++line) {
        const std::string cells = Cells(board, line);
        EXPECT_EQ(cells.find('B'), std::string::npos) << line;
        pickUps += static_cast<int>(std::count(cells.begin(), cells.end(), 'o'));
    }
    EXPECT_EQ(pickUps, 3);
    // The opening barrage, each block at most half the chain of five.
    ASSERT_EQ(Cells(board, 5), "BBBBB");
    for (int v : board.at(5).blockValues) EXPECT_TRUE(v == 1 || v == 2) << v;
    // Three empty lines, then an empty block line; no bar anywhere yet.
    for (int line = 6; line < 10; ++line) EXPECT_EQ(Cells(board, line), ".....") << line;
    for (const auto& [line, l] : board) EXPECT_EQ(l.bars, 0) << line;
    EXPECT_FALSE(spawner()->startingPhase);
    EXPECT_FALSE(spawner()->secondPhase);
    // The empty block line used up the first count of the barrage period.
    EXPECT_EQ(spawner()->blockLineRemainingBeforeNextBarrage, spawner()->currentBlockLineCountBetweenBarrage);

    // The same seed lays the same opening.
    engine::Random::InitState(3);
    game()->LoadGame();
    const auto again = opening();
    for (int line = 0; line < 10; ++line) EXPECT_EQ(Cells(again, line), Cells(board, line)) << line;
}

TEST_F(BoardTest, BarragesAndBorderLinesAreCappedByTheChain) {
    struct Case {
        const char* name;
        int balls;
        int blockLinesBeforeBarrage;  // the countdown before this line
        int blocks;                   // blocks laid (-1: any number)
        int maxValue;                 // of every block (0: the only ones at most half the chain)
    };
    const Case cases[] = {
        {"barrage, one ball: the easy cell stays free", 1, 1, 4, 20},
        {"barrage, five balls: the easy cell worth 1 or 2", 5, 1, 5, 0},
        {"first line after a barrage, five balls", 5, 4, -1, 1},
        {"last line before a barrage, five balls", 5, 2, -1, 1},
        {"border line, three balls: every target free", 3, 4, 0, 0},
        {"border line, one ball", 1, 2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int run = 0; run < 10; ++run) {
            Steady(c.balls);
            spawner()->lineRemainingBeforeNextBlockLine = 1;
            spawner()->blockLineRemainingBeforeNextBarrage = c.blockLinesBeforeBarrage;
            spawner()->currentBlockLineCountBetweenBarrage = 3;
            Beadcoil::SpawnManager::Instance()->intervalBallProbability = 0;
            spawner()->GenerateLine();
            const auto blocks = Live<Block>();
            if (c.blocks >= 0) {
                EXPECT_EQ(static_cast<int>(blocks.size()), c.blocks);
            }
            EXPECT_GE(blocks.size(), c.blocks == 0 ? 0u : 1u);
            int low = 0;
            for (Block* b : blocks) {
                EXPECT_GE(b->Value(), 1);
                if (c.maxValue > 0) {
                    EXPECT_LE(b->Value(), c.maxValue);
                }
                low += b->Value() <= c.balls / 2 ? 1 : 0;
            }
            if (c.maxValue == 0 && c.blocks > 0) {
                EXPECT_GE(low, 1);
            }
        }
    }
}

TEST_F(BoardTest, BlockLinesNeverHoldNeighboursAndBarsStandBetweenColumns) {
    Steady(20);
    auto* m = Beadcoil::SpawnManager::Instance();
    m->blockLineCountMin = m->blockLineCountMax = 3;
    m->intervalBallProbability = 0;
    m->barProbability = 1;
    m->barragePeriodMin = m->barragePeriodMax = 1000;  // block lines only
    spawner()->blockLineRemainingBeforeNextBarrage = 1000;
    spawner()->currentBlockLineCountBetweenBarrage = 1000;
    std::set<std::string> seen;
    for (int n = 0; n < 60; ++n) {
        ClearItems();
        spawner()->lineRemainingBeforeNextBlockLine = 1;
        const int line = spawner()->currentLine;
        spawner()->GenerateLine();
        const std::string cells = Cells(Board(), line);
        EXPECT_EQ(cells.find("BB"), std::string::npos) << cells;
        seen.insert(cells);
        // A bar right of every column but the last, up to the next block line.
        const auto bars = Live<Bar>();
        ASSERT_EQ(bars.size(), 4u);
        for (Bar* bar : bars) {
            EXPECT_FLOAT_EQ(bar->Height(), 2.0f * static_cast<float>(spawner()->currentIntervalHeight));
            const engine::Vec3 p = bar->transform()->position();
            const float edge = (p.x - 1.08f) / 2.0f + 2;  // the column whose right edge it stands at
            EXPECT_NEAR(edge, std::round(edge), 1e-4f);
            EXPECT_LT(std::round(edge), 4.0f);
            EXPECT_NEAR(p.y - bar->Height() / 2, spawner()->LineBottom(line) + 2, 1e-4f);
            EXPECT_FLOAT_EQ(bar->boxCollider->size().y, bar->Height());
        }
    }
    // Three blocks on five columns can only be 0, 2 and 4.
    for (const std::string& cells : seen)
        if (std::count(cells.begin(), cells.end(), 'B') == 3) {
            EXPECT_EQ(cells, "B.B.B");
        }
    EXPECT_TRUE(seen.contains("B.B.B"));
}

TEST_F(BoardTest, ItemsBelowTheWindowAndEveryItemAtARestartGoBack) {
    game()->GameStart();
    Seconds(8);
    ASSERT_GT(Live<Block>().size(), 0u);
    const float bottom = spawner()->Bottom();
    for (Beadcoil::SpawnItem* item : Live<Beadcoil::SpawnItem>()) EXPECT_GE(item->Top(), bottom - 0.5f);
    auto* blocks = Beadcoil::BlockFactory::Instance();
    game()->LoadGame();
    EXPECT_TRUE(Live<Block>().empty());
    EXPECT_TRUE(Live<BallItem>().empty());
    EXPECT_TRUE(Live<Bar>().empty());
    EXPECT_EQ(static_cast<int>(blocks->ParkedCount()), blocks->size);
    EXPECT_EQ(spawner()->currentLine, 0);
    EXPECT_TRUE(spawner()->startingPhase);
    Frames(1);  // the opening's first line again, from the same start
    EXPECT_EQ(spawner()->currentLine, 1);
    for (BallItem* item : Live<BallItem>()) EXPECT_FLOAT_EQ(item->transform()->position().y, 15.6f);
}

TEST_F(BoardTest, BlockColoursRunFromRedToCyanByValue) {
    auto* colours = Beadcoil::BlockColorManager::Instance();
    auto near = [](Color a, Color b) {
        return std::fabs(a.r - b.r) < 1e-3f && std::fabs(a.g - b.g) < 1e-3f && std::fabs(a.b - b.b) < 1e-3f &&
               std::fabs(a.a - b.a) < 1e-3f;
    };
    const float v = 210.0f / 255.0f, low = v * (1 - v);
    struct Case {
        int value;
        Color colour;
    };
    const Case cases[] = {{1, {v, low, low, 1}},
                          {0, {v, low, low, 1}},
                          {-7, {v, low, low, 1}},
                          {50, {low, v, v, 1}},
                          {80, {low, v, v, 1}}};
    for (const Case& c : cases) EXPECT_TRUE(near(colours->GetBlockColor(c.value), c.colour)) << c.value;
    const Color mid = colours->GetBlockColor(25);  // about yellow-green
    EXPECT_GT(mid.g, mid.r);
    EXPECT_GT(mid.r, mid.b);

    using Beadcoil::HSBColor;
    EXPECT_TRUE(near(HSBColor(0.3f, 0, 0.5f).ToColor(), {0.5f, 0.5f, 0.5f, 1}));  // no saturation: grey
    EXPECT_TRUE(near(HSBColor(1.2f, 1, 1).ToColor(), {0, 0, 0, 1}));              // past 360 degrees: black
    for (Color c : {Color(0.2f, 0.7f, 0.4f, 1), Color(0.9f, 0.1f, 0.6f, 0.5f), Color(0.1f, 0.2f, 0.9f, 1)})
        EXPECT_TRUE(near(HSBColor::FromColor(c).ToColor(), c));
    // A block's image takes its colour when its value changes.
    Block* b = PlaceBlock({0, 30}, 50);
    EXPECT_TRUE(near(b->colorImage->color, colours->GetBlockColor(50)));
    EXPECT_EQ(b->valueTextComponent->text, "50");
}
