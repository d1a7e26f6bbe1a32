/*
 * Exercises the tween engine by building tweens and sequences, stepping the fixture with Frames(n)
 * and comparing values, callbacks and handle state at chosen frames. One frame advances time by
 * 1/60 s, so 30 frames are half a second, and the expected numbers follow from that. Tweens drive
 * either a local Value through its getter and setter or the transform of a created GameObject.
 * Setters chained on a new tween configure it before the first Frames call runs it. Tests that
 * destroy a target also read the fixture's log, since such a tween must end without reporting an
 * error.
 */
#include "engine/tween/tween.h"

#include <string>
#include <vector>

#include "engine/tween/tween_shortcuts.h"
#include "tests/support/engine_fixture.h"

using engine::Ease;
using engine::GameObject;
using engine::LoopType;
using engine::Time;
using engine::TweenHandle;
using engine::Vec3;
namespace tween = engine::tween;
using testing_support::EngineTest;

namespace {

// A float the tests drive, with its getter and setter.
struct Value {
    float v = 0;
    // The returned lambdas hold the address of this Value, so it must stay where it is for as long
    // as a tween can still call them.
    auto Get() {
        return [this] { return v; };
    }
    auto Set() {
        return [this](float x) { v = x; };
    }
};

}  // namespace

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsExactlyAtOne) {
    // Walks the enum by number, so it relies on the enumerators having consecutive values with
    // Unset first and InOutBounce last. An ease added after InOutBounce would not be covered until
    // this bound moves.
    for (int e = static_cast<int>(Ease::Unset); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        auto ease = static_cast<Ease>(e);
        // The comparisons are exact because tweens are expected to land on their end value to the
        // bit. Progress outside 0..1 is clamped: -0.5 gives 0 and 1.5 gives 1, even for eases that
        // overshoot in between.
        EXPECT_EQ(engine::Evaluate(ease, 0.0f), 0.0f) << e;
        EXPECT_EQ(engine::Evaluate(ease, 1.0f), 1.0f) << e;
        EXPECT_EQ(engine::Evaluate(ease, -0.5f), 0.0f) << e;
        EXPECT_EQ(engine::Evaluate(ease, 1.5f), 1.0f) << e;
    }
}

TEST(EaseTest, ShapesAtTheMiddle) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // The expected values come from the curve formulas: InQuad is 0.5 * 0.5 = 0.25, InOutQuad at
    // 0.25 is 2 * 0.0625 = 0.125, and InCirc is 1 - sqrt(1 - 0.25) = 0.1339746. Unset is expected
    // to match OutQuad here, 0.75. InBack dips below zero, so a negative result is right.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},     {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},     {Ease::Unset, 0.5f, 0.75f},
        {Ease::InCubic, 0.5f, 0.125f},    {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutSine, 0.5f, 0.5f},    {Ease::OutSine, 0.5f, 0.70710678f},
        {Ease::InCirc, 0.5f, 0.1339746f}, {Ease::InBack, 0.5f, -0.0876975f},
    };
    for (const Case& c : cases) EXPECT_NEAR(engine::Evaluate(c.ease, c.t), c.expected, 1e-5f) << int(c.ease);
}

TEST(EaseTest, OutBounceNeverOvershoots) {
    // Samples 10001 points finely enough to land close to the joins between the bounce's arcs,
    // where rounding could push a result past 1. ASSERT ends the test at the first bad sample
    // instead of reporting thousands.
    for (int i = 0; i <= 10000; ++i) {
        float v = engine::Evaluate(Ease::OutBounce, static_cast<float>(i) / 10000.0f);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

TEST_F(EngineTest, TweenReachesItsEndValueExactlyAndInTime) {
    // Going from 0.1 to 0.7 is picked because neither is exact in binary: start + (end - start)
    // need not give 0.7f back. The exact comparisons below therefore need the end value itself to
    // be written on the last frame.
    Value a, b;
    a.v = 0.1f;
    b.v = 0.1f;
    int completes = 0;
    tween::To<float>(a.Get(), a.Set(), 0.7f, 0.5f).SetEase(Ease::OutBounce).OnComplete([&] { ++completes; });
    tween::To<float>(b.Get(), b.Set(), 0.7f, 0.5f).SetEase(Ease::InOutBack);
    Frames(29);
    EXPECT_NE(a.v, 0.7f);
    EXPECT_EQ(completes, 0);
    Frames(1);  // 30 frames: half a second
    EXPECT_EQ(a.v, 0.7f);
    EXPECT_EQ(b.v, 0.7f);
    EXPECT_EQ(completes, 1);
    // Running on past the end shows that completion is reported once and that finished tweens are
    // removed by themselves, which brings the active count to 0.
    Frames(10);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(tween::TotalActive(), 0);
}

TEST_F(EngineTest, TweenReadsItsStartWhenItStartsAfterTheDelay) {
    Value x;
    // The delay takes 30 frames and the tween another 60. The getter must be read when the delay
    // ends, not when the tween is made.
    tween::To<float>(x.Get(), x.Set(), 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Frames(15);
    x.v = 5;  // moved during the delay: the tween starts from here
    Frames(15);
    EXPECT_FLOAT_EQ(x.v, 5);
    Frames(30);
    // Half way from the start read late: 5 + (10 - 5) * 0.5 = 7.5. A start captured at creation,
    // 0, would give 5 here.
    EXPECT_NEAR(x.v, 7.5f, 1e-4f);
    Frames(30);
    EXPECT_EQ(x.v, 10);
}

TEST_F(EngineTest, YoyoLoopReturnsToItsStart) {
    Value x;
    x.v = 1;
    int steps = 0;
    bool done = false;
    // Two loops of 9 frames each, one up and one back. The step callback runs at the end of each
    // loop, including the last, where the completion callback runs too.
    tween::To<float>(x.Get(), x.Set(), 1.3f, 0.15f)
        .SetLoops(2, LoopType::Yoyo)
        .SetEase(Ease::InOutSine)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { done = true; });
    Frames(9);  // 0.15 s: at the top
    EXPECT_NEAR(x.v, 1.3f, 1e-5f);
    EXPECT_EQ(steps, 1);
    Frames(9);
    // An even number of yoyo loops ends at the start value, not at 1.3, and it has to be exact.
    EXPECT_EQ(x.v, 1.0f);
    EXPECT_EQ(steps, 2);
    EXPECT_TRUE(done);
}

TEST_F(EngineTest, EndlessYoyoKeepsSwingingBetweenTheEnds) {
    Value x;
    auto h =
        tween::To<float>(x.Get(), x.Set(), 2.0f, 0.5f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::Linear);
    // Both bounds begin outside the range 0..2 on the wrong side, so the first sample replaces
    // them both.
    float lo = 10, hi = -10;
    // 300 frames are 5 s, ten loops of 0.5 s, which is the loop count checked below. The linear
    // tween moves 2 / 30 = 0.067 a frame, more than the 0.05 tolerance, so the samples have to
    // come close to the ends themselves.
    for (int i = 0; i < 300; ++i) {
        Frames(1);
        lo = std::min(lo, x.v);
        hi = std::max(hi, x.v);
    }
    EXPECT_NEAR(lo, 0.0f, 0.05f);
    EXPECT_NEAR(hi, 2.0f, 0.05f);
    EXPECT_TRUE(h.isActive());
    EXPECT_EQ(h.CompletedLoops(), 10);
}

TEST_F(EngineTest, RestartAndIncrementalLoops) {
    Value r, inc;
    // The two tweens differ in loop type alone. Restart goes back to 0 for each loop, while
    // Incremental begins each loop where the last one ended: after 1.5 loops they stand at 0.5 and
    // 1 + 0.5 = 1.5.
    tween::To<float>(r.Get(), r.Set(), 1.0f, 0.5f).SetLoops(3, LoopType::Restart).SetEase(Ease::Linear);
    tween::To<float>(inc.Get(), inc.Set(), 1.0f, 0.5f)
        .SetLoops(3, LoopType::Incremental)
        .SetEase(Ease::Linear);
    Frames(45);  // 1.5 loops
    EXPECT_NEAR(r.v, 0.5f, 1e-4f);
    EXPECT_NEAR(inc.v, 1.5f, 1e-4f);
    Frames(45);
    // After its last loop Restart stays on the end value and does not jump back to 0.
    EXPECT_EQ(r.v, 1.0f);
    EXPECT_NEAR(inc.v, 3.0f, 1e-5f);
}

TEST_F(EngineTest, SequenceWithJoinAndIntervalEndsAtTheRightTimeAndValues) {
    auto* go = GameObject::Create("box");
    Value fade;
    std::vector<std::string> order;
    bool done = false;
    auto seq = tween::Sequence();
    // Join starts the fade together with the move appended before it and does not lengthen the
    // sequence. The timeline is: move 0 to 0.5 s, fade 0 to 0.25 s, interval to 0.75 s, callback
    // at 0.75 s, scale 0.75 to 1.25 s.
    seq.Append(tween::Move(go->transform(), Vec3(2, 0, 0), 0.5f).SetEase(Ease::Linear))
        .Join(tween::To<float>(fade.Get(), fade.Set(), 1.0f, 0.25f).SetEase(Ease::Linear))
        .AppendInterval(0.25f)
        .AppendCallback([&] { order.push_back("mid"); })
        .Append(tween::Scale(go->transform(), 3.0f, 0.5f).SetEase(Ease::Linear))
        .OnComplete([&] { done = true; });
    EXPECT_FLOAT_EQ(seq.Duration(), 1.25f);

    Frames(15);  // 0.25 s: the joined fade is done, the move is half way
    EXPECT_EQ(fade.v, 1.0f);
    EXPECT_NEAR(go->transform()->position().x, 1.0f, 1e-4f);
    Frames(30);  // 0.75 s: the interval is over, the callback ran, the scale has not begun
    EXPECT_EQ(go->transform()->position().x, 2.0f);
    EXPECT_EQ(order.size(), 1u);
    EXPECT_NEAR(go->transform()->localScale().x, 1.0f, 1e-4f);
    // One second in, the scale is half done: 1 + (3 - 1) * 0.5 = 2.
    Frames(15);
    EXPECT_NEAR(go->transform()->localScale().x, 2.0f, 1e-4f);
    EXPECT_FALSE(done);
    Frames(15);  // 1.25 s
    EXPECT_TRUE(done);
    EXPECT_EQ(go->transform()->localScale(), Vec3(3, 3, 3));
    EXPECT_EQ(go->transform()->position(), Vec3(2, 0, 0));
    EXPECT_EQ(order.size(), 1u);
    EXPECT_FALSE(seq.isActive());
}

TEST_F(EngineTest, SequenceInsertPrependAndRestartingLoops) {
    Value a, b;
    auto seq = tween::Sequence();
    // Insert puts b at 0.25 s to 0.75 s, overlapping a at 0 to 0.5 s. The interval prepended
    // afterwards shifts both by 0.5 s, so a runs from 0.5 to 1 s and b from 0.75 to 1.25 s.
    // Duration(false) gives the length of one loop, 1.25 s.
    seq.Append(tween::To<float>(a.Get(), a.Set(), 1.0f, 0.5f).SetEase(Ease::Linear))
        .Insert(0.25f, tween::To<float>(b.Get(), b.Set(), 4.0f, 0.5f).SetEase(Ease::Linear))
        .PrependInterval(0.5f)
        .SetLoops(2, LoopType::Restart);
    EXPECT_FLOAT_EQ(seq.Duration(false), 1.25f);
    Frames(29);  // inside the prepended interval: nothing moved
    EXPECT_EQ(a.v, 0.0f);
    EXPECT_EQ(b.v, 0.0f);
    Frames(41);  // 1.1667 s: a is done, b still runs
    EXPECT_EQ(a.v, 1.0f);
    // b has run 1.1667 - 0.75 = 0.4167 s of its 0.5 s, so it stands near 3.333.
    EXPECT_NEAR(b.v, 4.0f * (1.1666667f - 0.75f) / 0.5f, 1e-3f);
    // 105 frames are 1.75 s, and loop two began at 1.25 s. It replays the prepended interval as
    // well, so a is just about to start, and b must have been put back to 0 although its own turn
    // has not come.
    Frames(35);  // 0.5 s into loop two: everything back at its start
    EXPECT_NEAR(a.v, 0.0f, 1e-5f);
    EXPECT_EQ(b.v, 0.0f);
    Frames(45);  // 2.5 s: the end
    EXPECT_EQ(a.v, 1.0f);
    EXPECT_EQ(b.v, 4.0f);
    EXPECT_FALSE(seq.isActive());
}

TEST_F(EngineTest, KillByIdLeavesOtherTweensRunning) {
    Value a, b, c;
    tween::To<float>(a.Get(), a.Set(), 1.0f, 1.0f).SetId("gameA");
    tween::To<float>(b.Get(), b.Set(), 1.0f, 1.0f).SetId("gameB");
    // A delayed call carries an id like a tween, so it is part of the count of 2 and must not fire
    // after the kill.
    auto dc = tween::DelayedCall(0.5f, [&] { c.v = 1; }).SetId("gameA");
    Frames(10);
    EXPECT_EQ(tween::KillById("gameA"), 2);
    float frozen = a.v;
    // 70 frames in total take b past its 1 s, while a must not change by a single bit.
    Frames(60);
    EXPECT_EQ(a.v, frozen);
    EXPECT_EQ(c.v, 0.0f);
    EXPECT_FALSE(dc.isActive());
    EXPECT_EQ(b.v, 1.0f);
}

TEST_F(EngineTest, KillAllSparesTweensOfKeptObjects) {
    auto* kept = GameObject::Create("shell");
    engine::DontDestroyOnLoad(kept);
    auto* local = GameObject::Create("level");
    Value loose;
    auto k = tween::MoveX(kept->transform(), 5, 1);
    auto l = tween::MoveX(local->transform(), 5, 1);
    auto u = tween::To<float>(loose.Get(), loose.Set(), 1, 1);
    auto d = tween::DelayedCall(1, [] {});
    // Counts the tween on the ordinary object, the one on a plain float and the delayed call.
    // Having no target does not spare a tween; having one marked DontDestroyOnLoad does.
    // KillAllEverywhere then takes the one left over.
    EXPECT_EQ(tween::KillAll(), 3);
    EXPECT_TRUE(k.isActive());
    EXPECT_FALSE(l.isActive());
    EXPECT_FALSE(u.isActive());
    EXPECT_FALSE(d.isActive());
    EXPECT_EQ(tween::KillAllEverywhere(), 1);
}

TEST_F(EngineTest, KillByTargetAlsoTakesAnObjectsComponents) {
    auto* go = GameObject::Create("prop");
    auto* other = GameObject::Create("other");
    tween::MoveX(go->transform(), 1, 1);
    tween::Scale(go->transform(), 2, 1);
    auto keep = tween::MoveX(other->transform(), 1, 1);
    EXPECT_TRUE(tween::IsTweening(go->transform()));
    // Both tweens target the transform, not the object, yet killing by object finds them through
    // its components. The tween on the other object's transform stays.
    EXPECT_EQ(tween::Kill(go), 2);
    EXPECT_FALSE(tween::IsTweening(go->transform()));
    EXPECT_TRUE(keep.isActive());
}

// Through the index by target: the object's own and its components' tweens, in creation order,
// following a change of target, and only top-level ones (a nested tween goes with its sequence).
TEST_F(EngineTest, TargetQueriesFollowRetargetingAndKeepCreationOrder) {
    auto* go = GameObject::Create("prop");
    auto* other = GameObject::Create("other");
    std::vector<std::string> completed;
    Value v;
    // The name is captured by value because the parameter is gone when make returns, long before
    // the callback runs.
    auto make = [&](const engine::Object* target, std::string name) {
        return tween::To<float>(v.Get(), v.Set(), 1.0f, 10.0f)
            .SetTarget(target)
            .OnComplete([&completed, name] { completed.push_back(name); });
    };
    make(go->transform(), "a");
    auto moved = make(other, "b");
    make(go, "c");
    auto nested = make(go->transform(), "nested");
    // Appending takes this tween out of the top level, so it is missing from the counts below
    // although its target is still go's transform.
    tween::Sequence().Append(nested);
    moved.SetTarget(go->transform());  // made before "c": still second
    EXPECT_FALSE(tween::IsTweening(other)) << "its only tween went to another target";
    for (int i = 0; i < 50; ++i) make(other->transform(), "x");

    // The transform itself has a and the retargeted b. Asking for the object adds c, which targets
    // go directly, making 3.
    EXPECT_EQ(tween::TweensOf(go->transform()).size(), 2u);
    EXPECT_EQ(tween::TweensOf(go).size(), 3u);
    // Passing true completes each tween before it is killed, so the completion callbacks record
    // the order in which the index is walked.
    EXPECT_EQ(tween::Kill(go, true), 3);
    EXPECT_EQ(completed, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(nested.isActive()) << "nested: its sequence decides";
    EXPECT_EQ(tween::TweensOf(other->transform()).size(), 50u);
    EXPECT_EQ(tween::Kill(other), 50);
}

TEST_F(EngineTest, DelayedCallOnUnscaledTimeFiresAtTimeScaleZero) {
    Time::SetTimeScale(0);
    int real = 0, game = 0;
    tween::DelayedCall(0.1f, [&] { ++real; });
    // Passing false puts this call on scaled time, which stands still at time scale 0. The call
    // above leaves the argument out and runs on unscaled time.
    tween::DelayedCall(
        0.1f, [&] { ++game; }, false);
    Frames(5);
    EXPECT_EQ(real, 0);
    Frames(1);  // 0.1 s of real time
    EXPECT_EQ(real, 1);
    Frames(60);
    EXPECT_EQ(game, 0);
    Time::SetTimeScale(1);
    // The scaled call has waited with its full 0.1 s left, so it needs 6 frames once time moves
    // again.
    Frames(6);
    EXPECT_EQ(game, 1);
    EXPECT_EQ(real, 1);
}

namespace {
class Starter : public engine::Component {
    ENGINE_COMPONENT(Starter, "Tests.TweenStarter")
  public:
    // Must be set before the delayed call fires, since the callback writes through it unchecked.
    int* fired = nullptr;
    int madeOnFrame = -1;
    int firedOnFrame = -1;

  protected:
    void Update() override {
        // The frame number doubles as a latch: it is -1 until the first Update, so the call is
        // scheduled once.
        if (madeOnFrame >= 0) return;
        madeOnFrame = Time::frameCount();
        tween::DelayedCall(0, [this] {
            ++*fired;
            firedOnFrame = Time::frameCount();
        });
    }
};
}  // namespace

TEST_F(EngineTest, ZeroSecondDelayedCallFiresOnTheNextFrame) {
    int fired = 0;
    auto* s = GameObject::Create("s")->AddComponent<Starter>();
    s->fired = &fired;
    // Update schedules the call during this frame. A zero delay must still wait for the next one,
    // so nothing has fired yet.
    Frames(1);
    EXPECT_EQ(fired, 0);
    Frames(1);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(s->firedOnFrame, s->madeOnFrame + 1);
}

TEST_F(EngineTest, TweenOnADestroyedObjectStopsWithoutError) {
    auto* go = GameObject::Create("doomed");
    bool completed = false, killed = false;
    int updatesAfter = 0;
    bool destroyed = false;
    // The update callback adds the flag as 0 or 1, so it counts updates that come after the
    // destruction and ignores the earlier ones.
    tween::Move(go->transform(), Vec3(5, 0, 0), 1)
        .OnUpdate([&] { updatesAfter += destroyed; })
        .OnComplete([&] { completed = true; })
        .OnKill([&] { killed = true; });
    Frames(10);
    engine::Destroy(go);
    destroyed = true;
    // The tween had about 50 frames left, so 70 would have completed it had it gone on.
    Frames(70);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(killed);  // silently
    EXPECT_EQ(updatesAfter, 0);
    EXPECT_EQ(tween::TotalActive(), 0);
    EXPECT_EQ(log.Errors(), 0) << log.Dump();
}

// Control calls on a tween whose target is gone (before the tween phase noticed) end it just as
// silently: no error, no callbacks.
TEST_F(EngineTest, ControlsOnATweenOfAGoneTargetKillItSilently) {
    using Control = void (*)(TweenHandle&);
    const Control controls[] = {
        [](TweenHandle& h) { h.Complete(); }, [](TweenHandle& h) { h.Kill(true); },
        [](TweenHandle& h) { h.Goto(0.5f); }, [](TweenHandle& h) { h.Restart(); },
        [](TweenHandle& h) { h.Rewind(); },   [](TweenHandle&) { tween::KillAll(true); },
    };
    for (Control control : controls) {
        auto* go = GameObject::Create("gone");
        bool called = false;
        TweenHandle h = tween::Move(go->transform(), Vec3(5, 0, 0), 1)
                            .OnComplete([&] { called = true; })
                            .OnKill([&] { called = true; })
                            .OnRewind([&] { called = true; })
                            .OnPlay([&] { called = true; });
        Frames(3);
        // The target goes at once and no frame runs before the control call, so the control itself
        // has to notice that it is gone.
        engine::DestroyImmediate(go);
        control(h);
        EXPECT_FALSE(h.isActive());
        EXPECT_FALSE(called);
        Frames(1);
    }
    EXPECT_EQ(log.Errors(), 0) << log.Dump();
}

TEST_F(EngineTest, TweenInsideASequenceSkipsItsDeadTarget) {
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    bool done = false;
    auto seq = tween::Sequence();
    // The first half second belongs to a and the second to b. Losing a must not end the sequence
    // or keep b from its turn.
    seq.Append(tween::MoveX(a->transform(), 1, 0.5f)).Append(tween::MoveX(b->transform(), 1, 0.5f));
    seq.OnComplete([&] { done = true; });
    Frames(5);
    engine::Destroy(a);
    // With the 5 frames before, this makes 65, past the sequence's 60.
    Frames(60);
    EXPECT_TRUE(done);
    EXPECT_EQ(b->transform()->position().x, 1.0f);
    EXPECT_EQ(log.Errors(), 0) << log.Dump();
}

TEST_F(EngineTest, LocalRotateBeyond360NeverTakesTheShortWay) {
    auto* wheel = GameObject::Create("wheel");
    auto* tilt = GameObject::Create("tilt");
    tilt->transform()->SetLocalEulerAngles(Vec3(0, 0, 330));  // reads as -30
    // 720 degrees in 2 s is 360 a second: 180 after 30 frames, 270 after 45, and 450, read as 90,
    // after 75. The default mode must keep the whole two turns.
    tween::LocalRotate(wheel->transform(), Vec3(0, 0, 720), 2).SetEase(Ease::Linear);
    tween::LocalRotate(tilt->transform(), Vec3(0, 0, 0), 1).SetEase(Ease::Linear);
    Frames(30);  // a quarter of the way: 180 degrees
    EXPECT_NEAR(wheel->transform()->localEulerAngles().z, 180, 0.01f);
    // From -30 to 0, half way is -15, which reads as 345. Starting from 330 instead would give
    // 165.
    EXPECT_NEAR(tilt->transform()->localEulerAngles().z, 345, 0.01f);  // half way back from -30
    Frames(15);                                                        // 270
    EXPECT_NEAR(wheel->transform()->localEulerAngles().z, 270, 0.01f);
    Frames(30);  // 360 + 90
    EXPECT_NEAR(wheel->transform()->localEulerAngles().z, 90, 0.01f);
    Frames(45);
    float z = wheel->transform()->localEulerAngles().z;
    // Two full turns end at 0, but rounding may leave the angle just below 360, so both sides are
    // accepted.
    EXPECT_TRUE(z < 0.01f || z > 359.99f) << z;
}

TEST_F(EngineTest, FastRotationTakesTheShortWay) {
    auto* t = GameObject::Create("t")->transform();
    // In Fast mode 720 is the same orientation as the start, so the shortest way is no turn at all
    // and the angle is still 0 in the middle of the tween.
    tween::LocalRotate(t, Vec3(0, 0, 720), 1, engine::RotateMode::Fast);
    Frames(30);
    float z = t->localEulerAngles().z;
    EXPECT_TRUE(z < 0.01f || z > 359.99f) << z;
}

TEST_F(EngineTest, FromRelativeAndSpeedBased) {
    auto* t = GameObject::Create("t")->transform();
    t->SetPosition(Vec3(1, 0, 0));
    // From() turns the tween round: 5 becomes the start and the current position, 1, becomes the
    // end.
    tween::MoveX(t, 5, 1).From().SetEase(Ease::Linear);
    EXPECT_EQ(t->position().x, 5.0f);  // applied at once
    Frames(60);
    EXPECT_EQ(t->position().x, 1.0f);

    Value rel, speed;
    rel.v = 2;
    // Relative means that 3 is added to the value at the start, so the end is 2 + 3 = 5.
    tween::To<float>(rel.Get(), rel.Set(), 3.0f, 0.5f).SetRelative();
    // With SetSpeedBased the last argument is a speed, not a time: 10 units at 5 a second take 2
    // s, so the value is 5 after 60 frames and 10 after 120.
    tween::To<float>(speed.Get(), speed.Set(), 10.0f, 5.0f)
        .SetSpeedBased()
        .SetEase(Ease::Linear);  // 5 per second
    Frames(60);
    EXPECT_EQ(rel.v, 5.0f);
    EXPECT_NEAR(speed.v, 5.0f, 1e-4f);
    Frames(60);
    EXPECT_EQ(speed.v, 10.0f);
}

TEST_F(EngineTest, ControlPauseRestartRewindCompleteGoto) {
    Value x;
    std::vector<std::string> calls;
    // With auto-kill off the tween survives its completion, and the handle can still rewind,
    // restart and play it backwards below.
    auto h = tween::To<float>(x.Get(), x.Set(), 1.0f, 1.0f)
                 .SetEase(Ease::Linear)
                 .SetAutoKill(false)
                 .OnStart([&] { calls.push_back("start"); })
                 .OnComplete([&] { calls.push_back("complete"); })
                 .OnRewind([&] { calls.push_back("rewind"); });
    Frames(30);
    h.Pause();
    EXPECT_FALSE(h.isPlaying());
    Frames(30);
    EXPECT_NEAR(x.v, 0.5f, 1e-4f);
    // Complete works on a paused tween too: it jumps to the end and runs the completion callback.
    h.Complete();
    EXPECT_EQ(x.v, 1.0f);
    EXPECT_TRUE(h.isActive());  // auto-kill off
    EXPECT_TRUE(h.isComplete());
    h.Rewind();
    EXPECT_EQ(x.v, 0.0f);
    h.Goto(0.25f);
    EXPECT_NEAR(x.v, 0.25f, 1e-5f);
    // Restart runs all 60 frames again from 0, not from the 0.25 that Goto left.
    h.Restart();
    Frames(60);
    EXPECT_EQ(x.v, 1.0f);
    // Restart adds a second "complete" but neither another "start" nor another "rewind".
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "complete", "rewind", "complete"}));
    h.PlayBackwards();
    Frames(30);
    EXPECT_NEAR(x.v, 0.5f, 1e-4f);
    h.Kill();
    EXPECT_FALSE(h.isActive());
    h.Play();  // ignored on a dead handle
}

TEST_F(EngineTest, CallbackOrderAndExceptionsKillTheTween) {
    Value x;
    std::vector<std::string> calls;
    tween::To<float>(x.Get(), x.Set(), 1.0f, 0.1f)
        .OnStart([&] { calls.push_back("start"); })
        .OnUpdate([&] {
            // Folds the repeated updates into one entry. Reading back() relies on the start
            // callback having run first, since it is undefined on an empty vector.
            if (calls.back() != "update") calls.push_back("update");
        })
        .OnStepComplete([&] { calls.push_back("step"); })
        .OnComplete([&] { calls.push_back("complete"); })
        .OnKill([&] { calls.push_back("kill"); });
    Frames(10);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "update", "step", "complete", "kill"}));

    int after = 0;
    // An exception from the setter must be logged and end this tween alone. The delayed call made
    // after it is due at 12 frames and must still fire within the 20.
    auto bad = tween::To<float>([] { return 0.0f; }, [](float) { throw std::runtime_error("setter broke"); },
                                1.0f, 1.0f);
    tween::DelayedCall(0.2f, [&] { ++after; });
    Frames(20);
    EXPECT_TRUE(log.Contains("setter broke"));
    EXPECT_FALSE(bad.isActive());
    EXPECT_EQ(after, 1);
}

TEST_F(EngineTest, TweenOnUnscaledTimeRunsWhilePaused) {
    Time::SetTimeScale(0);
    Value scaled, unscaled;
    tween::To<float>(scaled.Get(), scaled.Set(), 1.0f, 0.5f);
    // SetUpdate(true) moves the tween to unscaled time, so it finishes its 0.5 s while the other
    // one has not moved.
    tween::To<float>(unscaled.Get(), unscaled.Set(), 1.0f, 0.5f).SetUpdate(true);
    Frames(30);
    EXPECT_EQ(scaled.v, 0.0f);
    EXPECT_EQ(unscaled.v, 1.0f);
}

TEST_F(EngineTest, ShakeAndPunchReturnToTheStart) {
    auto* a = GameObject::Create("a")->transform();
    auto* b = GameObject::Create("b")->transform();
    a->SetPosition(Vec3(1, 2, 3));
    float maxOffset = 0;
    tween::ShakePosition(a, 0.5f, Vec3(0.1f, 0.1f, 0.1f), 10, 90).OnUpdate([&] {
        maxOffset = std::max(maxOffset, (a->position() - Vec3(1, 2, 3)).Magnitude());
    });
    tween::PunchScale(b, Vec3(0.3f, 0.3f, 0.3f), 0.5f);
    Frames(15);
    EXPECT_GT(maxOffset, 0.01f);
    // Each axis may move by up to 0.1, so the longest offset is 0.1 * sqrt(3), about 0.173, plus a
    // little for rounding.
    EXPECT_LE(maxOffset, 0.1f * 1.7321f + 1e-4f);
    EXPECT_NE(b->localScale(), Vec3(1, 1, 1));
    // 35 frames are past the 30 that both effects last. They must leave exactly the starting
    // values, with no offset left behind.
    Frames(20);
    EXPECT_EQ(a->position(), Vec3(1, 2, 3));
    EXPECT_EQ(b->localScale(), Vec3(1, 1, 1));
}

TEST_F(EngineTest, EndlessShakeKeepsRunningUntilKilled) {
    auto* t = GameObject::Create("washer")->transform();
    auto h = tween::ShakePosition(t, 0.1f, 0.1f, 10, 90, true).SetLoops(-1);
    // One shake lasts 6 frames, so this covers 20 loops without the tween ending by itself.
    Frames(120);
    EXPECT_TRUE(h.isActive());
    h.Kill();
    Frames(1);
    EXPECT_EQ(tween::TotalActive(), 0);
}

namespace {
class Waiter : public engine::Component {
    ENGINE_COMPONENT(Waiter, "Tests.TweenWaiter")
  public:
    float* value = nullptr;
    bool done = false;
    // Starts the tween and suspends until it completes. The value pointer must be set before this
    // runs, because the tween's lambdas read and write through it.
    engine::Routine Run() {
        auto h = tween::To<float>([this] { return *value; }, [this](float v) { *value = v; }, 1.0f, 0.25f);
        co_await h.WaitForCompletion();
        done = true;
    }
};
}  // namespace

TEST_F(EngineTest, RoutineWaitsForATween) {
    Value x;
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    w->value = &x.v;
    w->StartRoutine(w->Run());
    Frames(14);
    EXPECT_FALSE(w->done);
    // The tween ends on frame 15. The second frame leaves room for the routine to resume after
    // that.
    Frames(2);
    EXPECT_TRUE(w->done);
    EXPECT_EQ(x.v, 1.0f);
}

TEST_F(EngineTest, LoopedSequencePlaysBackwardsAcrossItsLoops) {
    Value a;
    std::vector<float> seen;
    auto seq = tween::Sequence();
    seq.Append(tween::To<float>(a.Get(), a.Set(), 1.0f, 1.0f).SetEase(Ease::Linear))
        .SetLoops(2, LoopType::Restart)
        .SetAutoKill(false);
    // Two loops take 120 frames; one more makes sure the end has been reached.
    Frames(121);
    EXPECT_TRUE(seq.isComplete());
    EXPECT_EQ(a.v, 1.0f);
    seq.PlayBackwards();
    // Time runs back from 2 s to 1.5 s, the middle of loop two. The next 60 frames lead to 0.5 s,
    // the middle of loop one, so the value is 0.5 both times.
    Frames(30);  // back half a loop
    EXPECT_NEAR(a.v, 0.5f, 1e-4f);
    Frames(60);  // into the first loop
    EXPECT_NEAR(a.v, 0.5f, 1e-4f);
    // 30 frames are left and 40 run: the sequence stops at its beginning and no longer plays, but
    // it stays active because auto-kill is off.
    Frames(40);
    EXPECT_EQ(a.v, 0.0f);
    EXPECT_FALSE(seq.isPlaying());
    EXPECT_TRUE(seq.isActive());
}

// A callback that nests an older, untouched tween into a sequence moves it out of the list the
// tween pass walks: the pass must neither skip the tweens after it nor read past the list's end.
TEST_F(EngineTest, NestingATweenFromACallbackKeepsThePassWhole) {
    Value b, a, c;
    TweenHandle tb = tween::To<float>(b.Get(), b.Set(), 1.0f, 1.0f).SetEase(Ease::Linear);
    tb.Pause();  // fresh: may still join a sequence
    engine::SequenceHandle seq;
    // 0.01 s is shorter than a frame, so this tween completes during the first pass and its
    // callback changes the list while it is being walked. seq is captured by reference because it
    // gets its sequence further down.
    tween::To<float>(a.Get(), a.Set(), 1.0f, 0.01f).SetEase(Ease::Linear).OnComplete([&seq, tb] {
        seq.Append(tb);
    });
    tween::To<float>(c.Get(), c.Set(), 1.0f, 1.0f).SetEase(Ease::Linear);
    seq = tween::Sequence();  // made last: still open when the first pass reaches the callback
    Frames(1);
    EXPECT_EQ(a.v, 1.0f);
    EXPECT_NEAR(c.v, 1.0f / 60.0f, 1e-4f);  // moved in the frame the nesting happened
    Frames(1);
    EXPECT_NEAR(c.v, 2.0f / 60.0f, 1e-4f);
    EXPECT_GT(b.v, 0.0f);  // driven by the sequence now
    EXPECT_EQ(this->log.Errors(), 0) << this->log.Dump();
}
