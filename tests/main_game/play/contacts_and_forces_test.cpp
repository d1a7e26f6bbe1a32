// Block kinds through the physics: spikes against a protected figure and on a circle's rim, a spike
// strip that kills without lighting its block, pick-ups that fly into the figure that touches them,
// and effectors pulling and pushing a loose body.
#include <gtest/gtest.h>

#include "main_game/blocks/block_kinds.h"
#include "main_game/effects/template_assets.h"
#include "main_game/level/win_condition.h"
#include "main_game/player/player_parts.h"
#include "tests/main_game/play/play_fixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using Lumora::Game::BlockController;
using Lumora::Game::CollectibleController;
using Lumora::Game::LumeqPlayerController;
using lumora_testing::BoxJson;
using lumora_testing::LevelJson;

const char* kAllSides =
    R"("leftSpikes":{"useSpikes":true,"minRange":0,"maxRange":1},"rightSpikes":{"useSpikes":true,"minRange":0,"maxRange":1},"topSpikes":{"useSpikes":true,"minRange":0,"maxRange":1},"botSpikes":{"useSpikes":true,"minRange":0,"maxRange":1})";

class ContactsAndForcesTest : public lumora_testing::PlayTest {
  protected:
    void Begin(const std::string& levelText) {
        LoadGame();
        UseLevelTexts({levelText});
        Start(0);
    }
    void Play(const std::vector<std::string>& blocks, const std::string& extra = "") {
        Begin(LevelJson(0, 3, blocks, extra));
        TapToBegin();
    }
    bool Dead() const { return Player()->state == LumeqPlayerController::State::Fail; }
};

TEST_F(ContactsAndForcesTest, AProtectedFigureOutlivesTheSpikesThatSweepOverItUntilItsProtectionEnds) {
    // A spiked bar beside the standing figure, lit through the floor it touches, turns over it
    // every two seconds.
    Play({BoxJson("Floor", 0, 0, 8, 1),
          BoxJson("Sweeper", 2.2f, 1.3f, 0.4f, 4.6f,
                  std::string(R"("useRotation":true,"rotateSpeed":90,)") + kAllSides),
          BoxJson("Far", 0, 14, 2, 1)});
    ASSERT_EQ(Player()->parentBlock(), Block("Floor"));
    ASSERT_FALSE(Dead());
    // Protected as the revive leaves it: the flag and its 5 s timer of game time.
    Player()->isInvulnerable = true;
    Player()->currentInvisiblityTime = 0;
    Seconds(4.5);
    EXPECT_FALSE(Dead());
    EXPECT_FALSE(log.Contains("Player dead!"));
    EXPECT_TRUE(Player()->isInvulnerable);
    Seconds(3);
    EXPECT_FALSE(Player()->isInvulnerable);
    EXPECT_TRUE(Dead());
    EXPECT_TRUE(log.Contains("Game over: Spikes"));
}

TEST_F(ContactsAndForcesTest, SpikesOnACirclesRimKillTheFigureThatLandsOnThem) {
    Play(
        {R"({"name":"Wheel","position":{"x":0,"y":0},"rotation":{"x":0,"y":0,"z":0,"w":1},"isKinematic":true,)"
         R"("shape":1,"circleRadius":1.2,"topSpikes":{"useSpikes":true,"minRange":0,"maxRange":1}})",
         BoxJson("Far", 0, 12, 2, 1)});
    ASSERT_NE(Block("Wheel")->spikesRound, nullptr);
    EXPECT_TRUE(Dead());
    EXPECT_TRUE(log.Contains("Game over: Spikes"));
    EXPECT_FALSE(Block("Wheel")->IsLit());
}

TEST_F(ContactsAndForcesTest, ASpikeStripThatKillsTheStandingFigureNeitherLightsItsBlockNorWins) {
    // The figure stands on the floor; a spiked box above it, the only other block, is let go and
    // falls onto it bottom strip first. Death freezes the game before the box reaches the lit floor.
    Play({BoxJson("Floor", 0, 0, 8, 1), BoxJson("Falling", 0, 6, 2, 1, kAllSides)});
    ASSERT_EQ(Player()->parentBlock(), Block("Floor"));
    ASSERT_FALSE(Dead());
    Block("Falling")->rb2d()->SetIsKinematic(false);
    for (int i = 0; i < 240 && !Dead(); ++i) Frames(1);
    ASSERT_TRUE(Dead());
    EXPECT_TRUE(log.Contains("Game over: Spikes"));
    Seconds(1);
    EXPECT_FALSE(Block("Falling")->IsLit());
    EXPECT_FALSE(Lumora::Game::WinConditionChecker::gameOver);
    EXPECT_FALSE(log.Contains("Win!!!!="));
}

TEST_F(ContactsAndForcesTest, AStarInTheFiguresWayFliesIntoItAndIsGone) {
    // The star hangs between the figure's start and the floor it falls onto.
    Begin(LevelJson(0, 4, {BoxJson("Floor", 0, 0, 4, 1), BoxJson("Far", 0, 14, 2, 1)},
                    R"("starData":[{"x":0.3,"y":1.8}])"));
    ASSERT_EQ(Level()->GetSpawnedStars().size(), 1u);
    engine::Ref<CollectibleController> star(Level()->GetSpawnedStars()[0]);
    const int stars = Record().starsCollectedInLevel;
    Seconds(0.2);
    Tap(540, 1200);
    for (int i = 0; i < 240 && star && !star->target; ++i) Frames(1);
    ASSERT_TRUE(star);
    ASSERT_TRUE(star->target) << "never touched";
    EXPECT_EQ(Record().starsCollectedInLevel, stars + 1);
    EXPECT_FALSE(star->col()->enabled());
    // It closes in on the figure and is gone once the fly-in's 0.2 s are over.
    const float before = Vec3::Distance(star->transform()->position(), Player()->transform()->position());
    Seconds(0.1);
    ASSERT_TRUE(star);
    EXPECT_LT(Vec3::Distance(star->transform()->position(), Player()->transform()->position()), before);
    Seconds(0.15);
    EXPECT_FALSE(star);
    EXPECT_EQ(Record().starsCollectedInLevel, stars + 1);
}

TEST_F(ContactsAndForcesTest, AStandingFiguresDummyPicksUpAStarThatTouchesIt) {
    Play({BoxJson("Floor", 0, 0, 4, 1), BoxJson("Far", 0, 14, 2, 1)});
    ASSERT_EQ(Player()->parentBlock(), Block("Floor"));
    const int stars = Record().starsCollectedInLevel;
    auto* star = Lumora::Data::TemplateAssets::GetCollectible(Lumora::Game::CollectibleEffect::Star);
    ASSERT_NE(star, nullptr);
    const Vec3 at = Player()->transform()->position();
    engine::Ref<CollectibleController> placed(
        engine::Instantiate(star, at + Vec3(3, 0, 0), engine::Quat::Identity(), Level()->transform()));
    Seconds(0.1);
    EXPECT_EQ(Record().starsCollectedInLevel, stars);  // out of reach
    placed->rb2d()->MovePosition(Vec2(at.x, at.y));
    for (int i = 0; i < 60 && placed && !placed->target; ++i) Frames(1);
    ASSERT_TRUE(placed);
    EXPECT_TRUE(placed->target);
    EXPECT_EQ(Record().starsCollectedInLevel, stars + 1);
    Seconds(0.3);
    EXPECT_FALSE(placed);
}

TEST_F(ContactsAndForcesTest, AnAttractorPullsALooseBodyInRangeAndADeflectorPushesItAway) {
    struct Case {
        float power;
        bool closer;
    };
    for (const Case& c : {Case{-30, true}, Case{30, false}}) {
        SCOPED_TRACE(c.power);
        Play({BoxJson("Floor", 0, 0, 4, 1,
                      R"("useEffector":true,"effectorRadius":6,"effectorPower":)" + std::to_string(c.power)),
              BoxJson("Far", 0, 14, 2, 1)});
        ASSERT_TRUE(Block("Floor")->effector2D->gameObject()->activeInHierarchy());
        auto* ball = engine::GameObject::Create("Ball");
        ball->transform()->SetPosition({4, -1, 0});
        auto* rb = ball->AddComponent<engine::Rigidbody2D>();
        rb->SetGravityScale(0);
        ball->AddComponent<engine::CircleCollider2D>()->SetRadius(0.3f);
        Frames(1);
        const Vec2 centre(0, 0);
        const float start = (rb->position() - centre).Magnitude();
        Seconds(0.5);
        const float now = (rb->position() - centre).Magnitude();
        EXPECT_GT(std::abs(now - start), 0.2f);
        EXPECT_EQ(now < start, c.closer) << start << " -> " << now;
        engine::Destroy(ball);
        Manager()->CleanupScene();
        Frames(1);
    }
}

}  // namespace
