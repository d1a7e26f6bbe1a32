/*
 * Runs the booster rules against a fixed set of three boosters that unlock at levels 4, 9 and 14.
 * A grant unlocks a booster and gives it charges, a purchase spends one charge and adds the
 * booster to the active list, and the level start reads that list and then clears it. The charges
 * live in the player record rather than in the service, which is why they are still there after a
 * restart.
 */
#include "main_game/data/booster_service.h"

#include "main_game/flow/ab_test_config.h"
#include "tests/main_game/lumora_fixture.h"

namespace {

using Lumora::BoosterService;
using Lumora::BoosterType;

class BoosterServiceTest : public lumora_testing::LumoraTest {
  protected:
    void SetUp() override {
        LumoraTest::SetUp();
        // The instance is static and would carry an active list over from the test before, so it
        // is dropped here.
        BoosterService::instance = nullptr;
        auto config = std::make_shared<Lumora::Data::BoostersConfiguration>();
        // The entries give type, unlock level, name and description. Their order matters as well
        // as their levels, because unlocks are offered in list order.
        config->boosters = {{BoosterType::MagicHat, 4, "Hat", "Aura"},
                            {BoosterType::SpringShoes, 9, "Shoes", "Third jump"},
                            {BoosterType::MetalBoots, 14, "Boots", "No spikes"}};
        Lumora::Data::BoostersConfiguration::SetInstance(config);
    }
    void TearDown() override {
        // The configuration is static too, so it is cleared before the next test can see it.
        Lumora::Data::BoostersConfiguration::SetInstance(nullptr);
        LumoraTest::TearDown();
    }
};

TEST_F(BoosterServiceTest, UnlocksComeInConfigurationOrderAtTheirLevels) {
    struct Case {
        int level;
        bool due;
        BoosterType offered;
    };
    // At level 3 nothing is due, yet the hat is already named as the next unlock. At level 9 both
    // the hat (4) and the shoes (9) are reached, and the hat still comes first because it has not
    // been granted.
    for (const Case& c : {Case{3, false, BoosterType::MagicHat}, Case{4, true, BoosterType::MagicHat},
                          Case{9, true, BoosterType::MagicHat}}) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(BoosterService::ShouldShowBoosterUnlockedPopup(c.level), c.due);
        EXPECT_EQ(BoosterService::GetCurrentUnlockedBooster(c.level), c.offered);
    }
    // The popup's close grants the hat: the next pre-game step at level 9 offers the shoes.
    BoosterService::GrantUnlockCharges(BoosterType::MagicHat);
    EXPECT_TRUE(BoosterService::ShouldShowBoosterUnlockedPopup(9));
    EXPECT_EQ(BoosterService::GetCurrentUnlockedBooster(9), BoosterType::SpringShoes);
    EXPECT_FALSE(BoosterService::ShouldShowBoosterUnlockedPopup(8));
    EXPECT_EQ(BoosterService::GetBoosterNameByType(BoosterType::SpringShoes), "Shoes");

    // A kind the configuration lacks has no texts and is reached at every level.
    Lumora::Data::BoostersConfiguration::instance->boosters.pop_back();
    // The boots were the last entry, so removing it leaves the type valid but without a name, a
    // description or a level to reach.
    EXPECT_EQ(BoosterService::GetBoosterNameByType(BoosterType::MetalBoots), "");
    EXPECT_EQ(BoosterService::GetBoosterDescriptionByType(BoosterType::MetalBoots), "");
    EXPECT_TRUE(BoosterService::IsLevelReachedForBooster(BoosterType::MetalBoots, 0));
}

TEST_F(BoosterServiceTest, GrantSpendAndHandOverAsATable) {
    BoosterService::GrantUnlockCharges(BoosterType::MagicHat);
    // One grant is 3 charges: 1 mandatory and 2 regular.
    EXPECT_EQ(BoosterService::GetTotalBoosterAmmount(BoosterType::MagicHat), 3);
    EXPECT_EQ(BoosterService::GetMandatoryBoosterAmmount(BoosterType::MagicHat), 1);
    BoosterService::GrantUnlockCharges(BoosterType::MetalBoots);

    struct Step {
        std::vector<BoosterType> chosen;
        std::vector<bool> bought;
        // The hat's charges expected after the step. From 1 mandatory and 2 regular, the first
        // purchase spends the mandatory one (0, 2), the second a regular one (0, 1), and the
        // refused shoes leave both alone (0, 1).
        int hatMandatory, hatRegular;
    };
    // Level 1 takes both; level 2 the hat; level 3 the shoes, never unlocked: refused, nothing spent.
    for (const Step& s :
         {Step{{BoosterType::MagicHat, BoosterType::MetalBoots}, {true, true}, 0, 2},
          Step{{BoosterType::MagicHat}, {true}, 0, 1}, Step{{BoosterType::SpringShoes}, {false}, 0, 1}}) {
        std::vector<BoosterType> expected;
        for (size_t i = 0; i < s.chosen.size(); ++i) {
            EXPECT_EQ(BoosterService::PurchaseBooster(s.chosen[i]), s.bought[i]);
            if (s.bought[i]) expected.push_back(s.chosen[i]);
        }
        // The level start hands the list over and starts the next one empty.
        std::vector<BoosterType> handed = BoosterService::GetCurrentActiveBoosters();
        // The getter has to be read before this call, which empties the list.
        BoosterService::ConsumeCurrentActiveBoostres();
        EXPECT_EQ(handed, expected);
        EXPECT_TRUE(BoosterService::GetCurrentActiveBoosters().empty());
        EXPECT_EQ(BoosterService::GetMandatoryBoosterAmmount(BoosterType::MagicHat), s.hatMandatory);
        EXPECT_EQ(BoosterService::GetRegularBoosterAmmount(BoosterType::MagicHat), s.hatRegular);
    }
    // Every step wrote the record: a restart reads the same charges back.
    Restart();
    // 3 charges granted less 2 spent.
    EXPECT_EQ(BoosterService::GetTotalBoosterAmmount(BoosterType::MagicHat), 1);
    EXPECT_TRUE(BoosterService::IsBoosterUnlocked(BoosterType::MetalBoots));
    EXPECT_TRUE(BoosterService::ShouldShowBoosterPopup());
}

TEST_F(BoosterServiceTest, ResetToolsActOnTheGivenBoosterOnly) {
    BoosterService::GrantUnlockCharges(BoosterType::MagicHat);
    BoosterService::GrantUnlockCharges(BoosterType::SpringShoes);
    BoosterService::RemoveAllBoosters(BoosterType::MagicHat);
    BoosterService::LockAllBoosters(BoosterType::MagicHat);
    EXPECT_EQ(BoosterService::GetRegularBoosterAmmount(BoosterType::MagicHat), 0);
    // Removing clears the regular charges and locking clears the unlock flag; the mandatory charge
    // outlives both.
    EXPECT_EQ(BoosterService::GetMandatoryBoosterAmmount(BoosterType::MagicHat), 1);
    EXPECT_FALSE(BoosterService::IsBoosterUnlocked(BoosterType::MagicHat));
    EXPECT_TRUE(BoosterService::IsBoosterUnlocked(BoosterType::SpringShoes));
    EXPECT_EQ(BoosterService::GetRegularBoosterAmmount(BoosterType::SpringShoes), 2);
}

}  // namespace
