// The move rules on literal boards: a tap sends a card to its first legal destination
// (foundations first), a drop goes where it lands when legal, anything else snaps back.
#include <gtest/gtest.h>

#include "tests/solitaire/solitaire_fixture.h"

namespace solitaire_tests {
namespace {

using namespace solitaire;

struct MoveCase {
    const char* name;
    BoardArt art;
    // Card name such as "6H"; it must lie on the board or waste of `art`, since the test taps it
    // where it is.
    std::string tapped;
    int expectedList;  // where the tapped card lies afterwards
    // Also the expected number of undo records; 0 marks a tap that must leave the board as it was.
    int expectedMoves;
};

// Lists left out stay empty. Indexes 0 to 6 are the columns and 7 to 10 the foundations; `down`
// counts the face-down cards at the bottom of each column.
BoardArt Art(std::initializer_list<std::pair<int, std::vector<std::string>>> lists,
             std::array<int, 7> down = {}) {
    BoardArt a;
    for (const auto& [list, names] : lists) a.lists[list] = Cards(names);
    a.down = down;
    return a;
}

std::vector<std::string> Pile(char suit, const std::string& top) {
    std::vector<std::string> out;
    // Card values are rank * 4 + suit, so dividing by 4 drops the suit: 5H is 18, and 18 / 4 = 4
    // picks "5".
    for (int v : SuitUpTo(suit, top)) {
        static const char* ranks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
        out.push_back(std::string(ranks[v / 4]) + suit);
    }
    return out;
}

class MoveRuleTest : public SolitaireTest, public testing::WithParamInterface<MoveCase> {};

TEST_P(MoveRuleTest, ATapTakesTheFirstLegalDestination) {
    const MoveCase& c = GetParam();
    Resume(c.art);
    const int v = C(c.tapped);
    const int wrongBefore = CountPlays("Wrong");
    TapCard(v);
    EXPECT_EQ(card(v).Collum(), c.expectedList);
    // The card's own record and the board's list are checked separately, because a move has to
    // update both.
    const auto& list = board().Collums[c.expectedList];
    EXPECT_NE(std::find(list.begin(), list.end(), v), list.end());
    EXPECT_EQ(play().MoveCount(), c.expectedMoves);
    EXPECT_EQ(board().m_Undo.size(), static_cast<size_t>(c.expectedMoves));
    // The broken run is exempt from the sound check; the other refused taps must each add a
    // wrong-move sound.
    if (c.expectedMoves == 0 && std::string(c.name) != "ABrokenRunIsNotPickedUp") {
        EXPECT_GT(CountPlays("Wrong"), wrongBefore);
    }
    // The card lies where its place says.
    EXPECT_NEAR(card(v).transform()->position().x, board().PosCollums[c.expectedList].x, 1e-4);
}

// The boards offer competing destinations. In the first, 6H could go on 7S in column 1, but list 8
// already holds hearts up to the 5, so the foundation wins. In the third, 4S lies on 5H, so the
// pair passes over the foundation ending in 4H and goes to 6C.
INSTANTIATE_TEST_SUITE_P(
    Boards, MoveRuleTest,
    testing::Values(
        MoveCase{"SixToItsFoundationBeforeAColumn", Art({{0, {"6H"}}, {1, {"7S"}}, {8, Pile('H', "5")}}),
                 "6H", 8, 1},
        MoveCase{"AceToTheLowerEmptyFoundation", Art({{0, {"AH"}}, {7, Pile('S', "2")}, {9, Pile('C', "A")}}),
                 "AH", 8, 1},
        MoveCase{"ARunNeverToAFoundation", Art({{0, {"5H", "4S"}}, {1, {"6C"}}, {7, Pile('H', "4")}}), "5H",
                 1, 1},
        MoveCase{"AKingRunToAnEmptyColumn",
                 Art({{0, {"QD", "KS", "QH"}}, {2, {"9C"}}}, {1, 0, 0, 0, 0, 0, 0}), "KS", 1, 1},
        MoveCase{"AQueenNeverToAnEmptyColumn", Art({{0, {"2D", "QH"}}}, {1, 0, 0, 0, 0, 0, 0}), "QH", 0, 0},
        MoveCase{"ABrokenRunIsNotPickedUp", Art({{0, {"9H", "8S", "8D"}}, {1, {"10C"}}}), "9H", 0, 0},
        MoveCase{"NoLegalDestinationSnapsBack", Art({{0, {"5H"}}, {1, {"9S"}}}), "5H", 0, 0},
        MoveCase{"TheWasteCardToAColumn",
                 [] {
                     // Art fills only columns, foundations and face-down counts, so the waste is
                     // set afterwards. Its last card, 7H, is the top one.
                     BoardArt a = Art({{0, {"8C"}}});
                     a.waste = Cards({"2S", "7H"});
                     return a;
                 }(),
                 "7H", 0, 1}),
    [](const testing::TestParamInfo<MoveCase>& i) { return std::string(i.param.name); });

class DropTest : public SolitaireTest {};

TEST_F(DropTest, ADropOnALegalColumnGoesThereAndAQueenOnAnEmptyColumnSnapsBack) {
    // The 2D is face down under the queen; the cards not named go to the stock, so columns 1 and 2
    // are really empty.
    BoardArt a = Art({{0, {"2D", "QH"}}, {3, {"KS"}}}, {1, 0, 0, 0, 0, 0, 0});
    Resume(a);
    const int queen = C("QH");
    const engine::Vec3 before = card(queen).transform()->position();
    // Over the empty column 1: not legal, back to its place with the wrong-move sound.
    DragCard(queen, {board().PosCollums[1].x, board().PosCollums[1].y - 0.5f, 0});
    EXPECT_EQ(card(queen).Collum(), 0);
    EXPECT_NEAR(card(queen).transform()->position().y, before.y, 1e-4);
    EXPECT_EQ(CountPlays("Wrong"), 1);
    EXPECT_TRUE(board().m_Undo.empty());
    // Over column 3's King (the second legal destination after none): there it goes.
    DragCard(queen, {board().PosCollums[3].x, board().PosCollums[3].y - 1, 0});
    EXPECT_EQ(card(queen).Collum(), 3);
    // The King keeps index 0, so the queen lands at 1.
    EXPECT_EQ(card(queen).Index(), 1);
    EXPECT_EQ(board().Collums[3], Cards({"KS", "QH"}));
}

}  // namespace
}  // namespace solitaire_tests
