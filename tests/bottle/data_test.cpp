// The saved record: the first start, the checks of the skin states, outside input, the gem rules
// and the stored text.
#include <gtest/gtest.h>

#include "bottle/data/game_data.h"
#include "engine/core/json.h"
#include "tests/support/engine_fixture.h"

namespace bottle_tests {
namespace {

using Bootle::EBottleType;
using Bootle::GameData;

// Drops the GameData singleton around the tests, so an instance is built from the Prefs text of
// the running test and not from what an earlier one left in memory.
class RecordTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameData::ForgetInstance();
    }
    void TearDown() override {
        // Dropped before the base fixture is taken down, in the reverse order of SetUp.
        GameData::ForgetInstance();
        EngineTest::TearDown();
    }
    // Writes the text under kKey, then forgets the instance, so that Instance() has to load that
    // text. A reference from an earlier call belongs to a forgotten instance and must not be used
    // after the next one.
    static GameData& Stored(const std::string& text) {
        engine::Prefs::SetString(GameData::kKey, text);
        GameData::ForgetInstance();
        return GameData::Instance();
    }
    // Reads the stored text, not the live object, so a field that was changed but not saved does
    // not show here. The check is an EXPECT because gtest's ASSERT macros need a function that
    // returns void.
    static engine::Json StoredJson() {
        engine::Json j;
        EXPECT_TRUE(engine::Json::Parse(engine::Prefs::GetString(GameData::kKey), j));
        return j;
    }
};

// The clock is set before the first Instance() call because building the default record stamps and
// stores it. The offset of 60 minutes becomes the "+01:00" at the end of the stored time.
TEST_F(RecordTest, AFirstStartStoresTheDefaultsCompactInOrder) {
    engine::Clock::SetUtcOffsetMinutes(60);
    engine::Clock::SetNow(engine::DateTime::FromDate(2026, 12, 26, 10, 53, 45));
    GameData& d = GameData::Instance();
    EXPECT_EQ(d.Gems, 0);
    EXPECT_TRUE(d.SoundIsOn());
    ASSERT_EQ(d.bottlesStates.size(), 27u);
    const std::string text = engine::Prefs::GetString(GameData::kKey);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    const engine::Json j = StoredJson();
    std::vector<std::string> keys;
    // The expected list is not alphabetical, so the comparison holds only while engine::Json
    // iterates over the members in their stored order.
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"Gems", "CurrentLevel", "GamesPlayed", "LastDailyActivity",
                                              "isDailyUpdateNeeded", "OfflineLevel", "LastMaxReward",
                                              "ConsentDialogShown", "AnalyticsConsent", "AdvertisingConsent",
                                              "TestGroup", "vibroIsOn", "bottlesStates", "SoundIsOn",
                                              "CurrentBottle"}));
    EXPECT_EQ(j["LastDailyActivity"].get<std::string>(), "2026-12-26T10:53:45.0000000+01:00");
    EXPECT_EQ(j["CurrentBottle"].get<int>(), 0);
    EXPECT_TRUE(j["vibroIsOn"].get<bool>());
    // Each bool adds 0 or 1. A sum of 1 together with the check of BottleDefault below shows that
    // the default skin is the one that starts unlocked.
    int unlocked = 0;
    for (size_t i = 0; i < j["bottlesStates"].size(); ++i)
        unlocked += j["bottlesStates"].at(i)["isUnlocked"].get<bool>();
    EXPECT_EQ(unlocked, 1);
    EXPECT_TRUE(GameData::Instance().IsBottleUnlocked(EBottleType::BottleDefault));
    // The last of the 27 states, at index 26, is Bottle23, so the number in a skin's name is not
    // its index in the list.
    EXPECT_EQ(d.bottlesStates.back().bottleType, EBottleType::Bottle23);
}

// The first record has no bottlesStates member and gets the full list. The second holds types 0 to
// 19, so the load has to add the other seven, and it adds them locked: Bottle19 stays unlocked
// while Bottle23 is not.
TEST_F(RecordTest, TheSkinStatesAreBuiltOrCompletedLocked) {
    EXPECT_EQ(Stored(R"({"Gems": 5})").bottlesStates.size(), 27u);
    std::string twenty = R"({"bottlesStates": [)";
    for (int t = 0; t < 20; ++t)
        twenty +=
            std::string(t ? "," : "") + R"({"bottleType": )" + std::to_string(t) + R"(, "isUnlocked": true})";
    twenty += "]}";
    GameData& d = Stored(twenty);
    ASSERT_EQ(d.bottlesStates.size(), 27u);
    EXPECT_TRUE(d.IsBottleUnlocked(EBottleType::Bottle19));
    EXPECT_FALSE(d.IsBottleUnlocked(EBottleType::Bottle23));
    // A round trip keeps what it read.
    d.Gems = 42;
    d.Save();
    // Copied by value after Save() and before ForgetInstance(), since d must not be read once its
    // instance is forgotten. The equality below also shows that the stored time text loses no
    // precision.
    const engine::DateTime stamp = d.LastDailyActivity;
    GameData::ForgetInstance();
    EXPECT_EQ(GameData::Instance().Gems, 42);
    EXPECT_EQ(GameData::Instance().LastDailyActivity, stamp);
}

// One stored text and the record expected after loading it. The values from gems to states are
// compared in every row, so a row also shows that the members it does not spoil keep their value
// or default.
struct BadCase {
    const char* name;
    const char* text;
    int gems, level;
    bool sound;
    EBottleType bottle;
    size_t states;
    const char* logged;  // empty: nothing
};

// RecordTest already derives from ::testing::Test, so the parameter comes through
// WithParamInterface. TestWithParam would bring in a second Test base.
class BadRecords : public RecordTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadRecords, AreMendedMemberByMember) {
    const BadCase c = GetParam();
    GameData& d = Stored(c.text);
    EXPECT_EQ(d.Gems, c.gems) << c.name;
    EXPECT_EQ(d.CurrentLevel, c.level) << c.name;
    EXPECT_EQ(d.SoundIsOn(), c.sound) << c.name;
    EXPECT_EQ(d.CurrentBottle(), c.bottle) << c.name;
    EXPECT_EQ(d.bottlesStates.size(), c.states) << c.name;
    if (*c.logged) {
        // The count must be exactly 1. The last row holds two unknown types, 40 and 41, and still
        // expects a single message for the whole record.
        EXPECT_EQ(log.Count(c.logged), 1) << c.name;
    }
}

// A bad member falls back alone: in "wrong types" the text in Gems gives 0 and the number in
// SoundIsOn gives true, but CurrentLevel keeps its 3. A stored null counts as a record with
// nothing in it, while an array is reported as unreadable. In the last row one usable state
// remains, and the list is still completed to 27.
INSTANTIATE_TEST_SUITE_P(
    Input, BadRecords,
    ::testing::Values(
        BadCase{"unreadable", "{not json", 0, 0, true, EBottleType::BottleDefault, 27,
                "Saved bottle record is unreadable"},
        BadCase{"null", "null", 0, 0, true, EBottleType::BottleDefault, 27, ""},
        BadCase{"not an object", "[1, 2]", 0, 0, true, EBottleType::BottleDefault, 27,
                "Saved bottle record is unreadable"},
        BadCase{"wrong types", R"({"Gems": "many", "CurrentLevel": 3, "SoundIsOn": 0})", 0, 3, true,
                EBottleType::BottleDefault, 27, "Saved bottle record: Gems is not an integer"},
        BadCase{"negative", R"({"Gems": -5, "CurrentLevel": -2})", 0, 0, true, EBottleType::BottleDefault, 27,
                "Saved bottle record: Gems is negative"},
        BadCase{"unknown skin", R"({"CurrentBottle": 99, "Gems": 7})", 7, 0, true, EBottleType::BottleDefault,
                27, "Saved bottle record: CurrentBottle is not a known value"},
        BadCase{
            "unknown and duplicate states",
            R"({"bottlesStates": [{"bottleType": 1, "isUnlocked": true}, {"bottleType": 1, "isUnlocked": false},
                    {"bottleType": 40}, {"bottleType": 41}, "x"]})",
            0, 0, true, EBottleType::BottleDefault, 27,
            "Saved bottle record: bottlesStates holds a state of an unknown type"}));

// Type 1 comes first unlocked and then without a flag, and the first entry wins. The test itself
// calls no Save() after loading the broken text, so the readable record found in Prefs was written
// by the load.
TEST_F(RecordTest, ADuplicateStateKeepsTheFirstAndAnUnreadableTextIsReplacedAtOnce) {
    GameData& d = Stored(R"({"bottlesStates": [{"bottleType": 1, "isUnlocked": true}, {"bottleType": 1}]})");
    EXPECT_TRUE(d.IsBottleUnlocked(EBottleType::Bottle1));
    EXPECT_EQ(log.Count("Saved bottle record: bottlesStates holds a type twice"), 1);
    Stored("{broken");
    EXPECT_EQ(StoredJson()["Gems"].get<int>(), 0);  // saved at once, readable again
}

TEST_F(RecordTest, GemsAreAddedOnlyWhenPositiveAndDeductedOnlyWhenThereAreEnough) {
    GameData& d = GameData::Instance();
    std::vector<std::string> events;
    d.OnAddGems.Add([&](int n) { events.push_back("add " + std::to_string(n)); });
    d.OnDeductGems.Add([&](int n) { events.push_back("deduct " + std::to_string(n)); });
    d.OnChangeGems.Add([&](int n) { events.push_back("now " + std::to_string(n)); });
    // Must follow Instance(), because a first start stores the defaults. With the key gone, its
    // absence after the two refused calls proves that they saved nothing.
    engine::Prefs::DeleteKey(GameData::kKey);
    d.AddGems(0);
    d.AddGems(-3);
    EXPECT_FALSE(engine::Prefs::HasKey(GameData::kKey));  // nothing saved
    d.AddGems(30);
    EXPECT_FALSE(d.DeductGems(31));
    EXPECT_TRUE(d.DeductGems(30));
    // The amount is announced first and the new balance after it. Adding 0 or -3 and the refused
    // deduction of 31 from 30 leave no event, while deducting exactly the whole balance is
    // allowed.
    EXPECT_EQ(events, (std::vector<std::string>{"add 30", "now 30", "deduct 30", "now 0"}));
    EXPECT_EQ(StoredJson()["Gems"].get<int>(), 0);
}

TEST_F(RecordTest, SkinStatesAreMadeOnDemandAndCountTheirAdTaps) {
    GameData& d = GameData::Instance();
    // Emptied to reach the paths for a missing state. The first count then gives 0, and once
    // SetIsUnlockedBottle has made the state for Bottle2 the next count gives 1. For BottleDefault
    // the state is made unlocked even though false was passed.
    d.bottlesStates.clear();
    EXPECT_EQ(d.IncreaseShowedAdsBottle(EBottleType::Bottle2), 0);
    d.SetIsUnlockedBottle(EBottleType::BottleDefault, false);
    EXPECT_TRUE(d.IsBottleUnlocked(EBottleType::BottleDefault));  // made unlocked
    d.SetIsUnlockedBottle(EBottleType::Bottle2, false);
    EXPECT_EQ(d.IncreaseShowedAdsBottle(EBottleType::Bottle2), 1);
    d.AllUnlockedBottle(true);
    EXPECT_TRUE(d.IsBottleUnlocked(EBottleType::Bottle2));
}

}  // namespace
}  // namespace bottle_tests
