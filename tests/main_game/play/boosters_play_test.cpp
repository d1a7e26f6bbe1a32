// The boosters a level hands the figure: the magic hat's aura lighting the plain resting blocks it
// covers (those already inside it when it is armed too), and the outfit each booster set shows.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/core/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "main_game/data/booster_service.h"
#include "main_game/data/sprite_assets.h"
#include "main_game/flow/ab_test_config.h"
#include "main_game/player/glimva_aura.h"
#include "main_game/player/player_parts.h"
#include "tests/main_game/play/play_fixture.h"

namespace {

using engine::Vec3;
using Lumora::BoosterService;
using Lumora::BoosterType;
using Lumora::Game::GlimvaAura;
using Lumora::Game::LumeqPlayerController;
using lumora_testing::BoxJson;
using lumora_testing::LevelJson;

// A fixture for booster runs: PlayWith buys the boosters and begins the level, and the tests then
// read the figure, its aura and its outfit. AreBoostersActive is static and would outlive a test,
// so TearDown switches it off again before the base class cleans up.
class BoostersPlayTest : public lumora_testing::PlayTest {
  protected:
    void TearDown() override {
        Lumora::Game::BoosterABTestConfig::AreBoostersActive = false;
        PlayTest::TearDown();
    }
    // Starts a level with these boosters bought at the menu's moment, and brings the figure in.
    void PlayWith(const std::vector<BoosterType>& boosters, const std::vector<std::string>& blocks,
                  bool weightless = false) {
        // The game is loaded before the switch is set and the boosters bought, and the level
        // starts only after that, so the figure comes in with its purchases already made.
        LoadGame();
        Lumora::Game::BoosterABTestConfig::AreBoostersActive = true;
        for (BoosterType t : boosters) {
            // A booster that is still locked gets its unlock charges first, because the purchase
            // below has to succeed.
            if (!BoosterService::IsBoosterUnlocked(t)) BoosterService::GrantUnlockCharges(t);
            // A failed ASSERT leaves only this helper, not the test that called it, so callers
            // still check what they get back from Player().
            ASSERT_TRUE(BoosterService::PurchaseBooster(t));
        }
        UseLevelTexts({LevelJson(0, 3, blocks)});
        // Loose blocks float where the level puts them, so the aura finds them where they were.
        if (weightless) engine::Physics2D::SetGravity({0, 0});
        Start(0);
        TapToBegin();
    }
    // Counts every matching entry in the play log, so a sound played twice shows up as 2 and not
    // just as "played".
    int MagicAuraSounds() const {
        const auto& played = engine::AudioSystem::Get().playLog();
        return static_cast<int>(
            std::count_if(played.begin(), played.end(), [](const auto& p) { return p.clip == "MagicAura"; }));
    }
};

// A loose (dynamic) box: the record's kinematic flag turned off.
std::string Loose(const std::string& name, float x, float y, const std::string& extra = "") {
    // The comma goes in only when there are extra fields, which keeps the JSON valid:
    // "useMove":true becomes "isKinematic":false,"useMove":true.
    return BoxJson(name, x, y, 1, 1, R"("isKinematic":false)" + (extra.empty() ? "" : "," + extra));
}

TEST_F(BoostersPlayTest, TheAuraLightsOnlyPlainLooseUnlitBlocksAlreadyInsideItWhenTheFigureComesIn) {
    // The figure comes in at (0, 3); the aura's circle reaches 3.6 units around it.
    PlayWith(
        {BoosterType::MagicHat},
        {Loose("Plain", 2.5f, 3), BoxJson("Fixed", -2.5f, 3, 1, 1),
         Loose("Mover", 0, 5.5f, R"("useMove":true)"),
         Loose("Pull", 0, 0.5f, R"("useEffector":true,"effectorRadius":0.5,"effectorPower":0)"),
         BoxJson(
             "Bomb", 2, 1, 2, 1,
             R"("isKinematic":false,"useExplode":true,"explodePoints":[{"x":0,"y":0.2},{"x":0,"y":-0.2}])"),
         Loose("Far", 12, 3)},
        true);
    LumeqPlayerController* p = Player();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->magicHatActive);
    GlimvaAura* aura = p->glimvaAura();
    ASSERT_NE(aura, nullptr);
    EXPECT_TRUE(aura->isActive());
    struct Case {
        const char* name;
        bool lit;
    };
    for (const Case& c : {Case{"Plain", true}, Case{"Fixed", false}, Case{"Mover", false},
                          Case{"Pull", false}, Case{"Bomb", false}, Case{"Far", false}}) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(Block(c.name), nullptr);
        EXPECT_EQ(Block(c.name)->IsLit(), c.lit);
    }
    // Five blocks lie in the circle, yet the sound is heard once, so it isn't played per covered
    // block.
    EXPECT_EQ(MagicAuraSounds(), 1);
}

TEST_F(BoostersPlayTest, TheAuraIsATriggerBesideTheFigureThatFollowsItAndGoesDarkAtDeath) {
    PlayWith({BoosterType::MagicHat}, {BoxJson("Floor", 0, 0, 4, 1), BoxJson("Far", 0, 12, 2, 1)});
    LumeqPlayerController* p = Player();
    GlimvaAura* aura = p->glimvaAura();
    ASSERT_NE(aura, nullptr);
    EXPECT_EQ(aura->gameObject()->name(), "GlimvaAura");
    EXPECT_EQ(aura->transform()->parent(), Level()->transform());
    // Scale 0.9 times the collider radius of 4 checked below gives the aura's reach of 3.6 units.
    EXPECT_EQ(aura->transform()->localScale(), Vec3(0.9f, 0.9f, 1));
    auto* col = aura->GetComponent<engine::CircleCollider2D>();
    ASSERT_NE(col, nullptr);
    EXPECT_TRUE(col->isTrigger());
    EXPECT_FLOAT_EQ(col->radius(), 4);
    // Two distinct block colours, filled up to three orbs from all but the last.
    ASSERT_EQ(aura->orbColors().size(), 3u);
    // With block colours A and B the orbs come out as A, B, A.
    EXPECT_EQ(aura->orbColors()[2], aura->orbColors()[0]);
    auto* sr = aura->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(sr->sprite, Lumora::Data::SpriteAssets::Instance()->aura);
    ASSERT_NE(aura->particles(), nullptr);
    EXPECT_TRUE(aura->particles()->activeSelf());
    // Standing on the floor, the aura sits on the figure.
    EXPECT_EQ(p->parentBlock(), Block("Floor"));
    // The aura is a child of the level, not of the figure, so parenting alone would not keep the
    // two positions equal.
    const Vec3 at = p->transform()->position(), auraAt = aura->transform()->position();
    EXPECT_NEAR(auraAt.x, at.x, 1e-4f);
    EXPECT_NEAR(auraAt.y, at.y, 1e-4f);

    // Death switches the aura off but leaves its object in place, so the pointers taken above are
    // still read afterwards.
    p->GameOver("falling");
    EXPECT_FALSE(aura->isActive());
    EXPECT_EQ(sr->sprite, nullptr);
    EXPECT_FALSE(aura->particles()->activeSelf());
}

// Each case starts a fresh game. SpringShoes runs right after MetalBoots and must show "2"; a
// purchase carried over would show "12" instead.
TEST_F(BoostersPlayTest, EachBoosterSetShowsItsOutfit) {
    struct Case {
        std::vector<BoosterType> boosters;
        const char* shown;  // the outfit list shown: "1", "2", "12" or none
        int jumps;
    };
    for (const Case& c : {Case{{}, "", 2}, Case{{BoosterType::MagicHat}, "", 2},
                          Case{{BoosterType::MetalBoots}, "1", 2}, Case{{BoosterType::SpringShoes}, "2", 3},
                          Case{{BoosterType::SpringShoes, BoosterType::MetalBoots}, "12", 3}}) {
        SCOPED_TRACE(c.shown);
        PlayWith(c.boosters, {BoxJson("Floor", 0, 0, 4, 1), BoxJson("Far", 0, 12, 2, 1)});
        LumeqPlayerController* p = Player();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->jumpsAmmount, c.jumps);
        const std::string shown = c.shown;
        // Points at the figure's own list, so the comparison further down goes by address, not by
        // content. Null means that all three lists must be hidden.
        const std::vector<engine::Ref<engine::GameObject>>* expected =
            shown == "1"    ? &p->visualStyleObjects1
            : shown == "2"  ? &p->visualStyleObjects2
            : shown == "12" ? &p->visualStyleObjects12
                            : nullptr;
        EXPECT_EQ(p->boosterVisualObjects.size(), expected ? expected->size() : 0u);
        EXPECT_EQ(p->boosterVisualSprites.size(), p->boosterVisualObjects.size());
        for (const auto* list :
             {&p->visualStyleObjects1, &p->visualStyleObjects2, &p->visualStyleObjects12}) {
            // An empty list would let the loop below pass without checking anything.
            ASSERT_FALSE(list->empty());
            for (const auto& go : *list) {
                ASSERT_TRUE(go);
                // The pair has an outfit of its own: for "12" the lists for "1" and "2" stay
                // hidden.
                EXPECT_EQ(go->activeSelf(), list == expected) << go->name();
            }
        }
    }
}

TEST_F(BoostersPlayTest, TheOutfitBlinksWithTheProtectedFigureAndTurnsWhiteAfterwards) {
    PlayWith({BoosterType::SpringShoes, BoosterType::MetalBoots, BoosterType::MagicHat},
             {BoxJson("Floor", 0, 0, 4, 1), BoxJson("Far", 0, 12, 2, 1)});
    LumeqPlayerController* p = Player();
    // The two sprites belong to the shoes and boots; the hat adds none.
    ASSERT_EQ(p->boosterVisualSprites.size(), 2u);
    p->GameOver("falling");
    engine::tween::Kill(p);  // no revive offer: the revive comes at once
    ASSERT_FALSE(p->glimvaAura()->isActive());
    Lumora::Data::GameDataBase::PlayerData().revivePosition = Vec3(0, 3, 0);
    p->RevivePlayer(true);
    Seconds(1.1);
    ASSERT_TRUE(p->isInvulnerable);
    EXPECT_TRUE(p->glimvaAura()->isActive());  // armed again as the figure comes back
    bool hidden = false;
    for (int step = 0; step < 12; ++step) {
        // Dividing by the time scale cancels it out, so each frame moves game time on by one fixed
        // step.
        engine::Engine::Get().Frame(engine::Time::fixedDeltaTime() / engine::Time::timeScale());
        const float alpha = p->animC->GetColor().a;
        // Remembers whether the figure vanished at least once; without that, equal alphas could
        // simply mean that nothing blinked.
        hidden = hidden || alpha == 0;
        for (const auto& sr : p->boosterVisualSprites) EXPECT_EQ(sr->color.a, alpha);
    }
    EXPECT_TRUE(hidden);
    Seconds(10.5);
    ASSERT_FALSE(p->isInvulnerable);
    // Compares the whole colour, so a leftover tint fails as surely as a leftover alpha.
    for (const auto& sr : p->boosterVisualSprites) EXPECT_EQ(sr->color, engine::Color::White());
}

}  // namespace
