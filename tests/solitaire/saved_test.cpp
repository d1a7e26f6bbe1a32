// The stored deal: a game saved and resumed is the same game; a deal that is not whole is
// refused before anything is dealt from it. The map, the best times and the first-start keys.
#include <gtest/gtest.h>

#include "engine/core/text.h"
#include "tests/solitaire/solitaire_fixture.h"

namespace solitaire_tests {
namespace {

using namespace solitaire;
using M = SoluteSceneManager;

class SavedGameTest : public SolitaireTest {
  protected:
    // A dealt game with a few moves, draws and a turnover behind it.
    void PlayAFewMoves() {
        LoadScene();
        play().NewGame();
        Seconds(3);
        ShowPlay();
        // Thirty taps are more than the 24 cards of a fresh stock, so with one card per draw the
        // stock is used up on the way.
        for (int i = 0; i < 30; ++i) {
            TapStock(0.45);
            // A negative value means that no drawn card lies open; it must not reach card(), which
            // uses it as an index.
            if (int top = stock().GetLastCardDrawed(); top >= 0) TapCard(top, 0.3);
            // The emptiness test comes first because back() on an empty column is undefined, and
            // an earlier tap in this loop may have emptied one.
            for (int c = 0; c < 7; ++c)
                if (!board().Collums[c].empty()) TapCard(board().Collums[c].back(), 0.3);
        }
    }
};

TEST_F(SavedGameTest, AGameSavedMidwayResumesWithTheSameBoardCountsUndoClockAndMoves) {
    PlayAFewMoves();
    // Without some records the undo comparison below would prove little.
    ASSERT_GT(board().m_Undo.size(), 3u);
    // The clock ticks between saves; the app saves again when it goes to the background.
    play().StopTimeCount();
    table().SaveGame();
    const std::string saved = engine::Prefs::GetString(M::DATA_GAME);
    // The stored text must equal one built from the live table now, which holds only while nothing
    // changes between the two calls.
    ASSERT_EQ(saved, table().BuildDealString());
    // These are copies, not references: loading the scene again replaces the board and stock they
    // are compared with.
    const auto lists = board().Collums;
    const auto flips = board().CardFlip;
    const auto undo = board().m_Undo;
    const auto stockCards = stock().ListCardResult;
    const auto waste = stock().ListCardDrawed;
    const int time = play().Time(), moves = play().MoveCount();
    // A clock still at 0 would match a resumed game that had lost its time.
    ASSERT_GT(time, 0);

    engine::SceneManager::LoadScene("OneSceneOnly");
    Frames(2);
    EXPECT_EQ(board().Collums, lists);
    EXPECT_EQ(board().CardFlip, flips);
    EXPECT_EQ(board().m_Undo, undo);
    EXPECT_EQ(stock().ListCardResult, stockCards);
    EXPECT_EQ(stock().ListCardDrawed, waste);
    EXPECT_EQ(play().Time(), time);
    EXPECT_EQ(play().MoveCount(), moves);
    EXPECT_EQ(manager().m_GameMode, M::GameMode::Classis);
    // Seven columns and four foundations. Each card's own list and index must agree with the
    // board, or later taps would act on the wrong place.
    for (int c = 0; c < 11; ++c)
        for (size_t k = 0; k < lists[c].size(); ++k) {
            EXPECT_EQ(card(lists[c][k]).Collum(), c);
            EXPECT_EQ(card(lists[c][k]).Index(), static_cast<int>(k));
        }
    // The clock waits for the next first touch; the same undo sequence is there to take.
    EXPECT_FALSE(play().clockRunning());
    Seconds(1.1);
    ShowPlay();
    // The bound comes from the saved copy, since the live list shrinks with each undo. The wait
    // gives each card's flight time to end before the next step.
    for (size_t i = 0; i < undo.size(); ++i) {
        play().Undo();
        Seconds(0.4);
    }
    EXPECT_TRUE(board().m_Undo.empty());
    EXPECT_FALSE(log.Contains("Undo record does not match"));
    // With everything undone the table is back at the deal: 1 + 2 + ... + 7 = 28 cards in the
    // columns and 52 - 28 = 24 in the stock.
    int onBoard = 0;
    for (int c = 0; c < 7; ++c) onBoard += static_cast<int>(board().Collums[c].size());
    EXPECT_EQ(onBoard, 28);
    EXPECT_EQ(stock().ListCardResult.size(), 24u);
}

TEST_F(SavedGameTest, ADealSavedRightAfterTheDealHasNoUndoRecords) {
    LoadScene();
    play().NewGame();
    Seconds(3);
    // The deal is nine fields joined by '*'. Those checked here are 0 the level (-1 outside the
    // map), 3 the undo records, 4 the face-down counts, 7 the stock and 8 the waste.
    const auto fields = engine::text::Split(engine::Prefs::GetString(M::DATA_GAME), '*');
    ASSERT_EQ(fields.size(), 9u);
    EXPECT_EQ(fields[0], "-1");
    EXPECT_EQ(fields[3], "");
    // Column c is dealt c + 1 cards with only the last face up, so c of them are face down.
    EXPECT_EQ(fields[4], "0_1_2_3_4_5_6");
    EXPECT_EQ(engine::text::Split(fields[7], '_').size(), 24u);
    EXPECT_EQ(fields[8], "");
    engine::SceneManager::LoadScene("OneSceneOnly");
    Frames(2);
    EXPECT_TRUE(board().m_Undo.empty());
    EXPECT_EQ(stock().ListCardResult.size(), 24u);
}

struct TamperCase {
    const char* name;
    // Receives the fields of a valid deal and returns the whole text, so a case can also change
    // the number of fields.
    std::function<std::string(std::vector<std::string>&)> tamper;
};

std::string Rejoin(const std::vector<std::string>& f) {
    return engine::text::Join("*", f);
}

class TamperedDealTest : public SolitaireTest, public testing::WithParamInterface<TamperCase> {};

TEST_P(TamperedDealTest, IsRefusedWholeAndLeavesNoGameToResume) {
    // The starting deal is valid: KS alone in column 0, QH on a face-down 3D in column 1, 5C on
    // the waste with the record of its draw, and the rest in the stock. Each case then spoils one
    // thing in it.
    BoardArt a;
    a.lists[0] = Cards({"KS"});
    a.lists[1] = Cards({"3D", "QH"});
    a.down = {0, 1, 0, 0, 0, 0, 0};
    a.waste = Cards({"5C"});
    a.undo = {SoluteUndo(0, 11, 11, C("5C"), false)};
    auto fields = engine::text::Split(a.Text(), '*');
    const std::string text = GetParam().tamper(fields);
    engine::Prefs::SetString(M::DATA_GAME, text);
    // The map, a best time and the card back are seeded so that the checks below can show that
    // refusing the deal leaves them alone.
    engine::Prefs::SetString(M::USER_DATA, "*+1-3-6000+1-0-0");
    engine::Prefs::SetInt(std::string(M::TOP_SCORE) + "1", 90);
    engine::Prefs::SetInt(M::CARD_BACK, 2);
    LoadScene();
    EXPECT_EQ(log.Count("The stored deal cannot be resumed"), 1) << text;
    // The default "x" tells a key that holds an empty string from a key that is gone; the refusal
    // must leave the first.
    EXPECT_EQ(engine::Prefs::GetString(M::DATA_GAME, "x"), "");
    EXPECT_EQ(manager().m_GameMode, M::GameMode::None);
    EXPECT_EQ(engine::Prefs::GetString(M::USER_DATA), "*+1-3-6000+1-0-0");
    EXPECT_EQ(engine::Prefs::GetInt(std::string(M::TOP_SCORE) + "1"), 90);
    EXPECT_EQ(engine::Prefs::GetInt(M::CARD_BACK), 2);
    // The table holds its own fresh deal, each card once.
    std::vector<int> seen;
    // Foundations and waste are not collected, so reaching 52 cards also shows that nothing was
    // left there from the refused deal.
    for (int c = 0; c < 7; ++c) seen.insert(seen.end(), board().Collums[c].begin(), board().Collums[c].end());
    seen.insert(seen.end(), stock().ListCardResult.begin(), stock().ListCardResult.end());
    std::sort(seen.begin(), seen.end());
    ASSERT_EQ(seen.size(), 52u);
    // After sorting, value v at position v for all 52 rules out both twins and gaps.
    for (int v = 0; v < 52; ++v) EXPECT_EQ(seen[v], v);
}

INSTANTIATE_TEST_SUITE_P(
    Deals, TamperedDealTest,
    testing::Values(
        TamperCase{"EightFields",
                   [](auto& f) {
                       f.pop_back();
                       return Rejoin(f);
                   }},
        TamperCase{"TenFields",
                   [](auto& f) {
                       f.push_back("");
                       return Rejoin(f);
                   }},
        TamperCase{"NotANumber",
                   [](auto& f) {
                       // The text begins with a valid number, so a parser that stops at the first
                       // bad character would accept it as 12.
                       f[5] = "12s";
                       return Rejoin(f);
                   }},
        TamperCase{"ANegativeCount",
                   [](auto& f) {
                       // Column 1 gets the negative count; the other counts are valid for this
                       // deal.
                       f[4] = "0_-1_0_0_0_0_0";
                       return Rejoin(f);
                   }},
        TamperCase{"ALevelPastTheMaps",
                   [](auto& f) {
                       // Five maps of ten levels give levels 0 to 49, so 50 is the first one past
                       // the end.
                       f[0] = "50";
                       return Rejoin(f);
                   }},
        TamperCase{"ADeckWithATwin",
                   [](auto& f) {
                       // Only the first card record, up to the first '-', is replaced. Deal()
                       // writes each value from 0 to 51 once, so a record with value 1 in place of
                       // 0 puts card 1 in the deck twice.
                       f[1].replace(0, f[1].find('-'), "1_0_1");
                       return Rejoin(f);
                   }},
        TamperCase{"AFlagOfTwo",
                   [](auto& f) {
                       // The value 0 stays right here; only the middle number leaves the range of
                       // a flag.
                       f[1].replace(0, f[1].find('-'), "0_2_1");
                       return Rejoin(f);
                   }},
        TamperCase{"ACardTwiceOnTheTable",
                   [](auto& f) {
                       // The waste goes from "17" to "17_48": KS now lies both there and in column
                       // 0.
                       f[8] = f[8] + "_" + std::to_string(C("KS"));
                       return Rejoin(f);
                   }},
        TamperCase{"ACardMissing",
                   [](auto& f) {
                       // 5C was the only waste card, so it now lies nowhere and the table holds 51
                       // cards.
                       f[8] = "";
                       return Rejoin(f);
                   }},
        TamperCase{"ACardPast51",
                   [](auto& f) {
                       // Valid cards are 0 to 51, which makes 52 the nearest value out of range.
                       f[8] = "52";
                       return Rejoin(f);
                   }},
        TamperCase{"TenLists",
                   [](auto& f) {
                       // Cutting at the last '-' drops the eleventh list, a foundation that was
                       // empty; no card is lost, so the number of lists alone must give it away.
                       f[2] = f[2].substr(0, f[2].rfind('-'));
                       return Rejoin(f);
                   }},
        TamperCase{"ACountPastItsColumn",
                   [](auto& f) {
                       // Column 1 holds two cards, so three of them cannot be face down.
                       f[4] = "0_3_0_0_0_0_0";
                       return Rejoin(f);
                   }},
        TamperCase{"ATopCardFaceDown",
                   [](auto& f) {
                       // Column 0 holds the single card KS; a count of 1 would turn down its top
                       // card. The 1 for column 1 is the valid value.
                       f[4] = "1_1_0_0_0_0_0";
                       return Rejoin(f);
                   }},
        TamperCase{"AnUndoOfNoKind",
                   [](auto& f) {
                       // Lists are numbered 0 to 10 and a draw uses 11 on both sides, so a move
                       // from 13 to 11 matches no kind of move. The card, 4, is in range.
                       f[3] = R"({"Index":0,"Collum":13,"CollumDes":11,"ListCard":[4],"IsFlip":false})";
                       return Rejoin(f);
                   }},
        TamperCase{"AnUndoNotJson",
                   [](auto& f) {
                       // The record breaks off after its first key, as a text cut short would.
                       f[3] = "{\"Index\":";
                       return Rejoin(f);
                   }},
        TamperCase{"AnUndoWithAnExtraKey",
                   [](auto& f) {
                       // Apart from the key X this is a well-formed draw record, so unknown keys
                       // have to be refused, not skipped.
                       f[3] = R"({"Index":0,"Collum":11,"CollumDes":11,"ListCard":[4],"IsFlip":false,"X":1})";
                       return Rejoin(f);
                   }},
        TamperCase{"AnUndoCardPast51",
                   [](auto& f) {
                       // Both columns exist; only the card, 77, is out of range.
                       f[3] = R"({"Index":0,"Collum":0,"CollumDes":1,"ListCard":[77],"IsFlip":false})";
                       return Rejoin(f);
                   }},
        TamperCase{"ADrawOfFourCards",
                   [](auto& f) {
                       // The cards are distinct and in range and 11 to 11 is a draw, so only their
                       // number is wrong.
                       f[3] = R"({"Index":0,"Collum":11,"CollumDes":11,"ListCard":[1,2,3,4],"IsFlip":false})";
                       return Rejoin(f);
                   }}),
    [](const testing::TestParamInfo<TamperCase>& i) { return std::string(i.param.name); });

class RecordsTest : public SolitaireTest {};

TEST_F(RecordsTest, AFirstStartWritesTheDefaults) {
    LoadScene();
    // The default -1 would show through if the key had not been written; a stored 0 cannot be
    // mistaken for it.
    EXPECT_EQ(engine::Prefs::GetInt(M::CARD_BACK, -1), 0);
    EXPECT_EQ(engine::Prefs::GetInt(M::CARD_FACE, -1), 0);
    EXPECT_EQ(engine::Prefs::GetInt(M::BACK_GROUND, -1), 0);
    EXPECT_EQ(engine::Prefs::GetInt(M::GAME_MODE, -1), 1);
    std::string expected;
    // Each map opens with '*' and each of its ten levels with '+'. Only the very first level
    // starts with 1, which marks it as open; the other 49 are locked.
    for (int map = 0; map < 5; ++map) {
        expected += "*";
        for (int l = 0; l < 10; ++l) expected += map == 0 && l == 0 ? "+1-0-0" : "+0-0-0";
    }
    EXPECT_EQ(engine::Prefs::GetString(M::USER_DATA), expected);
    // 10000 stands in an empty place and is slow enough for an ordinary time in seconds to push it
    // out.
    EXPECT_EQ(M::GetTopScore(), (std::array<int, 3>{10000, 10000, 10000}));
    EXPECT_TRUE(engine::Prefs::HasKey(M::DATA_GAME));
    EXPECT_EQ(engine::Prefs::GetString(M::DATA_GAME, "x"), "");
}

TEST_F(RecordsTest, BestTimesKeepTheThreeFastestInOrder) {
    LoadScene();
    for (int t : {100, 90, 95}) M::SaveTopScore(t);
    EXPECT_EQ(M::GetTopScore(), (std::array<int, 3>{90, 95, 100}));
    // A time equal to the slowest one kept leaves the list unchanged.
    M::SaveTopScore(100);
    EXPECT_EQ(M::GetTopScore(), (std::array<int, 3>{90, 95, 100}));
    // A new fastest time goes in front and the slowest, 100, drops out.
    M::SaveTopScore(20);
    EXPECT_EQ(M::GetTopScore(), (std::array<int, 3>{20, 90, 95}));
}

TEST_F(RecordsTest, AnUnreadableMapIsReplacedByANewOne) {
    // The last number of the first record is not a number, so the whole map has to be given up.
    engine::Prefs::SetString(M::USER_DATA, "*+1-0-x");
    LoadScene();
    EXPECT_TRUE(engine::Prefs::GetString(M::USER_DATA).starts_with("*+1-0-0+0-0-0"));
    EXPECT_EQ(manager().AllMapData.size(), 5u);
}

TEST_F(RecordsTest, AResultLandsInItsOwnRecordAndUnlocksTheNextAcrossAMapsEnd) {
    // A game of level 10 (the last of map 1) and one of level 14 (map 2), each resumed.
    for (auto [level, map, place] : {std::tuple{9, 1, 9}, std::tuple{13, 2, 3}}) {
        BoardArt a;
        a.lists[0] = Cards({"KS"});
        a.level = level;
        Resume(a);
        // A level of 0 or more in the stored deal resumes as a map game, which SavePoint needs in
        // order to have a record to write to.
        ASSERT_EQ(manager().m_GameMode, M::GameMode::Arcade);
        ASSERT_EQ(manager().CurrentMap, map);
        manager().CurrentMapData.Star = 2;
        manager().CurrentMapData.Score = 7500;
        manager().SavePoint();
        const MapData& stored = manager().AllMapData[map][place];
        EXPECT_EQ(stored.Star, 2);
        EXPECT_EQ(stored.Score, 7500);
        EXPECT_FALSE(stored.IsLock);
        // Place 9 is the last of its map, so the level unlocked after it is place 0 of map 2;
        // after place 3 it is simply place 4.
        const MapData& next =
            place + 1 < 10 ? manager().AllMapData[map][place + 1] : manager().AllMapData[map + 1][0];
        EXPECT_FALSE(next.IsLock) << "level " << level + 2;
        EXPECT_EQ(manager().CurrentLevel, level + 1);
        EXPECT_EQ(engine::Prefs::GetInt(M::LEVEL_MAX), level + 1);
        // Leaving the scene lets the next pass resume its own deal in a newly loaded one.
        engine::SceneManager::LoadScene("MainMenu");
        Frames(1);
    }
    // Read back from the stored string.
    engine::SceneManager::LoadScene("OneSceneOnly");
    Frames(1);
    EXPECT_EQ(manager().AllMapData[2][3].Score, 7500);
    // This level was unlocked in the first pass, so the second save must have kept it.
    EXPECT_FALSE(manager().AllMapData[2][0].IsLock);
}

struct ScoreCase {
    int seconds, stars, score;
};

class ScoreTest : public testing::TestWithParam<ScoreCase> {};

TEST_P(ScoreTest, StarsAndScoreFollowTheClock) {
    const StarScore s = ScoreOf(GetParam().seconds);
    EXPECT_EQ(s.stars, GetParam().stars);
    EXPECT_EQ(s.score, GetParam().score);
}

// The cases sit on both sides of the star limits at 120 and 180 seconds. The two-star scores fall
// by 50 a second: 9000 - 30 * 50 = 7500 at 150. The one-star scores fit 1200 minus the seconds,
// which at 1300 would be -100 and is held at 0.
INSTANTIATE_TEST_SUITE_P(Clock, ScoreTest,
                         testing::Values(ScoreCase{119, 3, 6100}, ScoreCase{120, 2, 9000},
                                         ScoreCase{150, 2, 7500}, ScoreCase{179, 2, 6050},
                                         ScoreCase{180, 1, 1020}, ScoreCase{200, 1, 1000},
                                         // Past 20 minutes the score stays at 0, storable in the map.
                                         ScoreCase{1300, 1, 0}));

}  // namespace
}  // namespace solitaire_tests
