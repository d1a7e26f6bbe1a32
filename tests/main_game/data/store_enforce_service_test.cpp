/*
 * Tests a service that keeps the first start time in Prefs and tells whether enough whole minutes
 * have passed since, until the shop was shown, and also the lookups of the booster configuration.
 * Creating the service already stores the start, so a test prepares the clock and Prefs before its
 * first Instance() call. Time then moves by setting the engine clock.
 */
#include "main_game/data/store_enforce_service.h"

#include "main_game/data/boosters_configuration.h"
#include "tests/main_game/lumora_fixture.h"

namespace {

using engine::Clock;
using engine::DateTime;
using engine::Prefs;
using Lumora::StoreEnforceService;

class StoreEnforceTest : public lumora_testing::LumoraTest {
  protected:
    void SetUp() override {
        LumoraTest::SetUp();
        // A service left from an earlier test would carry its state into this one.
        StoreEnforceService::instance = nullptr;
        // Local time runs two hours ahead of UTC, so that mixing up the two gives different ticks.
        Clock::SetUtcOffsetMinutes(120);
        Clock::SetNow(start);
    }
    // Thirty seconds before midnight: the 60-second case below already falls on the next date, at
    // 00:00:30.
    DateTime start = DateTime::FromDate(2026, 3, 1, 23, 59, 30);
};

TEST_F(StoreEnforceTest, FirstStartIsStoredOnceAsALocalBinaryDate) {
    auto* s = StoreEnforceService::Instance();
    std::string stored = Prefs::GetString("firstStartTime");
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(stored[0], '-');  // the local flag is the sign bit
    DateTime back;
    // Parsing turns the stored UTC ticks back into local ones, so the round trip gives the start
    // itself.
    ASSERT_TRUE(StoreEnforceService::TryParseBinaryText(stored, back));
    EXPECT_EQ(back.ticks, start.ticks);
    // The stored ticks are UTC: two hours before the local clock.
    uint64_t utc = static_cast<uint64_t>(std::stoll(stored)) & 0x3FFFFFFFFFFFFFFFull;
    // The mask keeps the low 62 bits, as the top two hold the kind of date. 23:59:30 local is
    // stored as 21:59:30.
    EXPECT_EQ(static_cast<int64_t>(utc), start.ticks - 2 * 3600 * DateTime::kTicksPerSecond);

    // A second announcement a day later must keep the old text, or the elapsed time would start
    // again from zero.
    Clock::SetNow(start + engine::TimeSpan{DateTime::kTicksPerDay});
    s->AnnounceFirstStart();
    EXPECT_EQ(Prefs::GetString("firstStartTime"), stored);
}

TEST_F(StoreEnforceTest, ConditionCountsWholeMinutesUntilTheShopWasShown) {
    auto* s = StoreEnforceService::Instance();
    // Fractions of a minute are dropped: 119 s counts as 1, short of 2. Two days are 172800 / 60 =
    // 2880 minutes, so the full span counts and not just its minutes part. At -600 s the clock is
    // before the stored start, and even a need of 0 is not met.
    struct Case {
        int64_t seconds;
        float needed;
        bool met;
    };
    for (const Case& c : {Case{0, 1, false}, Case{59, 1, false}, Case{60, 1, true}, Case{119, 2, false},
                          Case{120, 2, true}, Case{2 * 86400, 2880, true}, Case{-600, 0, false}}) {
        SCOPED_TRACE(c.seconds);
        s->elapsedTimeNeeded = c.needed;
        Clock::SetNow(start + engine::TimeSpan{c.seconds * DateTime::kTicksPerSecond});
        EXPECT_EQ(s->IsConditionMet(), c.met);
    }
    // An hour has passed and one minute is needed, so the false below can come only from the shown
    // flag.
    s->elapsedTimeNeeded = 1;
    Clock::SetNow(start + engine::TimeSpan{3600 * DateTime::kTicksPerSecond});
    s->SetStoreShown();
    EXPECT_EQ(Prefs::GetInt("isStoreShown"), 1);
    EXPECT_FALSE(s->IsConditionMet());
}

TEST_F(StoreEnforceTest, ConditionRunsOnTheEnginesPinnedClock) {
    auto* s = StoreEnforceService::Instance();
    // 59 s is still 0 whole minutes, while 59 + 1.5 = 60.5 s is 1. elapsedTimeNeeded keeps its
    // default here.
    Seconds(59);
    EXPECT_FALSE(s->IsConditionMet());
    Seconds(1.5);
    EXPECT_TRUE(s->IsConditionMet());
}

TEST_F(StoreEnforceTest, NothingIsAnnouncedOnceTheShopWasShownAndDamagedTextIsNotMet) {
    Prefs::SetInt("isStoreShown", 1);
    StoreEnforceService::Instance();
    EXPECT_FALSE(Prefs::HasKey("firstStartTime"));
    // The flag is lowered again so that it no longer explains the false; the unreadable text has
    // to.
    Prefs::SetInt("isStoreShown", 0);
    Prefs::SetString("firstStartTime", "yesterday");
    EXPECT_FALSE(StoreEnforceService::Instance()->IsConditionMet());
}

TEST(BoostersConfigurationTest, LooksUpTheFirstEntryOfAKind) {
    Lumora::Data::BoostersConfiguration config;
    config.boosters = {{Lumora::BoosterType::SpringShoes, 9, "Shoes", "Jump thrice"},
                       {Lumora::BoosterType::SpringShoes, 20, "Second", ""}};
    EXPECT_EQ(config.GetBoosterUnlockLevel(Lumora::BoosterType::SpringShoes), 9);
    EXPECT_EQ(config.GetSpecificBoosterConfigByType(Lumora::BoosterType::SpringShoes)->BoosterName, "Shoes");
    EXPECT_EQ(config.GetBoosterUnlockLevel(Lumora::BoosterType::MetalBoots), -1);
    EXPECT_EQ(config.GetSpecificBoosterConfigByType(Lumora::BoosterType::MetalBoots), nullptr);
}

}  // namespace

namespace {

using BoostersAssetTest = lumora_testing::LumoraTest;

TEST_F(BoostersAssetTest, TheShippedConfigurationUnlocksThreeBoostersInRisingOrder) {
    Lumora::Data::BoostersConfiguration::SetInstance(nullptr);
    auto* config = Lumora::Data::BoostersConfiguration::Instance();
    ASSERT_NE(config, nullptr);
    // An assertion, because the checks below index up to 2.
    ASSERT_EQ(config->boosters.size(), 3u);
    EXPECT_LT(config->boosters[0].BoosterUnlockLevel, config->boosters[1].BoosterUnlockLevel);
    EXPECT_LT(config->boosters[1].BoosterUnlockLevel, config->boosters[2].BoosterUnlockLevel);
    EXPECT_EQ(config->initialBoosterUnlockCharges, 3);
    EXPECT_EQ(log.Errors(), 0);
    Lumora::Data::BoostersConfiguration::SetInstance(nullptr);
}

}  // namespace
