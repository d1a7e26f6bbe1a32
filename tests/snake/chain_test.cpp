// The ball chain: the body laid along the head's path, pick-ups at the tail, hits by the head on
// a block's lower face with the delay between them, the last ball's game over and the continue.
#include <gtest/gtest.h>

#include <cmath>

#include "shell/ads_all.h"
#include "shell/main_all.h"
#include "tests/snake/snake_fixture.h"

using engine::Vec2;
using engine::Vec3;
using snake_tests::SnakeTest;

namespace {

class ChainTest : public SnakeTest {
  protected:
    // Moves the head (game not started: nothing else moves it) and lays the body once.
    void MoveHead(Vec3 to) {
        head()->movementController->SetPosition_Physical(to);
        Frames(1);
    }
};

}  // namespace

TEST_F(ChainTest, BodyStandsAtTheSpacingAlongTheClimbedPathAndThroughATurn) {
    EmptyBoard();
    snake()->CreateBalls(5);
    // Up six units, then right three: the path is an L; s is the distance back along it from
    // the head's end point (3, 6).
    for (int i = 1; i <= 120; ++i) MoveHead({0, 0.05f * static_cast<float>(i), 0});
    for (int i = 1; i <= 60; ++i) MoveHead({0.05f * static_cast<float>(i), 6, 0});
    auto s = [](Vec3 p) {
        if (std::fabs(p.y - 6) < 0.06f) return 3 - p.x;
        EXPECT_NEAR(p.x, 0, 0.06f) << p.y;  // on the vertical leg
        return 3 + (6 - p.y);
    };
    ASSERT_EQ(snake()->BallCount(), 10);
    for (int i = 1; i < 10; ++i) {
        const Vec3 p = snake()->balls[static_cast<size_t>(i)]->transform()->position();
        EXPECT_NEAR(s(p), 0.75f * static_cast<float>(i), 0.06f) << i;
    }
    // The trail ends just past the tail: at the end of the segment holding it.
    EXPECT_GE(s(snake()->points.back()), 6.75f - 1e-3f);
    EXPECT_LE(s(snake()->points.back()), 6.75f + 0.2f);
    EXPECT_LT(snake()->points.size(), 80u);
}

TEST_F(ChainTest, PickUpOnAShortTrailWaitsAtItsEndAndOnlyTheHeadCollects) {
    EmptyBoard();
    Beadcoil::BallItem* ahead = PlacePickUp({0, 1.2f}, 5);
    game()->GameStart();
    Steps(20);  // the head reaches it within a few tenths of a second
    EXPECT_TRUE(ahead->PoolInstanceIsDestroyed());
    ASSERT_EQ(snake()->BallCount(), 10);
    // The new balls that do not fit on the trail yet wait at its last point.
    const Vec3 last = snake()->points.back();
    EXPECT_EQ(snake()->balls[9]->transform()->position(), last);
    EXPECT_LT(last.y, 0.01f);
    // Just behind the head: the body passes over it and collects nothing.
    Beadcoil::BallItem* behind = PlacePickUp({0, head()->transform()->position().y - 1.2f}, 4);
    spawner()->windowBottomOffset = -100;  // not culled meanwhile
    Steps(150);
    EXPECT_FALSE(behind->PoolInstanceIsDestroyed());
    EXPECT_EQ(snake()->BallCount(), 10);
    for (int i = 1; i < 10; ++i) {
        const float gap = snake()->balls[static_cast<size_t>(i - 1)]->transform()->position().y -
                          snake()->balls[static_cast<size_t>(i)]->transform()->position().y;
        EXPECT_NEAR(gap, 0.75f, 1e-3f) << i;
    }
}

TEST_F(ChainTest, OnlyTheHeadOnALowerFaceHits) {
    struct Case {
        const char* name;
        Vec2 block;     // block centre, relative to the head
        Vec2 velocity;  // the head's, kept: the game is not started
        bool hits;
    };
    const Case cases[] = {
        {"lower face", {0, 2}, {0, 5}, true}, {"lower face, off centre", {0.9f, 2}, {0, 5}, true},
        {"side", {2, 0}, {5, 0}, false},      {"other side", {-2, 0.3f}, {-5, 0}, false},
        {"top", {0, -2}, {0, -5}, false},
    };
    EmptyBoard();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game()->LoadGame();
        Steps(1);
        const Vec3 h = head()->transform()->position();
        Beadcoil::Block* block = PlaceBlock({h.x + c.block.x, h.y + c.block.y}, 3);
        headBody()->SetVelocity(c.velocity);
        Steps(40);
        EXPECT_EQ(block->Value(), c.hits ? 2 : 3);
        EXPECT_EQ(snake()->BallCount(), c.hits ? 4 : 5);
        EXPECT_EQ(score(), c.hits ? 1 : 0);
        block->DestroyPoolInstance();
    }
    // A body ball has no collider: a block laid over it costs nothing.
    game()->LoadGame();
    snake()->balls[2]->transform()->SetPosition({0, -3, 0});
    Beadcoil::Block* over = PlaceBlock({0, -3}, 3);
    Steps(10);
    EXPECT_EQ(over->Value(), 3);
    EXPECT_FALSE(snake()->balls[2]->sphereCollider->enabled());
    EXPECT_FALSE(snake()->balls[2]->movementController->rigidbodyComponent);
}

TEST_F(ChainTest, ARestingHeadHitsAgainEachTimeTheDelayRunsOut) {
    EmptyBoard();
    snake()->CreateBalls(5);
    game()->GameStart();
    Beadcoil::Block* block = PlaceBlock({0, 3}, 20);
    // The scene's curve: 0.25 s after the first hit, falling to 0.1 s at the tenth.
    int lastValue = block->Value();
    int stepsSinceHit = 0;
    std::vector<int> gaps;
    for (int step = 0; step < 200 && gaps.size() < 4; ++step) {
        Steps(1);
        ++stepsSinceHit;
        if (block->Value() != lastValue) {
            EXPECT_EQ(block->Value(), lastValue - 1);  // one hit per step at most
            if (lastValue != 20) gaps.push_back(stepsSinceHit);
            lastValue = block->Value();
            stepsSinceHit = 0;
            EXPECT_EQ(movement()->currentBlockHitCount, 20 - lastValue);
            EXPECT_FLOAT_EQ(
                movement()->currentDelayBetweenHits,
                movement()->delayBetweenHitByHitCountCurve.Evaluate(static_cast<float>(20 - lastValue)));
        }
    }
    ASSERT_EQ(gaps.size(), 4u);
    // The delay counts physics steps: 0.25 s is 13 steps of 0.02 (the step that reaches 0 frees it).
    for (size_t i = 0; i < gaps.size(); ++i) {
        const float delay = movement()->delayBetweenHitByHitCountCurve.Evaluate(static_cast<float>(i + 1));
        EXPECT_NEAR(gaps[i], std::ceil(delay / 0.02f - 1e-4f) + 1, 1.0) << i;
    }
    // Another block restarts the count.
    block->Kill();
    Beadcoil::Block* next =
        PlaceBlock({head()->transform()->position().x, head()->transform()->position().y + 2}, 5);
    Steps(60);
    EXPECT_LT(next->Value(), 5);
    EXPECT_EQ(movement()->CurrentHitBlock(), next);
    EXPECT_EQ(movement()->currentBlockHitCount, 5 - next->Value());
}

TEST_F(ChainTest, TheLastBallEndsTheGameAndAContinueRelaunchesWhereItDied) {
    EmptyBoard();
    snake()->startBallCount = 1;
    game()->LoadGame();
    game()->GameStart();
    ASSERT_EQ(snake()->BallCount(), 1);
    Beadcoil::Block* killer = PlaceBlock({0, 2}, 3);
    Steps(40);
    EXPECT_TRUE(game()->IsGameOver());
    EXPECT_EQ(snake()->BallCount(), 0);
    EXPECT_EQ(killer->Value(), 2);  // the hit still counts
    EXPECT_EQ(snake()->deathBlock.Get(), killer);
    EXPECT_NEAR(snake()->deathPosition.y, 2 - 1 - 0.35f, 0.05f);
    EXPECT_FALSE(Beadcoil::BallManager::Instance()->MainBall());
    Frames(1);
    EXPECT_FALSE(
        engine::FindFirstObjectOfType<Beadcoil::BallSnake_BallCounter>()->valueTextComponent->enabled());

    // The rewarded video pays out through the mediator, at the end of the frame.
    auto* ads = engine::GameObject::Create("AdsAll")->AddComponent<shell::AdsAll>();
    shell::MainAll::_indexGame = shell::MainAll::_SNAKE;
    snake()->startBallCount = 5;
    const Vec3 death = snake()->deathPosition;
    ads->ReWardVideo();
    EXPECT_FALSE(log.Contains("Continue"));
    Frames(1);
    ASSERT_EQ(log.Count("Continue"), 1);
    ASSERT_EQ(log.Count("OnContinue"), 1);
    int continued = -1, relaunched = -1;
    for (size_t i = 0; i < log.lines().size(); ++i) {
        if (log.lines()[i].text == "Continue") continued = static_cast<int>(i);
        if (log.lines()[i].text == "OnContinue") relaunched = static_cast<int>(i);
    }
    EXPECT_LT(continued, relaunched);
    EXPECT_FALSE(game()->IsGameOver());
    EXPECT_TRUE(killer->PoolInstanceIsDestroyed());  // removed with its effect, though worth 2
    EXPECT_EQ(Live<Beadcoil::BlockFx>().size(), 1u);
    ASSERT_EQ(snake()->BallCount(), 5);
    EXPECT_NEAR((head()->transform()->position() - death).Magnitude(), 0, 0.2f);
    Steps(25);
    EXPECT_GT(head()->transform()->position().y, death.y + 1);
    EXPECT_TRUE(
        engine::FindFirstObjectOfType<Beadcoil::BallSnake_BallCounter>()->valueTextComponent->enabled());
}

TEST_F(ChainTest, ALoadDuringPlayParksTheChainItReplaces) {
    game()->GameStart();
    Seconds(1);
    snake()->CreateBalls(10);
    engine::Ref<Beadcoil::Ball> oldHead = head();
    Seconds(0.5);
    game()->LoadGame();
    Seconds(0.5);
    // The former head sits parked, out of the world; only the fresh chain is out of the pool.
    EXPECT_TRUE(oldHead->PoolInstanceIsDestroyed());
    EXPECT_FALSE(oldHead->gameObject()->activeSelf());
    EXPECT_FALSE(oldHead->movementController->rigidbodyComponent);
    EXPECT_EQ(Live<Beadcoil::Ball>().size(), 5u);
    auto* pool = Beadcoil::BallFactory::Instance();
    EXPECT_EQ(static_cast<int>(pool->ParkedCount()) + 5, pool->size);
    int bodies = 0;
    for (Beadcoil::Ball* b : Live<Beadcoil::Ball>())
        bodies += b->movementController->rigidbodyComponent ? 1 : 0;
    EXPECT_EQ(bodies, 1);
}

TEST_F(ChainTest, ASecondInstanceOfASingletonWarnsAndRemovesItself) {
    auto second = [&](auto* first, auto add) {
        log.Clear();
        engine::GameObject* go = engine::GameObject::Create("Second");
        add(go);
        EXPECT_EQ(log.Count("A singleton can only be instantiated once!"), 1);
        EXPECT_TRUE(go->isDestroyPending());
        return first;
    };
    EXPECT_EQ(second(snake(), [](auto* go) { go->template AddComponent<Beadcoil::BallSnake>(); }), snake());
    EXPECT_EQ(second(Beadcoil::BallManager::Instance(),
                     [](auto* go) { go->template AddComponent<Beadcoil::BallManager>(); }),
              Beadcoil::BallManager::Instance());
    EXPECT_EQ(
        second(movement(), [](auto* go) { go->template AddComponent<Beadcoil::BallMovementManager>(); }),
        movement());
    EXPECT_EQ(second(Beadcoil::GameStick::Instance(),
                     [](auto* go) { go->template AddComponent<Beadcoil::GameStick>(); }),
              Beadcoil::GameStick::Instance());
    EXPECT_EQ(second(Beadcoil::GameSwipe::Instance(),
                     [](auto* go) { go->template AddComponent<Beadcoil::GameSwipe>(); }),
              Beadcoil::GameSwipe::Instance());
    EXPECT_EQ(second(spawner(), [](auto* go) { go->template AddComponent<Beadcoil::Spawner>(); }), spawner());
    EXPECT_EQ(second(Beadcoil::SpawnManager::Instance(),
                     [](auto* go) { go->template AddComponent<Beadcoil::SpawnManager>(); }),
              Beadcoil::SpawnManager::Instance());
    EXPECT_EQ(second(Beadcoil::BlockColorManager::Instance(),
                     [](auto* go) { go->template AddComponent<Beadcoil::BlockColorManager>(); }),
              Beadcoil::BlockColorManager::Instance());
    EXPECT_EQ(second(Beadcoil::BlockFactory::Instance(),
                     [](auto* go) { go->template AddComponent<Beadcoil::BlockFactory>(); }),
              Beadcoil::BlockFactory::Instance());
    Frames(1);
    EXPECT_TRUE(snake() && movement() && spawner());
    EXPECT_EQ(Live<Beadcoil::Ball>().size(), 5u);  // the newcomer chain launched nothing
}
