// The head's movement: the climbing speed by score and its catch-up under a block, the drag stick
// (clamp, immediate return, dpi), the swipe scheme, and nothing before the game starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "framework/simple_game/menus.h"
#include "tests/snake/snake_fixture.h"

using engine::Input;
using engine::Vec2;
using engine::Vec3;
using snake_tests::SnakeTest;

namespace {

class MovementTest : public SnakeTest {
  protected:
    void SetUp() override {
        SnakeTest::SetUp();
        EmptyBoard();
    }
    void TearDown() override {
        engine::Screen::SetDpi(420);
        SnakeTest::TearDown();
    }
    void SetScore(int value) {
        auto* s = GameFramework::SimpleGame::ScoreManager::Instance();
        s->AddScore(value - s->Score());
    }
    float X() const { return headBody()->position().x; }
    // A finger dragged sideways at 3 px a step (4.5 units a second at 420 dpi, under the limit).
    void DragTo(float x) {
        while (std::fabs(x - finger) > 1e-3f) {
            finger += std::clamp(x - finger, -3.0f, 3.0f);
            Input::InjectTouchMove(0, {finger, 700});
            Steps(1);
        }
    }
    float finger = 540;
};

}  // namespace

TEST_F(MovementTest, ClimbingSpeedRisesByStepsOfTheScore) {
    struct Case {
        int score;
        int stepValue;
        float speed;
    };
    const Case cases[] = {{0, 50, 5},    {49, 50, 5},     {50, 50, 6},  {99, 50, 6}, {499, 50, 14},
                          {500, 50, 15}, {10000, 50, 15}, {-60, 50, 5}, {300, 0, 5}};
    Steps(1);  // the first step clears the pending-hit flags
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        movement()->verticalSpeedAccelerationStepValue = c.stepValue;
        SetScore(c.score);
        EXPECT_FLOAT_EQ(movement()->VerticalSpeed(), c.speed);
    }
}

TEST_F(MovementTest, UnderABlockTheNextBallCatchesUpWithinTheDelay) {
    game()->GameStart();
    Beadcoil::Block* block = PlaceBlock({0, 3}, 10);
    while (block->Value() == 10) Steps(1);
    Steps(1);  // the step after the hit
    ASSERT_TRUE(movement()->wasHittingLastFrame);
    const float gap =
        block->transform()->position().y - (head()->transform()->position().y + head()->Radius());
    ASSERT_GT(gap, 0);
    const float needed = gap / movement()->currentDelayBetweenHits;
    EXPECT_GT(needed, 5);
    EXPECT_FLOAT_EQ(movement()->VerticalSpeed(), needed);
    // With no gap left (the head's top past the block's centre) the stored speed holds.
    head()->movementController->SetPosition_Physical({0, 2.7f, 0});
    EXPECT_FLOAT_EQ(movement()->VerticalSpeed(), needed);
    EXPECT_FALSE(log.Contains("speed : "));
}

TEST_F(MovementTest, NothingMovesTheHeadBeforeTheStart) {
    engine::FindFirstObjectOfType<GameFramework::GameScreenButton>()->gameObject()->SetActive(false);
    Steps(2);
    Input::InjectTouchDown(0, {540, 700});
    Steps(2);
    headBody()->SetVelocity({1, -2});  // after the finger's down, which stops the head
    Input::InjectTouchMove(0, {900, 700});
    Steps(10);
    EXPECT_FALSE(game()->IsGameStarted());
    EXPECT_EQ(headBody()->velocity(), Vec2(1, -2));
    Input::InjectTouchUp(0, {900, 700});
    Steps(1);
}

TEST_F(MovementTest, TheStickFollowsTheFingerStopsAtTheEdgeAndComesBackAtOnce) {
    game()->GameStart();
    Steps(1);
    // 100 px at 420 dpi is 0.6 cm: 3 units at 5 units per centimetre.
    Input::InjectTouchDown(0, {540, 700});
    Steps(2);
    DragTo(640);
    Steps(50);
    const float target = 100.0f / 420.0f * 2.54f * 5.0f;
    EXPECT_NEAR(X(), target, 0.02f);
    EXPECT_NEAR(headBody()->velocity().x, 0, 0.05f);
    EXPECT_NEAR(headBody()->velocity().y, 5, 0.05f);  // full speed once sideways motion stops
    // Far to the right: held at the edge.
    DragTo(1040);
    Steps(20);
    EXPECT_NEAR(X(), 5.275f, 0.01f);
    EXPECT_LE(X(), 5.275f + 1e-3f);
    // Dragging back moves it at once, with no dead zone.
    DragTo(1031);
    EXPECT_LT(headBody()->velocity().x, -0.2f);
    EXPECT_LT(X(), 5.27f);
    Input::InjectTouchUp(0, {1031, 700});
    Steps(2);
    EXPECT_EQ(headBody()->velocity().x, 0);
}

TEST_F(MovementTest, StickCentimetresUseTheScreenDpiOrTheDefault) {
    struct Case {
        float dpi;
        float pixels;
        float centimetres;
    };
    const Case cases[] = {{420, 420, 2.54f}, {0, 326, 2.54f}, {-3, 163, 1.27f}, {160, -80, -1.27f}};
    Beadcoil::GameStick* stick = Beadcoil::GameStick::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        engine::Screen::SetDpi(c.dpi);
        Input::InjectTouchDown(0, {300, 700});
        Frames(1);
        Input::InjectTouchMove(0, {300 + c.pixels, 700});
        Frames(1);
        EXPECT_TRUE(stick->Pressed());
        EXPECT_NEAR(stick->Horizontal(), c.centimetres, 1e-4f);
        Input::InjectTouchUp(0, {300 + c.pixels, 700});
        Frames(2);
    }
}

TEST_F(MovementTest, SwipesPickOneOfFourDirectionsAtAFixedSpeed) {
    struct Case {
        Vec2 to;  // from (540, 900)
        Vec2 velocity;
    };
    const Case cases[] = {
        {{300, 880}, {-5, 0}}, {{560, 1200}, {0, 5}}, {{800, 850}, {5, 0}}, {{540, 600}, {0, -5}}};
    movement()->useSwipe = true;
    SetScore(500);  // no climbing speed in this scheme
    game()->GameStart();
    Steps(1);
    EXPECT_EQ(headBody()->velocity(), Vec2(0, 5));  // up until the first swipe
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to.x);
        Input::InjectTouchDown(0, {540, 900});
        Steps(1);
        Input::InjectTouchMove(0, c.to);
        Steps(2);
        Input::InjectTouchUp(0, c.to);
        Steps(2);
        EXPECT_EQ(headBody()->velocity(), c.velocity);
    }
}

TEST_F(MovementTest, HitAnimationSpeedIsAlwaysAPositiveFiniteNumber) {
    struct Case {
        const char* name;
        engine::AnimationCurve curve;
        float delay;
        float speed;
    };
    const Case cases[] = {
        {"as authored", engine::AnimationCurve({{1, 0.25f}, {10, 0.1f}}), 0.25f, 1},
        {"shorter delay", engine::AnimationCurve({{1, 0.25f}, {10, 0.1f}}), 0.125f, 2},
        {"no delay", engine::AnimationCurve({{1, 0.25f}, {10, 0.1f}}), 0, 1},
        {"default curve, first key 0", engine::AnimationCurve::Linear(0, 0, 1, 1), 1, 1},
        {"default curve, no delay", engine::AnimationCurve::Linear(0, 0, 1, 1), 0, 1},
        {"no keys", engine::AnimationCurve(), 0.5f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        movement()->delayBetweenHitByHitCountCurve = c.curve;
        movement()->currentDelayBetweenHits = c.delay;
        EXPECT_FLOAT_EQ(movement()->BlockHitAnimationSpeed(), c.speed);
    }
    // A block hit at such a delay plays its animation at speed 1.
    movement()->delayBetweenHitByHitCountCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    movement()->currentDelayBetweenHits = 0;
    Beadcoil::Block* block = PlaceBlock({0, 10}, 2);
    block->Hit();
    EXPECT_EQ(block->Value(), 1);
    EXPECT_TRUE(block->animator->enabled());
    EXPECT_FLOAT_EQ(block->animator->GetFloat("speed"), 1);
    Frames(2);
    EXPECT_EQ(block->valueTextComponent->text, "1");
    // At 1 the next hit removes it, with its effect.
    block->Hit();
    EXPECT_TRUE(block->PoolInstanceIsDestroyed());
    ASSERT_EQ(Live<Beadcoil::BlockFx>().size(), 1u);
    EXPECT_EQ(Live<Beadcoil::BlockFx>()[0]->transform()->position(), Vec3(0, 10, 0));
    Seconds(1);  // the effect goes back to its pool once its particles are gone
    EXPECT_TRUE(Live<Beadcoil::BlockFx>().empty());
}
