// Reveal, auto-finish and win; draws, the turnover and undo of every record kind; hints and the
// lose test.
#include <gtest/gtest.h>

#include "tests/solitaire/solitaire_fixture.h"

namespace solitaire_tests {
namespace {

using namespace solitaire;
using D = SoliteGameData;

// Builds a board from card names. Lists 0 to 6 are the columns and 7 to 10 the foundations, each
// written from the bottom card up. The down array tells how many cards at the bottom of each
// column lie face down, none if left out.
BoardArt Art(std::initializer_list<std::pair<int, std::vector<std::string>>> lists,
             std::array<int, 7> down = {}) {
    BoardArt a;
    for (const auto& [list, names] : lists) a.lists[list] = Cards(names);
    a.down = down;
    return a;
}

class RevealTest : public SolitaireTest {};

TEST_F(RevealTest, TheUncoveredCardTurnsUpWhateverEmptyColumnsComeFirst) {
    // Column 1 is empty; column 2's last face-up card leaves; column 3 still hides a card.
    Resume(Art({{0, {"4H"}}, {2, {"5D", "3S"}}, {3, {"9C", "10H"}}}, {0, 0, 1, 1, 0, 0, 0}));
    // 3S goes onto the red 4H and uncovers 5D. The empty column 1 stands before column 2, so a
    // search for the card to turn must pass over it and not stop there.
    TapCard(C("3S"), 0.5);
    EXPECT_EQ(board().Collums[0], Cards({"4H", "3S"}));
    EXPECT_EQ(board().CardFlip[2], 0);
    EXPECT_TRUE(card(C("5D")).isFlip());
    EXPECT_TRUE(card(C("5D")).interactable());
    // 9C is still hidden in column 3, so the game cannot be finished automatically yet.
    EXPECT_FALSE(play().AutoWinPopUp->activeSelf());
    ASSERT_EQ(board().m_Undo.size(), 1u);
    // The record remembers that the move turned a card up, which lets undo turn it down again.
    EXPECT_TRUE(board().m_Undo[0].IsFlip);
}

TEST_F(RevealTest, TheLastHiddenCardOffersTheAutoFinishOnceAndItWins) {
    Resume(Art({{0, {"4H"}}, {1, {"5D", "3S"}}, {4, {"KC"}}}, {0, 1, 0, 0, 0, 0, 0}));
    ShowPlay();
    // The clock is started by hand so that the check below can see the offer stop it.
    play().StartTimeCount();
    TapCard(C("3S"), 0.5);
    EXPECT_TRUE(card(C("5D")).isFlip());
    EXPECT_TRUE(play().AutoWinPopUp->activeSelf());
    EXPECT_FALSE(play().clockRunning());
    // Another move reveals nothing: no second offer.
    play().HideAutoPopUp();
    // Closing the offer does not lose it: the undo button takes it over and shows this by its
    // text.
    EXPECT_EQ(play().UndoText->text, "Auto");
    TapCard(C("KC"), 0.5);
    EXPECT_FALSE(play().AutoWinPopUp->activeSelf());
    // The undo button now runs the auto-finish: every card flies home and the win shows.
    play().Undo();
    Seconds(2.5);
    EXPECT_EQ(board().CardsOnFoundations(), 52);
    for (int f = 7; f < 11; ++f) {
        ASSERT_EQ(board().Collums[f].size(), 13u);
        // Any suit may sit on any foundation, so each pile is compared with its own first card and
        // not with a fixed suit.
        for (int v : board().Collums[f]) EXPECT_EQ(Suit(v), Suit(board().Collums[f][0]));
    }
    EXPECT_TRUE(play().popupController->visible());
}

TEST_F(RevealTest, TheFiftySecondCardOnTheFoundationsShowsTheWin) {
    BoardArt a;
    a.lists[7] = SuitUpTo('S', "K");
    a.lists[8] = SuitUpTo('C', "K");
    a.lists[9] = SuitUpTo('H', "K");
    // Three full suits and twelve diamonds make 51 cards, so the king tapped below is the last
    // one.
    a.lists[10] = SuitUpTo('D', "Q");
    a.lists[0] = Cards({"KD"});
    Resume(a);
    ShowPlay();
    TapCard(C("KD"), 0.5);
    EXPECT_EQ(board().CardsOnFoundations(), 52);
    EXPECT_TRUE(play().popupController->visible());
    // After the win neither the cards nor the stock may take input, or the finished board could
    // still be changed.
    EXPECT_FALSE(card(C("KD")).interactable());
    EXPECT_FALSE(stock().drawEnabled());
    EXPECT_GE(CountPlays("Win"), 1);
}

class StockTest : public SolitaireTest {
  protected:
    // Resumes a board with a given stock and waste. The last card of each list is its top one.
    // Game mode 1 draws one card and 0 draws three, and it is stored before the resume so that the
    // resumed game uses it.
    void ResumeWithStock(int gameMode, std::vector<int> stockCards, std::vector<int> waste = {}) {
        engine::Prefs::SetInt(SoluteSceneManager::GAME_MODE, gameMode);
        BoardArt a = Art({{0, {"KS"}}, {1, {"KH"}}});
        a.stock = std::move(stockCards);
        a.waste = std::move(waste);
        a.filler = 2;
        a.lists[2] = Cards({"2C"});
        Resume(a);
    }
};

TEST_F(StockTest, DrawOneTakesTheTopCardFaceUpAndCountsAMove) {
    ResumeWithStock(1, Cards({"3H", "4H", "5H"}));
    TapStock();
    EXPECT_EQ(stock().ListCardDrawed, Cards({"5H"}));
    EXPECT_EQ(stock().ListCardResult, Cards({"3H", "4H"}));
    EXPECT_TRUE(card(C("5H")).isFlip());
    EXPECT_EQ(play().MoveCount(), 1);
    ASSERT_EQ(board().m_Undo.size(), 1u);
    // A single draw is recorded as kind 2, a draw of three as kind 4 and a turnover as kind 100.
    EXPECT_EQ(board().m_Undo[0], SoluteUndo(2, 11, 11, C("5H"), false));
    // Only the top waste card takes input.
    TapStock();
    EXPECT_TRUE(card(C("4H")).interactable());
    EXPECT_FALSE(card(C("5H")).interactable());
}

TEST_F(StockTest, DrawThreeTakesThreeThenOneAtATimeWithTwoLeft) {
    ResumeWithStock(0, Cards({"3H", "4H", "5H", "6H", "7H"}));
    TapStock();
    EXPECT_EQ(stock().ListCardDrawed, Cards({"7H", "6H", "5H"}));
    EXPECT_EQ(board().m_Undo.back(), SoluteUndo(4, 11, 11, Cards({"7H", "6H", "5H"}), false));
    // Only 3H and 4H are left, fewer than three, so this tap takes 4H alone. Each tap counts one
    // move whatever the number of cards.
    TapStock();
    EXPECT_EQ(stock().ListCardDrawed.back(), C("4H"));
    EXPECT_EQ(stock().ListCardResult, Cards({"3H"}));
    EXPECT_EQ(play().MoveCount(), 2);
}

TEST_F(StockTest, TheTurnoverKeepsTheStockOrderAndIsNoMove) {
    const std::vector<int> order = Cards({"3H", "4H", "5H", "6H"});
    ResumeWithStock(1, order);
    for (int i = 0; i < 4; ++i) TapStock();
    EXPECT_TRUE(stock().ListCardResult.empty());
    TapStock();
    // Drawing put the cards on the waste as 6H, 5H, 4H, 3H. The turnover reverses them, so the
    // next pass gives the same cards in the same order.
    EXPECT_EQ(stock().ListCardResult, order);
    EXPECT_TRUE(stock().ListCardDrawed.empty());
    // Five taps were made, but only the four draws count.
    EXPECT_EQ(play().MoveCount(), 4);
    EXPECT_EQ(board().m_Undo.back(), SoluteUndo(100, 11, 11, 100, false));
    for (int v : order) EXPECT_FALSE(card(v).isFlip());
    // An empty stock and an empty waste: only a turnover record.
    BoardArt empty = Art({{0, {"KS"}}});
    empty.filler = 0;
    empty.lists[0] = Cards({"KS"});
    // Leaving for another scene first makes the second resume start from a newly loaded table.
    engine::SceneManager::LoadScene("MainMenu");
    Frames(1);
    Resume(empty);
    TapStock();
    EXPECT_EQ(board().m_Undo.size(), 1u);
    EXPECT_EQ(board().m_Undo[0].Index, 100);
    EXPECT_TRUE(stock().ListCardResult.empty());
    EXPECT_EQ(play().MoveCount(), 0);
}

class UndoTest : public StockTest {};

TEST_F(UndoTest, EveryRecordKindIsTakenBack) {
    // A move that turns up a card, a move that empties a column, an Ace up, a draw, the waste
    // card onto the foundation.
    engine::Prefs::SetInt(SoluteSceneManager::GAME_MODE, 1);
    BoardArt a = Art({{0, {"8H"}}, {1, {"10D", "9S"}}, {3, {"AD"}}, {4, {"10H"}}}, {0, 1, 0, 0, 0, 0, 0});
    a.stock = Cards({"2D"});
    a.filler = 2;
    a.lists[2] = Cards({"QC"});
    Resume(a);
    // This is a copy, so the moves below do not change it.
    const auto boardBefore = board().Collums;
    // 9S can go only to 10H, as the other red ten lies under it. 8H then follows onto 9S and
    // leaves column 0 empty.
    TapCard(C("9S"), 0.5);
    EXPECT_TRUE(card(C("10D")).isFlip());
    TapCard(C("8H"), 0.5);
    TapCard(C("AD"), 0.5);
    TapStock();
    TapCard(C("2D"), 0.5);
    ASSERT_EQ(board().Collums[7], Cards({"AD", "2D"}));
    ASSERT_EQ(board().Collums[4], Cards({"10H", "9S", "8H"}));
    const int movesBefore = play().MoveCount();
    // The number is taken before the loop, because every undo shortens the list.
    const size_t records = board().m_Undo.size();
    for (size_t i = 0; i < records; ++i) {
        play().Undo();
        // An undo is ignored while cards fly, so each one gets time to land before the next.
        Seconds(0.5);
    }
    // Taking a move back counts as a move itself, so the counter goes up by one for each record
    // and never down.
    EXPECT_EQ(play().MoveCount(), movesBefore + static_cast<int>(records));
    EXPECT_EQ(board().Collums, boardBefore);
    EXPECT_EQ(stock().ListCardResult, Cards({"2D"}));
    EXPECT_TRUE(stock().ListCardDrawed.empty());
    EXPECT_FALSE(card(C("2D")).isFlip());
    EXPECT_EQ(card(C("8H")).Collum(), 0);
    // The card the first move turned up lies face down again under its count.
    EXPECT_EQ(board().CardFlip[1], 1);
    EXPECT_FALSE(card(C("10D")).isFlip());
    // An empty stack does nothing and counts nothing.
    play().Undo();
    EXPECT_EQ(play().MoveCount(), movesBefore + static_cast<int>(records));
}

TEST_F(UndoTest, UndoAndHintWaitWhileAMovesCardsFly) {
    Resume(Art({{0, {"8H"}}, {1, {"9S"}}}));
    // The press and release are sent without the wait that TapCard adds, so the calls below arrive
    // while 8H is still in the air.
    card(C("8H")).OnPointerDownCollider();
    card(C("8H")).OnPointerUpCollider();
    play().Undo();
    play().Hint();
    Seconds(0.3);
    // The move landed whole: its record is there to undo, and the board takes input again.
    ASSERT_EQ(board().m_Undo.size(), 1u);
    EXPECT_EQ(card(C("8H")).Collum(), 1);
    EXPECT_TRUE(card(C("8H")).interactable());
    EXPECT_TRUE(play().m_Hint->interactable());
    play().Undo();
    Seconds(0.3);
    EXPECT_EQ(card(C("8H")).Collum(), 0);
}

TEST_F(UndoTest, AMovePendingWhenTheSceneWasLeftDoesNotOutliveIt) {
    Resume(Art({{0, {"8H"}}, {1, {"9S"}}}));
    card(C("8H")).OnPointerDownCollider();  // pressed, never released
    // Result is static and outlives the scene. This check proves that the press filled it, so
    // finding it empty after the reload means something.
    ASSERT_FALSE(Table::Result.empty());
    engine::SceneManager::LoadScene("OneSceneOnly");
    Frames(2);
    EXPECT_TRUE(Table::Result.empty());
}

TEST_F(UndoTest, AThreeCardDrawComesBackWholeAndDrawsTheSameThreeAgain) {
    ResumeWithStock(0, Cards({"3H", "4H", "5H", "6H", "7H"}));
    TapStock();
    // Resumed in draw one: the record still puts all three back.
    D::MODEDRAW = D::eModeDraw::OneCard;
    play().Undo();
    Seconds(0.5);
    // The cards return in reverse order of drawing, which puts 7H on top again and lets the next
    // draw repeat the first.
    EXPECT_EQ(stock().ListCardResult, Cards({"3H", "4H", "5H", "6H", "7H"}));
    EXPECT_TRUE(stock().ListCardDrawed.empty());
    for (int v : Cards({"5H", "6H", "7H"})) EXPECT_FALSE(card(v).isFlip());
    D::MODEDRAW = D::eModeDraw::ThreeCard;
    TapStock();
    EXPECT_EQ(stock().ListCardDrawed, Cards({"7H", "6H", "5H"}));
}

TEST_F(UndoTest, ATurnoverUndoneRestoresTheWasteFaceUpInOrder) {
    ResumeWithStock(1, {}, Cards({"3H", "4H", "5H"}));
    TapStock();
    // 3H lay at the bottom of the waste and was drawn first, so it is now the top of the stock.
    ASSERT_EQ(stock().ListCardResult, Cards({"5H", "4H", "3H"}));
    play().Undo();
    Seconds(0.5);
    EXPECT_EQ(stock().ListCardDrawed, Cards({"3H", "4H", "5H"}));
    EXPECT_TRUE(stock().ListCardResult.empty());
    for (int v : Cards({"3H", "4H", "5H"})) EXPECT_TRUE(card(v).isFlip());
    EXPECT_TRUE(card(C("5H")).interactable());
}

TEST_F(UndoTest, ARecordThatNoLongerMatchesTheBoardIsDroppedWithALogLine) {
    BoardArt a = Art({{0, {"KS"}}, {1, {"KH"}}});
    a.undo = {SoluteUndo(0, 2, 0, Cards({"QH"}), false)};  // QH is not on column 0
    Resume(a);
    play().Undo();
    Seconds(0.3);
    EXPECT_TRUE(log.Contains("Undo record does not match the board"));
    // The bad record is removed as well as refused, so it cannot block the records below it. The
    // board and the move count stay as they were.
    EXPECT_TRUE(board().m_Undo.empty());
    EXPECT_EQ(board().Collums[0], Cards({"KS"}));
    EXPECT_EQ(play().MoveCount(), 0);
}

class HintTest : public SolitaireTest {};

TEST_F(HintTest, UsefulMovesPlayOneAfterAnotherAndCardsComeBack) {
    // 5H on 6C would empty column 0; the Ace goes up. 7S lies on a face-up 8H: never hinted.
    Resume(Art({{0, {"5H"}},
                {1, {"6C"}},
                {2, {"AD"}},
                {3, {"9D", "8C"}},
                {4, {"10S", "9H"}},
                {5, {"8H", "7S"}},
                {6, {"8D"}}},
               {0, 0, 0, 0, 0, 0, 0}));
    ShowPlay();
    // Kept from before the hint, to show that the card comes back to its place after its flight.
    const engine::Vec3 fiveAt = card(C("5H")).transform()->position();
    play().Hint();
    ASSERT_EQ(board().m_Hint.size(), 2u);
    EXPECT_EQ(board().m_Hint[0].ListCard, Cards({"5H"}));
    EXPECT_EQ(board().m_Hint[0].ListDes, std::vector<int>({1}));
    EXPECT_EQ(board().m_Hint[1].ListCard, Cards({"AD"}));
    // An Ace fits on any empty foundation, so all four are listed as targets.
    EXPECT_EQ(board().m_Hint[1].ListDes, std::vector<int>({7, 8, 9, 10}));
    EXPECT_TRUE(card(C("5H")).hintShown());
    // The button is locked while the hints play, so a second run cannot start on cards that are
    // still moving.
    EXPECT_FALSE(play().m_Hint->interactable());
    // Each hint takes less than 0.75 seconds, so the first wait ends during the second hint and
    // the next wait ends after it.
    Seconds(0.75);
    EXPECT_TRUE(card(C("AD")).hintShown());
    EXPECT_FALSE(card(C("5H")).hintShown());
    EXPECT_NEAR(card(C("5H")).transform()->position().y, fiveAt.y, 1e-4);
    Seconds(0.75);
    EXPECT_FALSE(card(C("AD")).hintShown());
    EXPECT_TRUE(play().m_Hint->interactable());
    EXPECT_TRUE(card(C("5H")).interactable());
    EXPECT_EQ(CountPlays("Hint"), 2);
}

TEST_F(HintTest, NoUsefulMoveFramesTheStock) {
    BoardArt a = Art({{0, {"KS"}}, {5, {"8H", "7S"}}, {6, {"8D"}}});
    Resume(a);
    play().Hint();
    // 7S could go onto 8D, but that would only uncover 8H, which is already face up, so it is not
    // offered.
    EXPECT_TRUE(board().m_Hint.empty());
    EXPECT_TRUE(stock().hintShown());
    EXPECT_FALSE(play().LosePopUp->activeSelf());
    EXPECT_TRUE(play().m_Hint->interactable());
}

struct LoseCase {
    // Becomes the end of the test's name, so it must be unique and made of letters and digits
    // only.
    const char* name;
    int gameMode;
    std::vector<std::string> waste;
    bool lost;
};

class LoseTest : public SolitaireTest, public testing::WithParamInterface<LoseCase> {};

TEST_P(LoseTest, AnEmptyStockWithNoPlayableWasteCardLoses) {
    engine::Prefs::SetInt(SoluteSceneManager::GAME_MODE, GetParam().gameMode);
    // Only a black 8 can go onto 9H, and none of the diamonds in the wastes fits the open cards,
    // so 8S decides each case.
    BoardArt a = Art({{0, {"KS"}}, {1, {"9H"}}});
    a.waste = Cards(GetParam().waste);
    a.filler = 6;
    a.lists[6] = Cards({"2C"});
    Resume(a);
    play().Hint();
    EXPECT_EQ(play().LosePopUp->activeSelf(), GetParam().lost);
    if (GetParam().lost) {
        // A lost game locks the board, and its sound plays once.
        EXPECT_FALSE(card(C("KS")).interactable());
        EXPECT_EQ(CountPlays("Lose"), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Wastes, LoseTest,
    testing::Values(LoseCase{"DrawOneStuck", 1, {"4D", "5D", "6D"}, true},
                    // 8S fits on 9H at any waste position in draw one.
                    LoseCase{"DrawOneDeepCardPlays", 1, {"8S", "5D", "6D"}, false},
                    // Draw three tries positions 2, 5, ...: 8S at position 0 of three is not reached.
                    LoseCase{"DrawThreeUnreachedCard", 0, {"8S", "5D", "6D"}, true},
                    LoseCase{"DrawThreeThirdCardPlays", 0, {"5D", "6D", "8S"}, false},
                    // Four cards (not a multiple of 3): the last two are tried too.
                    LoseCase{"DrawThreeLastTwoTried", 0, {"5D", "6D", "4D", "8S"}, false}),
    [](const testing::TestParamInfo<LoseCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace solitaire_tests
