/*
 * Checks the scalar helpers, critical damping, vectors, quaternions, colours, shapes and matrices
 * against values worked out by hand. Tables of cases feed one assertion block where many inputs
 * share a rule, and results that floating point may disturb are compared within a tolerance. The
 * sections share one convention: x is right, y is up, z is forward, rotations are left-handed and
 * angles are in degrees, so a changed sign in the code under test tends to fail in several places.
 * The tests keep no state between them and can run in any order.
 */
#include "engine/core/math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/geometry.h"

namespace engine {
namespace {

using namespace mathf;

// An absolute tolerance. Neighbouring floats near 360 lie about 3e-5 apart, so for the angle tests
// it leaves room for only about three rounding steps.
constexpr float kTol = 1e-4f;

// Copies both arguments first, so each expression is evaluated once although its parts are printed
// several times. The do/while makes it a single statement. A bare {1, 2, 3} would be split at its
// commas by the preprocessor, so callers write Vec3(1, 2, 3).
#define EXPECT_VEC3_NEAR(a, b)                                                                             \
    do {                                                                                                   \
        Vec3 a_ = (a), b_ = (b);                                                                           \
        EXPECT_TRUE(Vec3::Approx(a_, b_, kTol)) << "(" << a_.x << ", " << a_.y << ", " << a_.z << ") vs (" \
                                                << b_.x << ", " << b_.y << ", " << b_.z << ")";            \
    } while (0)

// Same rotation: q and -q both count.
bool SameRotation(Quat a, Quat b, float eps = 1e-4f) {
    // For unit quaternions the absolute dot product is the cosine of half the angle between them.
    // A limit of 0.9999 therefore accepts rotations up to about 1.6 degrees apart, and an eps of
    // 1e-3 about 5 degrees.
    return std::fabs(Quat::Dot(a, b)) > 1.0f - eps;
}

// ---- scalar helpers ----

TEST(Mathf, RepeatPingPongDeltaAngleTables) {
    struct Case {
        float t, length, repeat, pingPong;
    };
    // Repeat wraps into [0, length), so -1 over 3 gives 2. PingPong folds a cycle of twice the
    // length: 4 lies one past the turn at 3 and comes back to 2, and 7 is one step into the second
    // cycle and gives 1.
    for (const Case& c : {Case{0, 3, 0, 0}, Case{2.5f, 3, 2.5f, 2.5f}, Case{3, 3, 0, 3}, Case{4, 3, 1, 2},
                          Case{-1, 3, 2, 1}, Case{7, 3, 1, 1}, Case{-0.5f, 1, 0.5f, 0.5f}}) {
        EXPECT_NEAR(Repeat(c.t, c.length), c.repeat, kTol) << c.t;
        EXPECT_NEAR(PingPong(c.t, c.length), c.pingPong, kTol) << c.t;
    }
    struct Angles {
        float from, to, delta;
    };
    // The result is the short way round, above -180 and up to 180. A half turn is +180 in both
    // directions, and whole turns drop out: -720 to 45 is just 45.
    for (const Angles& a :
         {Angles{0, 90, 90}, Angles{0, 270, -90}, Angles{350, 10, 20}, Angles{10, 350, -20},
          Angles{0, 180, 180}, Angles{180, 0, 180}, Angles{-720, 45, 45}, Angles{0, 540, 180}}) {
        EXPECT_NEAR(DeltaAngle(a.from, a.to), a.delta, kTol) << a.from << " -> " << a.to;
    }
    // Half of the +20 difference is added to 350 and the sum is not wrapped, so the answer is 360
    // and not 0.
    EXPECT_NEAR(LerpAngle(350, 10, 0.5f), 360.0f, kTol);
    EXPECT_NEAR(MoveTowardsAngle(350, 10, 5), 355.0f, kTol);
}

TEST(Mathf, ClampLerpSignRoundAndApproximately) {
    // Zero counts as positive, including negative zero, so Sign does not return 0 here.
    EXPECT_EQ(Sign(0.0f), 1.0f);
    EXPECT_EQ(Sign(-0.0f), 1.0f);
    EXPECT_EQ(Sign(-2.0f), -1.0f);
    EXPECT_EQ(Lerp(0, 10, 1.5f), 10.0f);
    EXPECT_EQ(Lerp(0, 10, -1), 0.0f);
    EXPECT_EQ(LerpUnclamped(0, 10, 1.5f), 15.0f);
    // Equal ends would divide by zero; the answer is defined as 0 instead.
    EXPECT_EQ(InverseLerp(2, 2, 5), 0.0f);
    EXPECT_EQ(InverseLerp(0, 10, 5), 0.5f);
    EXPECT_EQ(Clamp(5, 0, 3), 3);
    EXPECT_EQ(Clamp01(-0.5f), 0.0f);
    EXPECT_EQ(MoveTowards(0, 10, 3), 3.0f);
    // The last step is cut short: 9 + 3 would pass 10, so the target itself is returned.
    EXPECT_EQ(MoveTowards(9, 10, 3), 10.0f);
    EXPECT_EQ(MoveTowards(0, -10, 3), -3.0f);
    // Half to even.
    EXPECT_EQ(RoundToInt(0.5f), 0);
    EXPECT_EQ(RoundToInt(1.5f), 2);
    EXPECT_EQ(RoundToInt(2.5f), 2);
    EXPECT_EQ(RoundToInt(-2.5f), -2);
    EXPECT_EQ(Round(3.5f), 4.0f);

    // The tolerance scales with the values, about one millionth of the larger: 5e-7 is close
    // enough at 1 and 1e-5 is not, while at a million a difference of 0.5 still passes. Near zero
    // only a few multiples of kEpsilon are accepted, which is why 1e-40 fails.
    EXPECT_TRUE(Approximately(1.0f, 1.0f + 5e-7f));
    EXPECT_FALSE(Approximately(1.0f, 1.00001f));
    EXPECT_TRUE(Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_TRUE(Approximately(0.0f, 7 * kEpsilon));
    EXPECT_FALSE(Approximately(0.0f, 1e-40f));
    // This is the smallest positive float, not the gap between 1 and the next float. Adding it to
    // an ordinary value changes nothing, so it is no use as a general tolerance.
    EXPECT_EQ(kEpsilon, std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(kMaxFloat, std::numeric_limits<float>::max());
    EXPECT_TRUE(std::isinf(kInfinity));
}

// ---- critical damping ----

TEST(SmoothDamp, OneStepMatchesFormula) {
    float velocity = 1.0f;
    const float T = 0.5f, dt = 0.1f;
    float out = SmoothDamp(0.0f, 10.0f, velocity, T, dt);
    // omega = 4, x = 0.4
    float omega = 2.0f / T, x = omega * dt;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = -10.0f, temp = (1.0f + omega * change) * dt;
    // With these numbers e is about 0.6703 and temp is (1 - 40) * 0.1 = -3.9, so the position
    // becomes 10 - 13.9 * 0.6703, about 0.683, and the velocity 16.6 * 0.6703, about 11.13.
    EXPECT_FLOAT_EQ(out, 10.0f + (change + temp) * e);
    EXPECT_FLOAT_EQ(velocity, (1.0f - omega * temp) * e);

    Vec3 v3;
    Vec3 p3 = Vec3::SmoothDamp({0, 0, 0}, {10, 0, -10}, v3, T, dt);
    // The call above changed velocity in place, so the comparison needs a fresh zero that matches
    // the start of v3.
    float v1 = 0.0f;
    float p1 = SmoothDamp(0.0f, 10.0f, v1, T, dt);
    EXPECT_FLOAT_EQ(p3.x, p1);
    // The z target is the mirror image of x, so that axis must give the same motion with the sign
    // turned.
    EXPECT_FLOAT_EQ(p3.z, -p1);
    EXPECT_FLOAT_EQ(v3.x, v1);
    Vec2 v2;
    EXPECT_FLOAT_EQ(Vec2::SmoothDamp({0, 0}, {0, 10}, v2, T, dt).y, p1);
}

TEST(SmoothDamp, ConvergesWithoutOvershootOrNaN) {
    float pos = 0.0f, vel = 0.0f;
    // 600 steps of a sixtieth are ten seconds, over thirty smooth times, so what distance remains
    // is far below the tolerance. The check inside the loop catches an overshoot at the step where
    // it happens.
    for (int i = 0; i < 600; ++i) {
        pos = SmoothDamp(pos, 5.0f, vel, 0.3f, 1.0f / 60.0f);
        ASSERT_LE(pos, 5.0f);
    }
    EXPECT_NEAR(pos, 5.0f, 1e-4f);

    // A huge step lands on the target and stops rather than passing it.
    vel = 100.0f;
    // The step is a hundred smooth times long and starts at speed 100 towards the target. The
    // result must be exactly the target with the velocity cleared, or the next call would carry on
    // past it.
    EXPECT_EQ(SmoothDamp(0.0f, 1.0f, vel, 0.1f, 10.0f), 1.0f);
    EXPECT_EQ(vel, 0.0f);

    // Zero smooth time is clamped, zero step stays put, and nothing turns into NaN.
    vel = 0.0f;
    // The formula uses 2 / smoothTime, which would be infinite for zero; the clamped time still
    // brings the value to its target within one short frame.
    float out = SmoothDamp(0.0f, 1.0f, vel, 0.0f, 0.016f);
    EXPECT_TRUE(std::isfinite(out) && std::isfinite(vel));
    EXPECT_NEAR(out, 1.0f, 1e-3f);
    vel = 0.0f;
    // Already on target with no time passing: a velocity worked out as distance over time would be
    // 0 / 0 here.
    EXPECT_EQ(SmoothDamp(2.0f, 2.0f, vel, 0.3f, 0.0f), 2.0f);
    EXPECT_FALSE(std::isnan(vel));

    Vec3 v, p;
    for (int i = 0; i < 600; ++i) p = Vec3::SmoothDamp(p, {1, 2, 3}, v, 0.2f, 1.0f / 60.0f);
    EXPECT_VEC3_NEAR(p, Vec3(1, 2, 3));
}

// ---- vectors ----

TEST(Vec3Test, NormalisingZeroGivesZero) {
    EXPECT_EQ(Vec3().Normalized(), Vec3());
    EXPECT_EQ(Vec2().Normalized(), Vec2());
    // A length of 1e-7 is treated as zero, since dividing by something so small would turn
    // rounding noise into a direction.
    EXPECT_EQ(Vec3(1e-7f, 0, 0).Normalized(), Vec3());
    EXPECT_VEC3_NEAR(Vec3(3, 0, 4).Normalized(), Vec3(0.6f, 0, 0.8f));
}

TEST(Vec3Test, AnglesProjectionAndOrthonormalise) {
    EXPECT_NEAR(Vec3::Angle(Vec3::Forward(), Vec3::Right()), 90.0f, kTol);
    // A zero vector has no direction, so the angle is defined as 0 and not left to a division by
    // its length.
    EXPECT_EQ(Vec3::Angle(Vec3(), Vec3::Right()), 0.0f);
    // Left-handed: turning forward to right is positive about up.
    EXPECT_NEAR(Vec3::SignedAngle(Vec3::Forward(), Vec3::Right(), Vec3::Up()), 90.0f, kTol);
    EXPECT_NEAR(Vec3::SignedAngle(Vec3::Forward(), Vec3::Left(), Vec3::Up()), -90.0f, kTol);
    // In two dimensions the positive turn is anticlockwise, from x to y.
    EXPECT_NEAR(Vec2::SignedAngle(Vec2::Right(), Vec2::Up()), 90.0f, kTol);
    EXPECT_NEAR(Vec2::SignedAngle(Vec2::Up(), Vec2::Right()), -90.0f, kTol);

    // The direction need not have unit length: the dot product 8 over the squared length 4 gives
    // 2, and 2 * (0, 2, 0) is (0, 4, 0).
    EXPECT_VEC3_NEAR(Vec3::Project({3, 4, 5}, {0, 2, 0}), Vec3(0, 4, 0));
    EXPECT_EQ(Vec3::Project({3, 4, 5}, Vec3()), Vec3());
    EXPECT_VEC3_NEAR(Vec3::ProjectOnPlane({3, 4, 5}, Vec3::Up()), Vec3(3, 0, 5));
    EXPECT_NEAR(Vec3::Distance({1, 2, 3}, {4, 6, 3}), 5.0f, kTol);
    EXPECT_EQ(Vec3::Dot({1, 2, 3}, {4, 5, 6}), 32.0f);
    EXPECT_VEC3_NEAR(Vec3::ClampMagnitude({0, 10, 0}, 2), Vec3(0, 2, 0));
    EXPECT_VEC3_NEAR(Vec3::MoveTowards({0, 0, 0}, {0, 0, 10}, 4), Vec3(0, 0, 4));

    // Both vectors are changed in place. n is scaled to unit length first; then t loses its part
    // along n, (1, 1, 0) becoming (1, 0, 0).
    Vec3 n{0, 2, 0}, t{1, 1, 0};
    Vec3::OrthoNormalize(n, t);
    EXPECT_VEC3_NEAR(n, Vec3::Up());
    EXPECT_VEC3_NEAR(t, Vec3::Right());
    Vec3 n2 = Vec3::Forward(), t2{0, 0, 5};  // parallel: any perpendicular unit tangent
    // Removing the part along n leaves nothing of t2, so a tangent has to be picked. Only its
    // length and right angle are checked, because the choice is free.
    Vec3::OrthoNormalize(n2, t2);
    EXPECT_NEAR(t2.Magnitude(), 1.0f, kTol);
    EXPECT_NEAR(Vec3::Dot(n2, t2), 0.0f, kTol);

    // Direction and length are interpolated separately: halfway between lengths 1 and 3 is 2, and
    // the direction lies at 45 degrees.
    EXPECT_VEC3_NEAR(Vec3::Slerp(Vec3::Forward(), Vec3::Right() * 3.0f, 0.5f),
                     Vec3(std::sqrt(0.5f), 0, std::sqrt(0.5f)) * 2.0f);
}

// ---- quaternions ----

TEST(QuatTest, EulerTurnsLeftHanded) {
    struct Case {
        Vec3 euler, in, out;
    };
    for (const Case& c : {
             Case{{0, 90, 0}, Vec3::Forward(), Vec3::Right()},
             Case{{0, -90, 0}, Vec3::Forward(), Vec3::Left()},
             Case{{90, 0, 0}, Vec3::Forward(), Vec3::Down()},
             Case{{90, 0, 0}, Vec3::Up(), Vec3::Forward()},
             Case{{0, 0, 90}, Vec3::Right(), Vec3::Up()},
             Case{{0, 0, 90}, Vec3::Up(), Vec3::Left()},
             // z first, then x, then y: right -> up -> forward -> right.
             Case{{90, 90, 90}, Vec3::Right(), Vec3::Right()},
             Case{{90, 90, 0}, Vec3::Up(), Vec3::Right()},
         }) {
        // The last case fixes the order: pitch takes up to forward, then yaw takes forward to
        // right. With yaw first, up would stay put and then end at forward.
        EXPECT_VEC3_NEAR(Quat::Euler(c.euler) * c.in, c.out);
    }
    Quat q = Quat::Euler(30, 40, 50);
    // In a product the rightmost factor acts first, so this spells out roll, then pitch, then yaw.
    EXPECT_TRUE(SameRotation(q, Quat::AngleAxis(40, Vec3::Up()) * Quat::AngleAxis(30, Vec3::Right()) *
                                    Quat::AngleAxis(50, Vec3::Forward())));
}

TEST(QuatTest, EulerAnglesRoundTripInRange) {
    struct Case {
        Vec3 in, expected;
    };
    for (const Case& c :
         {Case{{30, 45, 60}, {30, 45, 60}}, Case{{-30, -45, -60}, {330, 315, 300}},
          Case{{0, 370, 0}, {0, 10, 0}}, Case{{10, 200, 350}, {10, 200, 350}}, Case{{0, 0, 0}, {0, 0, 0}}}) {
        // Angles come back in [0, 360), so -30 returns as 330 and 370 as 10.
        Vec3 e = Quat::Euler(c.in).EulerAngles();
        EXPECT_VEC3_NEAR(e, c.expected);
    }
    // Pitch beyond 90 and straight up or down come back as an equivalent rotation, in range.
    for (Vec3 in :
         {Vec3{120, 0, 0}, Vec3{90, 30, 0}, Vec3{-90, 10, 20}, Vec3{270, 45, 15}, Vec3{89.9f, 10, 20}}) {
        Vec3 e = Quat::Euler(in).EulerAngles();
        for (float a : {e.x, e.y, e.z}) {
            EXPECT_GE(a, 0.0f);
            EXPECT_LT(a, 360.0f);
        }
        // Compares rotations and not angles, because several triples describe the same turn: 120
        // of pitch equals (60, 180, 180), and at 90 of pitch yaw and roll turn about the same
        // axis. The wider eps allows for the precision lost near that point.
        EXPECT_TRUE(SameRotation(Quat::Euler(e), Quat::Euler(in), 1e-3f))
            << in.x << " " << in.y << " " << in.z;
    }
}

TEST(QuatTest, MultiplyInverseAngleAxis) {
    Quat a = Quat::Euler(10, 20, 30), b = Quat::Euler(-40, 5, 70);
    // Multiplying quaternions must agree with applying them one after the other, the right one
    // first.
    EXPECT_VEC3_NEAR((a * b) * Vec3(1, 2, 3), a * (b * Vec3(1, 2, 3)));
    EXPECT_TRUE(SameRotation(a * Quat::Inverse(a), Quat::Identity()));
    EXPECT_NEAR(Quat::Angle(Quat::Identity(), Quat::AngleAxis(90, {1, 1, 0})), 90.0f, 1e-2f);
    // A zero axis defines no turn, so the result is the identity whatever the angle.
    EXPECT_EQ(Quat::AngleAxis(45, Vec3()), Quat::Identity());

    float deg;
    Vec3 axis;
    // The axis goes in with length 2 and must come back with length 1.
    Quat::AngleAxis(60, {0, 0, 2}).ToAngleAxis(deg, axis);
    EXPECT_NEAR(deg, 60.0f, 1e-3f);
    EXPECT_VEC3_NEAR(axis, Vec3::Forward());
    EXPECT_EQ(Quat(0, 0, 0, 0).Normalized(), Quat::Identity());
}

TEST(QuatTest, LookAndFromToRotation) {
    EXPECT_VEC3_NEAR(Quat::LookRotation(Vec3::Right()) * Vec3::Forward(), Vec3::Right());
    EXPECT_VEC3_NEAR(Quat::LookRotation(Vec3::Right()) * Vec3::Up(), Vec3::Up());
    Quat q = Quat::LookRotation({1, 1, 1}, Vec3::Up());
    EXPECT_VEC3_NEAR(q * Vec3::Forward(), Vec3(1, 1, 1).Normalized());
    EXPECT_NEAR(Vec3::Dot(q * Vec3::Right(), Vec3::Up()), 0.0f, kTol);  // no roll
    // A right vector that is level also fits a camera hanging upside down; this check rules that
    // out.
    EXPECT_GT((q * Vec3::Up()).y, 0.0f);
    EXPECT_TRUE(SameRotation(Quat::LookRotation(Vec3::Back()), Quat::Euler(0, 180, 0)));
    // Degenerate inputs stay finite.
    EXPECT_EQ(Quat::LookRotation(Vec3()), Quat::Identity());
    // Looking straight along the up hint leaves the roll undefined, so only the forward direction
    // is checked.
    EXPECT_VEC3_NEAR(Quat::LookRotation(Vec3::Up()) * Vec3::Forward(), Vec3::Up());

    // The opposite pairs are the hard ones: their cross product is zero, so it gives no axis and
    // any half turn at right angles will do. The last pair is parallel with different lengths, so
    // directions alone must count.
    for (auto [from, to] : {std::pair{Vec3::Forward(), Vec3::Up()}, std::pair{Vec3{1, 2, 3}, Vec3{-3, 0, 1}},
                            std::pair{Vec3::Right(), Vec3::Left()}, std::pair{Vec3::Up(), Vec3::Down()},
                            std::pair{Vec3::Up(), Vec3::Up() * 4.0f}}) {
        EXPECT_VEC3_NEAR(Quat::FromToRotation(from, to) * from.Normalized(), to.Normalized());
    }
}

TEST(QuatTest, SlerpLerpAndRotateTowards) {
    Quat a = Quat::Euler(0, 10, 0), b = Quat::Euler(0, 100, 0);
    EXPECT_TRUE(SameRotation(Quat::Slerp(a, b, 0), a));
    EXPECT_TRUE(SameRotation(Quat::Slerp(a, b, 1), b));
    // The two yaws are 90 degrees apart, so half is 10 + 45 = 55. Further down, a 30 degree step
    // gives 40, and a 500 degree step stops at b.
    EXPECT_TRUE(SameRotation(Quat::Slerp(a, b, 0.5f), Quat::Euler(0, 55, 0)));
    EXPECT_TRUE(SameRotation(Quat::Slerp(a, b, 2), b));  // clamped
    EXPECT_TRUE(SameRotation(Quat::Lerp(a, b, -1), a));
    // Lerp meets Slerp at the midpoint by symmetry; at other fractions the two may differ
    // slightly, so only this one is compared with an exact yaw.
    EXPECT_TRUE(SameRotation(Quat::Lerp(a, b, 0.5f), Quat::Euler(0, 55, 0)));
    // The short way, even when the second operand has the opposite sign.
    Quat negB{-b.x, -b.y, -b.z, -b.w};
    // negB is the same rotation as b. Without turning its sign, the blend would take the long way
    // round and miss 55.
    EXPECT_TRUE(SameRotation(Quat::Slerp(a, negB, 0.5f), Quat::Euler(0, 55, 0)));
    EXPECT_TRUE(SameRotation(Quat::RotateTowards(a, b, 30), Quat::Euler(0, 40, 0)));
    EXPECT_TRUE(SameRotation(Quat::RotateTowards(a, b, 500), b));
}

// ---- colour ----

TEST(ColorTest, EightBitRoundingAndHtml) {
    // 0.5 * 255 is 127.5 and rounds up to 128; 0.2 * 255 is 51.
    EXPECT_EQ(Color32(Color(1, 0, 0.5f, 0.2f)), Color32(255, 0, 128, 51));
    // Channels are clamped to 0..1 before scaling, and NaN becomes 0, since converting NaN to an
    // integer is undefined in C++.
    EXPECT_EQ(Color32(Color(-1, 2, std::nanf(""), 1)), Color32(0, 255, 0, 255));
    Color back = Color32(10, 20, 30, 40);
    EXPECT_TRUE(Color::Approx(back, Color(10 / 255.0f, 20 / 255.0f, 30 / 255.0f, 40 / 255.0f)));
    EXPECT_TRUE(
        Color::Approx(Color::Lerp(Color::Black(), Color::White(), 0.25f), Color(0.25f, 0.25f, 0.25f, 1)));

    struct Html {
        const char* text;
        Color32 color;
    };
    // In the short forms each digit is doubled: F80 means FF8800, and 0x88 is 136. The hash is
    // optional, the case does not matter, and a missing alpha means 255.
    for (const Html& h : {Html{"#FF8000", {255, 128, 0, 255}}, Html{"ff800080", {255, 128, 0, 128}},
                          Html{"#F80", {255, 136, 0, 255}}, Html{"#F808", {255, 136, 0, 136}}}) {
        Color c;
        ASSERT_TRUE(Color::FromHtml(h.text, c)) << h.text;
        EXPECT_EQ(Color32(c), h.color) << h.text;
    }
    for (const char* bad : {"", "#", "#12345", "#GG0000", "red", "#FF00000"}) {
        // Starts from a known colour, so the last check can show that a failed parse leaves the
        // output as it was.
        Color c = Color::Red();
        EXPECT_FALSE(Color::FromHtml(bad, c)) << bad;
        EXPECT_EQ(c, Color::Red());
    }
    EXPECT_EQ(Color(1, 0.5f, 0, 1).ToHtml(), "FF8000FF");
    EXPECT_EQ(Color(1, 0.5f, 0, 1).ToHtmlRGB(), "FF8000");
}

TEST(ColorTest, HsvTable) {
    struct Case {
        float h, s, v;
        Color rgb;
    };
    // Hue runs from 0 to 1 for a full circle, so the primaries sit a third apart. For (0.5, 0.5,
    // 0.8) the largest channel is 0.8 and the smallest 0.8 * (1 - 0.5) = 0.4, on the cyan side.
    for (const Case& c : {Case{0, 1, 1, {1, 0, 0}}, Case{1.0f / 3, 1, 1, {0, 1, 0}},
                          Case{2.0f / 3, 1, 1, {0, 0, 1}}, Case{1.0f / 6, 1, 1, {1, 1, 0}},
                          Case{0.5f, 0.5f, 0.8f, {0.4f, 0.8f, 0.8f}}, Case{0, 0, 0.3f, {0.3f, 0.3f, 0.3f}}}) {
        Color rgb = Color::HSVToRGB(c.h, c.s, c.v);
        EXPECT_TRUE(Color::Approx(rgb, c.rgb)) << c.h << " " << c.s << " " << c.v;
        float h, s, v;
        Color::RGBToHSV(rgb, h, s, v);
        // Grey has no hue of its own; the table expects 0 for it on the way back.
        EXPECT_NEAR(h, c.h, kTol);
        EXPECT_NEAR(s, c.s, kTol);
        EXPECT_NEAR(v, c.v, kTol);
    }
    // Kept out of the table because red converts back to hue 0, not 1.
    EXPECT_TRUE(Color::Approx(Color::HSVToRGB(1.0f, 1, 1), Color::Red()));  // hue wraps
}

// ---- rect, bounds, plane, ray ----

TEST(RectTest, ContainsEdgesAndOverlaps) {
    Rect r{1, 2, 4, 3};
    EXPECT_EQ(r.xMax(), 5.0f);
    EXPECT_EQ(r.yMax(), 5.0f);
    EXPECT_EQ(r.center(), Vec2(3, 3.5f));
    EXPECT_EQ(r.size(), Vec2(4, 3));
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 5, 5), r);
    struct Case {
        Vec2 p;
        bool inside;
    };
    // The rect covers x from 1 to 5 and y from 2 to 5. The lower edges belong to it and the upper
    // ones do not, so a point on the border of two adjoining rects is in only one of them.
    for (const Case& c : {Case{{1, 2}, true}, Case{{4.999f, 4.999f}, true}, Case{{5, 3}, false},
                          Case{{3, 5}, false}, Case{{0.999f, 3}, false}, Case{{3, 3}, true}}) {
        EXPECT_EQ(r.Contains(c.p), c.inside) << c.p.x << ", " << c.p.y;
    }
    // With negative sizes this spans x from 1 to 5 and y from 2 to 5, the same area as r. No point
    // lies inside unless the flag lets the edges be put in order first.
    Rect inverted{5, 5, -4, -3};
    EXPECT_FALSE(inverted.Contains({3, 3}));
    EXPECT_TRUE(inverted.Contains({3, 3}, true));

    EXPECT_TRUE(r.Overlaps({4, 4, 2, 2}));
    EXPECT_FALSE(r.Overlaps({5, 2, 1, 1}));  // shares an edge only
    EXPECT_TRUE(r.Overlaps({6, 6, -2, -2}, true));

    Rect e = r;
    // Moving one edge leaves the opposite one in place: xMax stays at 5, so the width grows from 4
    // to 5. SetYMax below does the same from y = 2 and gives a height of 8.
    e.SetXMin(0);
    EXPECT_EQ(e, Rect(0, 2, 5, 3));
    e.SetYMax(10);
    EXPECT_EQ(e.height, 8.0f);
}

TEST(BoundsTest, EncapsulateContainsAndDistances) {
    // Takes a centre and a full size, so a size of 2 reaches 1 to each side.
    Bounds b({0, 0, 0}, {2, 2, 2});
    EXPECT_EQ(b.min(), Vec3(-1, -1, -1));
    b.Encapsulate(Vec3{3, 0, 0});
    EXPECT_EQ(b.min(), Vec3(-1, -1, -1));
    EXPECT_EQ(b.max(), Vec3(3, 1, 1));
    // The centre moves as the box grows: x now runs from -1 to 3, with its middle at 1.
    EXPECT_EQ(b.center, Vec3(1, 0, 0));
    b.Encapsulate(Bounds({0, 5, 0}, {1, 1, 1}));
    EXPECT_EQ(b.max(), Vec3(3, 5.5f, 1));
    EXPECT_TRUE(b.Contains({3, 5.5f, 1}));  // faces are inside
    EXPECT_FALSE(b.Contains({3.01f, 0, 0}));
    // The amount is added to the full size, so each face moves by half of it: 3 becomes 4 and 5.5
    // becomes 6.5.
    b.Expand(2);
    EXPECT_EQ(b.max(), Vec3(4, 6.5f, 2));

    Bounds u({0, 0, 0}, {2, 2, 2});
    EXPECT_EQ(u.ClosestPoint({0.5f, 0, 0}), Vec3(0.5f, 0, 0));
    EXPECT_EQ(u.ClosestPoint({5, 0, -3}), Vec3(1, 0, -1));
    // The point is 3 beyond the x face and 4 beyond the y face; z lies inside and adds nothing.
    EXPECT_EQ(u.SqrDistance({4, 5, 0}), 9.0f + 16.0f);
    EXPECT_EQ(u.SqrDistance({0, 0, 0}), 0.0f);
    EXPECT_TRUE(u.Intersects(Bounds({2, 0, 0}, {2, 2, 2})));  // touching
    EXPECT_FALSE(u.Intersects(Bounds({2.1f, 0, 0}, {2, 2, 2})));

    float d;
    EXPECT_TRUE(u.IntersectRay(Ray({-5, 0, 0}, {1, 0, 0}), d));
    EXPECT_NEAR(d, 4.0f, kTol);
    EXPECT_FALSE(u.IntersectRay(Ray({-5, 0, 0}, {-1, 0, 0}), d));
    EXPECT_FALSE(u.IntersectRay(Ray({-5, 3, 0}, {1, 0, 0}), d));
    // From inside the box the ray still hits, but the distance is negative because the entry face
    // lies behind the origin. Callers must not take a true result to mean a positive distance.
    EXPECT_TRUE(u.IntersectRay(Ray({0, 0, 0}, {0, 0, 1}), d));
    EXPECT_LT(d, 0.0f);
}

TEST(PlaneTest, RaycastSidesAndConstruction) {
    Plane ground(Vec3::Up(), Vec3{0, 2, 0});
    // The plane is the set of points where Dot(normal, p) + distance is 0, so a floor at height 2
    // has distance -2.
    EXPECT_EQ(ground.distance, -2.0f);
    EXPECT_NEAR(ground.GetDistanceToPoint({5, 5, 5}), 3.0f, kTol);
    EXPECT_TRUE(ground.GetSide({0, 3, 0}));
    EXPECT_FALSE(ground.GetSide({0, 1, 0}));
    EXPECT_VEC3_NEAR(ground.ClosestPointOnPlane({1, 7, 1}), Vec3(1, 2, 1));

    struct Case {
        Ray ray;
        bool hit;
        float enter;
    };
    // The distance is written even when the result is false: negative if the plane is behind, 0 if
    // the ray is parallel. In the last case the direction is made unit length, so climbing 2 takes
    // 2 * sqrt(2), which is sqrt(8).
    for (const Case& c : {Case{Ray({0, 10, 0}, {0, -1, 0}), true, 8},   // in front
                          Case{Ray({0, 10, 0}, {0, 1, 0}), false, -8},  // behind
                          Case{Ray({0, 10, 0}, {1, 0, 0}), false, 0},   // parallel
                          Case{Ray({0, 0, 0}, {0, 1, 1}), true, std::sqrt(8.0f)}}) {
        // Starts at a value that no case expects, so a Raycast that left it unset would be
        // noticed.
        float enter = 123;
        EXPECT_EQ(ground.Raycast(c.ray, enter), c.hit);
        EXPECT_NEAR(enter, c.enter, kTol);
    }
    // Three points: normal is Cross(b - a, c - a).
    Plane p3(Vec3{0, 0, 0}, Vec3{0, 0, 1}, Vec3{1, 0, 0});
    // Forward crossed with right gives up; swapping the last two points would turn the normal, and
    // with it the plane's positive side, over.
    EXPECT_VEC3_NEAR(p3.normal, Vec3::Up());
    EXPECT_NEAR(p3.distance, 0.0f, kTol);

    Ray r({1, 1, 1}, {0, 0, 5});
    // The constructor scales the direction to unit length, which makes the argument of GetPoint a
    // distance: 2 units along z, not 10.
    EXPECT_VEC3_NEAR(r.direction, Vec3::Forward());
    EXPECT_VEC3_NEAR(r.GetPoint(2), Vec3(1, 1, 3));
}

// ---- matrices ----

TEST(MatrixTest, TrsFollowsQuaternionAndInverts) {
    Vec3 pos{1, -2, 3}, scale{2, 0.5f, 3}, p{0.3f, 4, -1};
    Quat rot = Quat::Euler(20, -70, 45);
    Matrix4x4 m = Matrix4x4::TRS(pos, rot, scale);
    // The point is scaled, then rotated, then moved. MultiplyVector below leaves out the move, as
    // fits directions.
    EXPECT_VEC3_NEAR(m.MultiplyPoint3x4(p), pos + rot * Vec3::Scale(p, scale));
    EXPECT_VEC3_NEAR(m.MultiplyPoint(p), pos + rot * Vec3::Scale(p, scale));
    EXPECT_VEC3_NEAR(m.MultiplyVector(p), rot * Vec3::Scale(p, scale));
    EXPECT_TRUE(Matrix4x4::Approx(m.Inverse() * m, Matrix4x4::Identity()));
    EXPECT_TRUE(Matrix4x4::Approx(m * m.Inverse(), Matrix4x4::Identity()));
    EXPECT_TRUE(
        Matrix4x4::Approx(Matrix4x4::Translate(pos) * Matrix4x4::Rotate(rot) * Matrix4x4::Scale(scale), m));
    // A rotation has determinant 1 and a translation adds nothing, so what remains is the product
    // of the scales, 2 * 0.5 * 3.
    EXPECT_NEAR(m.Determinant(), 3.0f, 1e-4f);
    EXPECT_EQ(m.GetPosition(), pos);
    EXPECT_TRUE(Matrix4x4::Identity().isIdentity());
    // A scale of zero flattens y and cannot be undone; the inverse is then the zero matrix and not
    // one full of infinities.
    EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).Inverse(), Matrix4x4::Zero());

    Matrix4x4 proj = Matrix4x4::Perspective(60, 1.5f, 0.3f, 100);
    EXPECT_TRUE(Matrix4x4::Approx(proj.Inverse() * proj, Matrix4x4::Identity()));
    Matrix4x4 t = m.Transpose();
    EXPECT_EQ(t(0, 3), m(3, 0));
    EXPECT_EQ(t.GetRow(1), m.GetColumn(1));
}

TEST(MatrixTest, ProjectionsLookDownPositiveZ) {
    const float n = 0.5f, f = 50.0f, fov = 60.0f, aspect = 2.0f;
    Matrix4x4 proj = Matrix4x4::Perspective(fov, aspect, n, f);
    // Half the height of the view at the near plane: 0.5 * tan(30 degrees) is about 0.289, and the
    // aspect of 2 makes the half width about 0.577. That corner must land on (1, 1).
    float halfH = n * std::tan(fov * 0.5f * kDeg2Rad), halfW = halfH * aspect;
    // Near plane corner and centre, far plane centre.
    EXPECT_VEC3_NEAR(proj.MultiplyPoint({halfW, halfH, n}), Vec3(1, 1, -1));
    EXPECT_VEC3_NEAR(proj.MultiplyPoint({0, 0, n}), Vec3(0, 0, -1));
    EXPECT_VEC3_NEAR(proj.MultiplyPoint({0, 0, f}), Vec3(0, 0, 1));
    // Points ahead of the camera lie at positive z and must get a positive w, or the divide would
    // mirror them.
    EXPECT_GT((proj * Vec4(0, 0, n, 1)).w, 0.0f);

    Matrix4x4 ortho = Matrix4x4::Ortho(-4, 4, -3, 3, 1, 11);
    EXPECT_VEC3_NEAR(ortho.MultiplyPoint({-4, 3, 1}), Vec3(-1, 1, -1));
    // Depth 6 is halfway between 1 and 11, so it maps to 0; unlike in the perspective case, depth
    // is linear here.
    EXPECT_VEC3_NEAR(ortho.MultiplyPoint({0, 0, 6}), Vec3(0, 0, 0));
    EXPECT_VEC3_NEAR(ortho.MultiplyPoint({4, -3, 11}), Vec3(1, -1, 1));

    // A camera at (0,0,-10) looking at the origin sees it straight ahead, 10 units in.
    Matrix4x4 view = Matrix4x4::LookAt({0, 0, -10}, {0, 0, 0}).Inverse();
    // LookAt gives the camera's placement in the world, so its inverse, used here, takes world
    // points into camera space.
    EXPECT_VEC3_NEAR(view.MultiplyPoint({0, 0, 0}), Vec3(0, 0, 10));
    Matrix4x4 side = Matrix4x4::LookAt({10, 0, 0}, {0, 0, 0});
    // From x = 10 the origin lies to the left, so the camera's forward axis must point that way in
    // the world.
    EXPECT_VEC3_NEAR(side.MultiplyVector(Vec3::Forward()), Vec3::Left());
    EXPECT_VEC3_NEAR(side.MultiplyVector(Vec3::Up()), Vec3::Up());
}

}  // namespace
}  // namespace engine
