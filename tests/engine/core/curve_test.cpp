/*
 * Checks the arithmetic and the key list of AnimationCurve: what Evaluate gives at, between and
 * outside the keys, and how adding, moving and removing keys keeps them in time order with no time
 * used twice. A key is written as time, value, incoming slope, outgoing slope. The tests build
 * their own curves and share no state.
 */
#include "engine/core/curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

TEST(AnimationCurveTest, EmptyAndSingleKey) {
    AnimationCurve empty;
    EXPECT_EQ(empty.Evaluate(0.5f), 0.0f);
    EXPECT_EQ(empty.length(), 0);
    EXPECT_EQ(empty.FirstValue(), 0.0f);

    AnimationCurve one({{2.0f, 7.0f, 1.0f, 1.0f}});
    for (float t : {-10.0f, 2.0f, 50.0f}) EXPECT_EQ(one.Evaluate(t), 7.0f);
}

TEST(AnimationCurveTest, LinearEaseAndConstant) {
    AnimationCurve lin = AnimationCurve::Linear(1, 10, 3, 20);
    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    AnimationCurve flat = AnimationCurve::Constant(0, 2, 4);
    struct Case {
        float t, linear, eased;
    };
    // Outside the keys the curve holds the end values.
    for (const Case& c :
         {Case{-5, 10, 0}, Case{0, 10, 0}, Case{0.25f, 10, 0.15625f}, Case{0.5f, 10, 0.5f}, Case{1, 10, 1},
          Case{1.5f, 12.5f, 1}, Case{2, 15, 1}, Case{3, 20, 1}, Case{9, 20, 1}}) {
        // Linear runs from (1, 10) to (3, 20) with slope 5, so t = 1.5 gives 10 + 0.5 * 5 = 12.5.
        // The ease follows 3t^2 - 2t^3: at 0.25 that is 0.1875 - 0.03125 = 0.15625.
        EXPECT_NEAR(lin.Evaluate(c.t), c.linear, 1e-5f) << c.t;
        EXPECT_NEAR(ease.Evaluate(c.t), c.eased, 1e-5f) << c.t;
        EXPECT_EQ(flat.Evaluate(c.t), 4.0f);
    }
    EXPECT_EQ(lin.length(), 2);
    EXPECT_EQ(lin.FirstValue(), 10.0f);
    EXPECT_EQ(lin.keys()[1], Keyframe(3, 20, 5, 5));
}

TEST(AnimationCurveTest, HermiteUsesBothTangentsAndSteps) {
    // Segment of width 2 from 0 to 1, leaving with slope 1 and arriving with slope -1.
    AnimationCurve c({{0, 0, 0, 1}, {2, 1, -1, 0}});
    // At the middle: h00 = h01 = 0.5, h10 = 0.125, h11 = -0.125; 0.5 + 0.125*2*1 + (-0.125)*2*(-1) = 1.
    EXPECT_NEAR(c.Evaluate(1.0f), 1.0f, 1e-6f);
    EXPECT_NEAR(c.Evaluate(0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(c.Evaluate(2.0f), 1.0f, 1e-6f);

    const float inf = std::numeric_limits<float>::infinity();
    // An infinite outgoing slope turns the segment into a step: it holds 3 right up to the next
    // key and jumps to 8 exactly at time 1.
    AnimationCurve step({{0, 3, 0, inf}, {1, 8, 0, 0}});
    EXPECT_EQ(step.Evaluate(0.99f), 3.0f);
    EXPECT_EQ(step.Evaluate(1.0f), 8.0f);
}

TEST(AnimationCurveTest, KeysStaySortedAndUnique) {
    AnimationCurve c({{2, 20}, {0, 0}, {1, 10}});
    ASSERT_EQ(c.length(), 3);
    EXPECT_EQ(c[0].time, 0.0f);
    EXPECT_EQ(c[2].time, 2.0f);
    EXPECT_EQ(c.AddKey(Keyframe{1, 99}), -1);  // time already taken
    EXPECT_EQ(c.AddKey(Keyframe{0.5f, 5}), 1);
    EXPECT_EQ(c.length(), 4);

    AnimationCurve s;
    s.AddKey(0, 0);
    s.AddKey(4, 8);
    // With neighbours (0, 0) and (4, 8) the new key gets slope (8 - 0) / (4 - 0) = 2, not one that
    // depends on its own value 1. The first key keeps the slope 0 it had.
    EXPECT_EQ(s.AddKey(2, 1), 1);
    EXPECT_EQ(s[1].inTangent, 2.0f);  // slope between its neighbours
    EXPECT_EQ(s[0].outTangent, 0.0f);

    // Moving re-sorts, and the result is the key's new index: times 0, 2, 4 become 2, 4, 5, so old
    // indices no longer hold.
    EXPECT_EQ(s.MoveKey(0, Keyframe{5, 1}), 2);
    EXPECT_EQ(s[2].time, 5.0f);
    EXPECT_EQ(s.MoveKey(0, Keyframe{4, 0}), -1);  // would land on another key: unchanged
    EXPECT_EQ(s[0].time, 2.0f);
    s.RemoveKey(0);
    s.RemoveKey(7);  // out of range: logged, no change
    EXPECT_EQ(s.length(), 2);

    EXPECT_EQ(AnimationCurve::Linear(0, 1, 1, 2), AnimationCurve::Linear(0, 1, 1, 2));
    EXPECT_NE(AnimationCurve::Linear(0, 1, 1, 2), AnimationCurve::EaseInOut(0, 1, 1, 2));
}

}  // namespace
}  // namespace engine
