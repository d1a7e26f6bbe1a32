// The deal under a seed, and the layout on two screens.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/solitaire/solitaire_fixture.h"

namespace solitaire_tests {
namespace {

using namespace solitaire;
using D = SoliteGameData;

// The deal is made while the scene loads, so these tests set the random seed first and then read
// the finished table.
class DealTest : public SolitaireTest {};

TEST_F(DealTest, ASeedGivesOneDealWithEveryCardOnceAndTheOrderedColumns) {
    std::vector<int> first;
    // The first run keeps a copy of the deal, since the table goes away with its scene. The
    // comparison has its effect in the second run.
    for (int run = 0; run < 2; ++run) {
        engine::Random::InitState(2024);
        LoadScene();
        const std::vector<int>& values = table().CardValues;
        if (run == 0) first = values;
        EXPECT_EQ(values, first) << "the same seed deals the same cards";
        std::vector<int> seen;
        for (int c = 0; c < 7; ++c) {
            // Column c holds c + 1 cards, 28 in all. With the 24 of the stock that makes the 52
            // checked below.
            ASSERT_EQ(board().Collums[c].size(), static_cast<size_t>(c + 1));
            // CardFlip counts a column's face-down cards, so c of c + 1 leaves just the top card
            // face up.
            EXPECT_EQ(board().CardFlip[c], c);
            seen.insert(seen.end(), board().Collums[c].begin(), board().Collums[c].end());
        }
        ASSERT_EQ(stock().ListCardResult.size(), 24u);
        for (size_t i = 0; i < 24; ++i)
            EXPECT_EQ(card(stock().ListCardResult[i]).Index(), static_cast<int>(i));
        seen.insert(seen.end(), stock().ListCardResult.begin(), stock().ListCardResult.end());
        std::sort(seen.begin(), seen.end());
        // After sorting, value v must stand at place v, which rules out both a missing and a
        // repeated card.
        for (int v = 0; v < 52; ++v) ASSERT_EQ(seen[v], v);
        // Columns 5 and 6: the face-down cards fall in value from the bottom up.
        for (int c : {5, 6}) {
            const auto& col = board().Collums[c];
            // The range stops before the top card, which lies face up and is not part of the
            // ordering.
            EXPECT_TRUE(std::is_sorted(col.begin(), col.begin() + c, std::greater<int>())) << "column " << c;
        }
        // Columns 3 and 4 start on no Ace or Two unless the card swapped in was one too.
        EXPECT_TRUE(values[6] > 7 || values[8] <= 7);
        // Deal indexes run column by column: column 3 starts at 1 + 2 + 3 = 6 and column 4 at 10.
        // Values 0 to 7 are the Aces and Twos of the four suits.
        EXPECT_TRUE(values[10] > 7 || values[12] <= 7);
        engine::SceneManager::LoadScene("MainMenu");
        Frames(1);
    }
}

TEST_F(DealTest, TheLowCardSwapsTakeTheirPlacesAndColumnTwoTakesItsTopCard) {
    // Many seeds: a low bottom card of columns 2, 3 and 4 changes places with deal index 5, 8, 12.
    int swapsSeen = 0;
    for (int seed = 1; seed <= 60; ++seed) {
        engine::Random::InitState(seed);
        std::vector<int> deck(52);
        // Both calls repeat the load's shuffle from the same seed, which gives the deck as it was
        // before the swaps.
        CardControl(deck, 0);
        CardControl(deck, 1);
        engine::Random::InitState(seed);
        LoadScene(1);
        const auto& v = table().CardValues;
        for (auto [s, other] : {std::pair{3, 5}, {6, 8}, {10, 12}}) {
            if (deck[s] <= 7) {
                EXPECT_EQ(v[s], deck[other]) << "seed " << seed;
                EXPECT_EQ(v[other], deck[s]);
                ++swapsSeen;
            } else {
                EXPECT_EQ(v[s], deck[s]);
            }
        }
    }
    // Keeps the test from passing without a swap: 180 places with 8 low cards in 52 give about 28.
    EXPECT_GT(swapsSeen, 3);
}

struct ScreenCase {
    int width, height;
};

class LayoutTest : public SolitaireTest, public testing::WithParamInterface<ScreenCase> {};

TEST_P(LayoutTest, SevenColumnsFitTheScreenUnderTheFoundationRow) {
    // The size comes before the load, which works out the layout from it.
    engine::Screen::SetSize(GetParam().width, GetParam().height);
    LoadScene();
    const float W = static_cast<float>(GetParam().width), H = static_cast<float>(GetParam().height);
    EXPECT_FLOAT_EQ(D::CARD_SCALE, W / 800 + 0.08f);
    EXPECT_FLOAT_EQ(D::CARD_WIDTH, D::CARD_SCALE);
    EXPECT_FLOAT_EQ(D::CARD_RATIO, D::CARD_HEIGHT / 3);
    const auto& p = board().PosCollums;
    // W / 200 is half the screen's width in world units, 5.4 for 1080 pixels, so the outer columns
    // and their padding end exactly at the screen's edges.
    EXPECT_NEAR(p[0].x - D::CARD_WIDTH / 2 - D::CARD_PADDING_WIDTH, -W / 200, 1e-4);
    EXPECT_NEAR(p[6].x + D::CARD_WIDTH / 2 + D::CARD_PADDING_WIDTH, W / 200, 1e-4);
    for (int j = 0; j < 4; ++j) EXPECT_FLOAT_EQ(p[7 + j].x, p[j].x);
    EXPECT_FLOAT_EQ(p[7].y, H / 200 - D::CARD_HEIGHT);
    EXPECT_FLOAT_EQ(p[0].y, H / 200 - 2.2f * D::CARD_HEIGHT);
    EXPECT_FLOAT_EQ(board().PositionOrigin.x, p[6].x);
    EXPECT_FLOAT_EQ(board().PositionDraw.x, p[5].x);
    EXPECT_FLOAT_EQ(engine::Camera::main()->orthographicSize, H / 200);
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutTest, testing::Values(ScreenCase{1080, 1920}, ScreenCase{540, 960}));

}  // namespace
}  // namespace solitaire_tests
