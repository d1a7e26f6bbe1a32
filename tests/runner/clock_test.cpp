// The obstacle clock: loop modes, delays on the scaled clock, step callbacks, the contact relay.
#include <gtest/gtest.h>

#include "runner/tools/animation_script.h"
#include "runner/tools/collider_bridge.h"
#include "tests/runner/runner_fixture.h"

namespace runner_test {
namespace {

using engine::Vec3;
using runner::ToolScripts::AnimationData;
using runner::ToolScripts::AnimationScript;
using runner::ToolScripts::LoopType;

// Drives the obstacle clock frame by frame and compares the progress it reports with the pose it
// leaves on the moved object. Most tests take a ready script from Clock(), let scaled time pass
// and then read GetCurrentAnimTime(0) and the target's position. The tests for physics bodies and
// for the contact relay build their own objects, because they need settings that Clock() does not
// offer. Whatever a script needs is set while its object is inactive, and activating the object
// starts it.
class ClockTest : public RunnerTest {
  protected:
    // A script moving one object from x 0 to x 10, set up before it starts.
    AnimationScript* Clock(LoopType loop, float delayOnStart = 0, float delayOnFinish = 0, float speed = 1) {
        target = engine::GameObject::Create("Mover");
        auto* go = engine::GameObject::Create("Clock");
        // The object is inactive before the component is added and is activated as the last step,
        // so the script starts with its loop type, speed and item in place rather than with an
        // empty list.
        go->SetActive(false);
        auto* s = go->AddComponent<AnimationScript>();
        s->loopType = loop;
        s->speedFactor = speed;
        AnimationData d;
        d.transform = target->transform();
        d.destValue = {10, 0, 0};
        d.delayOnStart = delayOnStart;
        d.delayOnFinish = delayOnFinish;
        s->animations.push_back(d);
        go->SetActive(true);
        return s;
    }
    // Signed progress after each of n frames.
    std::vector<float> Trace(AnimationScript* s, int n) {
        // Each value is read after its frame has run, so entry 0 holds the progress after the
        // first frame and not the starting value.
        std::vector<float> out;
        for (int i = 0; i < n; ++i) {
            Frames(1);
            out.push_back(s->GetCurrentAnimTime(0));
        }
        return out;
    }
    engine::GameObject* target = nullptr;
};

TEST_F(ClockTest, PingPongRunsForwardThenBackSigned) {
    auto* s = Clock(LoopType::PingPong, 0, 0, 2.0f);  // a pass in 0.5 s
    const auto t = Trace(s, 90);
    float maxSeen = 0, minSeen = 0;
    for (float v : t) {
        maxSeen = std::max(maxSeen, v);
        minSeen = std::min(minSeen, v);
    }
    EXPECT_GT(maxSeen, 0.95f);  // the update that reaches 1 already reads the way back
    // The turn itself reads as the full way back, -1, which is why the minimum can be exact while
    // the maximum stays just short of 1.
    EXPECT_FLOAT_EQ(minSeen, -1.0f);
    // Forward first, then the way back reads negative, then forward again.
    const auto firstNegative = std::find_if(t.begin(), t.end(), [](float v) { return v < 0; });
    // If the clock did not turn back, the all_of check below would pass over the whole trace, so
    // the test stops here instead.
    ASSERT_NE(firstNegative, t.end());
    EXPECT_TRUE(std::all_of(t.begin(), firstNegative, [](float v) { return v >= 0; }));
    // A reading above 0.5 after the first negative one needs a second forward pass.
    EXPECT_TRUE(std::any_of(firstNegative, t.end(), [](float v) { return v > 0.5f; }));
}

TEST_F(ClockTest, LoopEndDelayHoldsTheEndPoseAndReadsZero) {
    auto* s = Clock(LoopType::Loop, 0, 0.5f);
    Seconds(1.0);  // one pass
    // In the end delay: progress 0, the object held at the end.
    std::vector<float> x;
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        EXPECT_EQ(s->GetCurrentAnimTime(0), 0.0f);
        x.push_back(target->transform()->localPosition().x);
    }
    // Zero progress alone would also fit an object sent back to its start; x at 10 tells the two
    // apart.
    EXPECT_EQ(x.back(), 10.0f);
}

TEST_F(ClockTest, DelaysAndPassesRunOnTheScaledClock) {
    runner::GamePlayManager::GlobalSpeedMultiplier = 1.0f;
    // At speed 2 the delay of 1.0 lasts 0.5 s and the pass another 0.5 s. The checks fall at 0.45
    // s (delay), 0.8 s (about 0.6 of the pass) and 1.3 s (finished, and staying at 1).
    auto* s = Clock(LoopType::Once, 1.0f, 0, 2.0f);
    Seconds(0.45);
    EXPECT_EQ(target->transform()->localPosition().x, 0.0f);  // still in the start delay (0.5 s)
    Seconds(0.35);
    EXPECT_GT(s->GetCurrentAnimTime(0), 0.0f);
    Seconds(0.5);
    EXPECT_EQ(s->GetCurrentAnimTime(0), 1.0f);
    EXPECT_EQ(target->transform()->localPosition().x, 10.0f);
    // The global speed scales the clock too.
    runner::GamePlayManager::GlobalSpeedMultiplier = 0.0f;
    s->ResetAnimation();
    s->StartAnimation();
    // At normal speed the delay and the pass would be over after 1 s, so a zero after 3 s shows
    // that a multiplier of 0 stops the clock.
    Seconds(3);
    EXPECT_EQ(s->GetCurrentAnimTime(0), 0.0f);
}

TEST_F(ClockTest, StepCallbacksFireOncePerPassAndItem) {
    auto* s = Clock(LoopType::Loop);
    // The copy moves the same target with the same timing, so both items cross the step in the
    // same pass and report as 0 and 1.
    AnimationData second = s->animations[0];
    s->animations.push_back(second);
    std::vector<int> fired;
    s->OnAnimationStep(0.5f, [&](int item) { fired.push_back(item); });
    // Passes last 1 s. At 0.55 s both items have crossed 0.5, at 0.95 s nothing new may have
    // fired, and at 1.95 s the second pass has added two more calls.
    Seconds(0.55);
    EXPECT_EQ(fired, (std::vector<int>{0, 1}));
    Seconds(0.4);
    EXPECT_EQ(fired.size(), 2u);
    Seconds(1.0);
    EXPECT_EQ(fired.size(), 4u);
}

TEST_F(ClockTest, ItTicksOnlyWhileAGameManagerExists) {
    // The manager has to be gone before the script starts, so it is destroyed at once rather than
    // at the end of a frame.
    engine::DestroyImmediate(gm->gameObject());
    auto* s = Clock(LoopType::Once);
    Seconds(1);
    EXPECT_FALSE(s->isClockRunning());
    EXPECT_EQ(target->transform()->localPosition().x, 0.0f);
}

TEST_F(ClockTest, BodiesMoveByTheirMoveOperations) {
    auto* go = engine::GameObject::Create("Clock");
    go->SetActive(false);
    auto* s = go->AddComponent<AnimationScript>();
    s->animatePhysics = true;
    s->loopType = LoopType::Once;
    target = engine::GameObject::Create("Hammer");
    target->transform()->SetPosition({1, 2, 3});
    AnimationData d;
    d.transform = target->transform();
    d.destValue = {0, 5, 0};
    // As a delta the value is added to the start position: {1, 2, 3} plus {0, 5, 0} gives the {1,
    // 7, 3} expected below.
    d.useDestValueAsDelta = true;
    s->animations.push_back(d);
    go->SetActive(true);
    Seconds(1.2);
    // The test gives the hammer no body, so the one found here comes from running the script with
    // animatePhysics set.
    auto* body = target->GetComponent<engine::RigidBody>();
    ASSERT_TRUE(body);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_FALSE(body->useGravity());
    EXPECT_TRUE(Vec3::Approx(target->transform()->position(), {1, 7, 3}, 1e-3f));
}

TEST_F(ClockTest, TheRelayHearsContactsBelowItsObject) {
    auto* racer = engine::GameObject::Create("Racer");
    racer->SetActive(false);
    racer->AddComponent<engine::RigidBody>()->SetIsKinematic(true);
    auto* inner = engine::GameObject::Create("Inner");
    // The collider sits on a child while the body and the listener sit on the racer, so a contact
    // has to be passed up to be heard.
    inner->transform()->SetParent(racer->transform(), false);
    inner->AddComponent<engine::BoxCollider>();
    auto* listener = racer->AddComponent<runner::ToolScripts::ColliderBridge::ColliderListener>();
    racer->SetActive(true);
    int heard = 0;
    listener->onCollisionEnter = [&](const engine::Collision&) { heard++; };
    auto* wall = engine::GameObject::Create("Wall");
    wall->transform()->SetPosition({0, 0, 0.5f});
    wall->AddComponent<engine::BoxCollider>();
    Frames(3);
    // Through the inner object's bridge and the body's object: twice, as the handlers expect.
    EXPECT_EQ(heard, 2);
    // The test adds no bridge itself; the listener put it on the child that carries the collider.
    EXPECT_TRUE(inner->GetComponent<runner::ToolScripts::ColliderBridge::ColliderBridge>());
}

}  // namespace
}  // namespace runner_test
