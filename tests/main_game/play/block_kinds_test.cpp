// Block kinds in play: bombs bursting into lit parts, spikes through the figure and the dummy,
// black holes, attractors and deflectors, pivot orbits, and the pick-ups with their timers.
#include "main_game/blocks/block_kinds.h"

#include <gtest/gtest.h>

#include <functional>

#include "main_game/data/booster_service.h"
#include "main_game/flow/ab_test_config.h"
#include "main_game/level/win_condition.h"
#include "main_game/player/lit_area.h"
#include "main_game/player/player_parts.h"
#include "tests/main_game/play/play_fixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using Lumora::Game::BlockController;
using Lumora::Game::LumeqPlayerController;
using lumora_testing::BoxJson;
using lumora_testing::LevelJson;

// The range from 0 to 1 covers the whole top side.
const char* kTopSpikes = R"("topSpikes":{"useSpikes":true,"minRange":0,"maxRange":1})";

// Plays levels assembled from block JSON. Most levels carry a distant block, "Far", that the
// figure does not reach, so the level is not won while a test is still looking at it.
class BlockKindsTest : public lumora_testing::PlayTest {
  protected:
    void TearDown() override {
        // The switch is static and would leak into later tests. Resetting it here also covers a
        // test that stops early on a failed ASSERT.
        Lumora::Game::BoosterABTestConfig::AreBoostersActive = false;
        PlayTest::TearDown();
    }
    // `before` runs in the loaded scene before the level starts (the menu's moment).
    void Play(const std::vector<std::string>& blocks, const std::function<void()>& before = {}) {
        // Loads the scene on each call, so one test can play several levels in turn.
        LoadGame();
        if (before) before();
        UseLevelTexts({LevelJson(0, 3, blocks)});
        Start(0);
        // On return the figure has already landed: tests check the light and the parent block
        // without running further frames.
        TapToBegin();
    }
    bool Dead() const { return Player()->state == LumeqPlayerController::State::Fail; }
};

TEST_F(BlockKindsTest, ABombBurstsIntoLitPartsFlyingOutwardAndReleasesItsFigure) {
    Play({BoxJson("Bomb", 0, 0, 4, 2,
                  R"("useExplode":true,"explodePoints":[{"x":0,"y":0.5},{"x":0,"y":-0.5}])"),
          BoxJson("Far", 0, 12, 2, 1)});
    BlockController* bomb = Block("Bomb");
    ASSERT_NE(bomb, nullptr);
    ASSERT_TRUE(bomb->IsBomb());
    // Passes true to include inactive children, because the parts stay hidden until the burst.
    auto* cut = bomb->GetComponentInChildren<Lumora::ExplodePartsController>(true);
    ASSERT_NE(cut, nullptr);
    ASSERT_EQ(cut->parts.size(), 2u);
    // Lit at the landing, it bursts after its delay.
    EXPECT_TRUE(bomb->IsLit());
    EXPECT_EQ(Player()->parentBlock(), bomb);
    Seconds(1.1);
    EXPECT_FALSE(bomb->gameObject()->activeInHierarchy());
    // The figure must be let go before the bomb is switched off; as a child of the bomb it would
    // be switched off with it.
    EXPECT_NE(Player()->transform()->parent(), bomb->transform());
    for (const auto& part : cut->parts) {
        ASSERT_TRUE(part);
        EXPECT_TRUE(part->gameObject()->activeInHierarchy());
        EXPECT_TRUE(part->IsLit());
        EXPECT_TRUE(part->isExplosionPart);
    }
    // The vertical crack splits it into a right and a left half, flying apart.
    for (const auto& part : cut->parts) {
        const float x = part->transform()->position().x;
        // The bomb sits at x = 0, so position and velocity share their sign when a half flies
        // outward: right half positive times positive, left half negative times negative.
        EXPECT_GT(x * part->rb2d()->velocity().x, 0) << x;
    }
    EXPECT_FALSE(Lumora::Game::WinConditionChecker::gameOver);  // "Far" still waits
}

TEST_F(BlockKindsTest, SpikesKillTheFigureUnlessItWearsMetalBootsAndNeverLightTheirBlock) {
    Play({BoxJson("Spiky", 0, 0, 4, 1, kTopSpikes), BoxJson("Far", 0, 12, 2, 1)});
    EXPECT_TRUE(Dead());
    EXPECT_TRUE(log.Contains("Player dead!"));
    EXPECT_FALSE(Block("Spiky")->IsLit());
    // Death may already have set gameOver, so only its combination with a win is ruled out.
    EXPECT_FALSE(Lumora::Game::WinConditionChecker::gameOver && Player()->PlayerWon());

    // Metal boots bought before the level: the figure stands on the spikes.
    Lumora::Game::BoosterABTestConfig::AreBoostersActive = true;
    // Gives the charges that the purchase inside the second Play call needs.
    Lumora::BoosterService::GrantUnlockCharges(Lumora::BoosterType::MetalBoots);
    Play({BoxJson("Spiky", 0, 0, 4, 1, kTopSpikes), BoxJson("Far", 0, 12, 2, 1)},
         [] { ASSERT_TRUE(Lumora::BoosterService::PurchaseBooster(Lumora::BoosterType::MetalBoots)); });
    EXPECT_FALSE(Dead());
    EXPECT_TRUE(Player()->isSpikeImmune);
    // The purchase has moved into the figure's own flag, and the list is empty so the next level
    // does not inherit it.
    EXPECT_TRUE(Lumora::BoosterService::GetCurrentActiveBoosters().empty());
}

TEST_F(BlockKindsTest, ASpikedBlockThatTurnsIntoAStandingFigureKillsItThroughTheDummy) {
    // The figure stands on the floor; a spiked bar beside it, lit through the floor it touches,
    // turns and sweeps over it.
    Play(
        {BoxJson("Floor", 0, 0, 8, 1),
         BoxJson(
             "Sweeper", 2.2f, 1.3f, 0.4f, 4.6f,
             std::string(R"("useRotation":true,"rotateSpeed":90,)") +
                 R"("leftSpikes":{"useSpikes":true,"minRange":0,"maxRange":1},"rightSpikes":{"useSpikes":true,"minRange":0,"maxRange":1},"topSpikes":{"useSpikes":true,"minRange":0,"maxRange":1},"botSpikes":{"useSpikes":true,"minRange":0,"maxRange":1})"),
         BoxJson("Far", 0, 14, 2, 1)});
    // Shows that the landing itself did no harm, so the later death can only come from the sweep.
    ASSERT_FALSE(Dead());
    ASSERT_EQ(Player()->parentBlock(), Block("Floor"));
    EXPECT_TRUE(Block("Sweeper")->IsLit());
    // Once level, the bar reaches 2.3 units to either side of x = 2.2, so down to about -0.1, the
    // middle of the floor.
    Seconds(3);
    EXPECT_TRUE(Dead());
    EXPECT_TRUE(log.Contains("Player dead!"));
}

TEST_F(BlockKindsTest, ABlackHoleTakesTheLightEveryStepAndGivesNoPoints) {
    Play({BoxJson("Floor", 0, 0, 4, 1), BoxJson("Far", 0, 12, 2, 1)});
    BlockController* floor = Block("Floor");
    ASSERT_TRUE(floor->IsLit());
    // Taken after the landing lit the floor, so the final comparison covers only what the hole and
    // the relighting do.
    const int points = Record().ingamePoints();
    auto* hole = engine::GameObject::Create("BlackHole");
    // With radius 1 the hole spans x from 0.5 to 2.5 and so overlaps the floor, which ends at 2.
    hole->transform()->SetPosition({1.5f, 0, 0});
    auto* c = hole->AddComponent<engine::CircleCollider2D>();
    c->SetRadius(1);
    // As a trigger it reports overlaps without pushing the floor or the figure away.
    c->SetIsTrigger(true);
    hole->AddComponent<Lumora::Game::BlackHoleController>();
    Seconds(0.1);
    EXPECT_FALSE(floor->IsLit());
    // Relit while still inside the hole: a single fixed step must put it out again, so the hole
    // acts for as long as they overlap and not just on entry.
    floor->SetIsLit(true);
    engine::Engine::Get().Frame(engine::Time::fixedDeltaTime());
    EXPECT_FALSE(floor->IsLit());
    EXPECT_EQ(Record().ingamePoints(), points);
}

TEST_F(BlockKindsTest, EffectorsAreNamedBySignAndPullOrPush) {
    struct Case {
        float power;
        const char* name;
        bool attract;
    };
    // Zero belongs to the deflectors: only a negative power attracts.
    for (const Case& c :
         {Case{-30, "Attractor", true}, Case{0, "Deflector", false}, Case{30, "Deflector", false}}) {
        SCOPED_TRACE(c.power);
        Play({BoxJson("Floor", 0, 0, 4, 1,
                      R"("useEffector":true,"effectorRadius":6,"effectorPower":)" + std::to_string(c.power)),
              BoxJson("Far", 0, 14, 2, 1)});
        auto* fx = Block("Floor")->effector2D.Get();
        ASSERT_NE(fx, nullptr);
        EXPECT_EQ(fx->gameObject()->name(), c.name);
        EXPECT_EQ(fx->attractParticles->gameObject()->activeSelf(), c.attract);
        EXPECT_EQ(fx->deflectParticles->gameObject()->activeSelf(), !c.attract);
        EXPECT_TRUE(fx->gameObject()->activeInHierarchy());  // on since the landing lit it
        EXPECT_FLOAT_EQ(fx->col->radius(), 6);
        // Clears this round's level before the next power is played; the frame after it lets
        // queued removals finish.
        Manager()->CleanupScene();
        Frames(1);
    }
}

TEST_F(BlockKindsTest, APivotBlockIsKinematicAndOrbitsItsPivotOnceLit) {
    Play({BoxJson("Floor", 0, 0, 4, 1),
          BoxJson("Orbit", 6, 0, 2, 1,
                  R"("usePivotRotation":true,"pivotRotateSpeed":90,"pivotPos":{"x":-3,"y":0,"z":0})")});
    BlockController* orbit = Block("Orbit");
    ASSERT_NE(orbit->pivotRotator, nullptr);
    // Read from the rotator itself, so the test does not depend on how pivotPos is turned into a
    // world position.
    const Vec3 pivot = orbit->pivotRotator->pivot->transform()->position();
    const Vec3 start = orbit->transform()->position();
    EXPECT_TRUE(orbit->rb2d()->isKinematic());
    // Stands in for a landing, since the figure stays on the floor and does not reach this block.
    orbit->Collide(false);
    Seconds(1);
    const Vec3 now = orbit->transform()->position();
    // An unchanged distance alone would also hold for a block that never moved, so the next check
    // asks for real travel.
    EXPECT_NEAR(Vec3::Distance(now, pivot), Vec3::Distance(start, pivot), 0.05f);
    EXPECT_GT(Vec3::Distance(now, start), 1.0f);
}

TEST_F(BlockKindsTest, PickUpsAndTheirGameTimeTimers) {
    Play({BoxJson("Floor", 0, 0, 4, 1), BoxJson("Far", 0, 12, 2, 1)});
    LumeqPlayerController* p = Player();
    using E = Lumora::Game::CollectibleEffect;
    p->ActivateCollectible(E::InfiniteJumps, {});
    EXPECT_TRUE(p->inifinteJumps);
    // 2.9 s and then 0.2 s more put the two checks on either side of the 3 s limit.
    Seconds(2.9);
    EXPECT_TRUE(p->inifinteJumps);
    Seconds(0.2);
    EXPECT_FALSE(p->inifinteJumps);
    // Another pick-up within the 3 s ends the unlimited jumps at once.
    p->ActivateCollectible(E::InfiniteJumps, {});
    // Even a pick-up without an effect of its own ends the one that is running.
    p->ActivateCollectible(E::None, {});
    EXPECT_FALSE(p->inifinteJumps);

    p->ActivateCollectible(E::Taser, {});
    EXPECT_TRUE(p->litArea->gameObject()->activeSelf());
    engine::Time::SetTimeScale(0);
    Seconds(5);  // frozen: the timer waits
    engine::Time::SetTimeScale(1);
    EXPECT_TRUE(p->litArea->gameObject()->activeSelf());
    // The 5 s at time scale 0 did not count, so the full 3 s are still to run.
    Seconds(3.1);
    EXPECT_FALSE(p->litArea->gameObject()->activeSelf());

    p->ActivateCollectible(E::LightWave, {});
    auto* pool = Lumora::Data::ObjectPool::Instance();
    // The wave borrows its area from the shared pool and must give it back within the second
    // below; an area left in use would stay out of the pool.
    ASSERT_EQ(pool->litAreas->usedObjects.size(), 1u);
    EXPECT_NEAR(pool->litAreas->usedObjects[0]->transform()->position().x, p->transform()->position().x,
                1e-4);
    Seconds(1);
    EXPECT_EQ(pool->litAreas->usedObjects.size(), 0u);

    const int stars = Record().starsCollectedInLevel;
    int refreshed = 0;
    Record().OnValueChanged.Add([&] { ++refreshed; });
    p->ActivateCollectible(E::Star, {});
    // The star is counted at once, but the change event follows later: not yet after 0.1 s, and
    // exactly once by 0.3 s.
    EXPECT_EQ(Record().starsCollectedInLevel, stars + 1);
    Seconds(0.1);
    EXPECT_EQ(refreshed, 0);
    Seconds(0.2);
    EXPECT_EQ(refreshed, 1);
}

}  // namespace
