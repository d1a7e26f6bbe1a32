#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

// Counts error lines while alive.
class ErrorCounter {
  public:
    ErrorCounter()
        : tap_(Log::AddTap([this](const LogLine& l) {
              if (l.level == LogLevel::Error) ++errors;
          })) {}
    ~ErrorCounter() { Log::RemoveTap(tap_); }
    int errors = 0;

  private:
    int tap_;
};

// ---- Rng ----

TEST(RngTest, SameSeedSameSequenceOnEveryPlatform) {
    // Pinned outputs: xorshift128 over splitmix64 of the seed's 32 bits.
    struct Case {
        int seed;
        uint32_t first[3];
    };
    for (const Case& c :
         {Case{0, {4221392575u, 471550101u, 1994856487u}}, Case{1, {630467305u, 3845195514u, 4157481967u}},
          Case{42, {1543815037u, 1481044185u, 3710778427u}},
          Case{-1, {1123823968u, 3093986998u, 2913126268u}}}) {
        Rng r(c.seed);
        for (uint32_t expected : c.first) EXPECT_EQ(r.NextUInt(), expected) << c.seed;
    }

    Rng a(7), b(7), other(8);
    std::vector<float> seqA, seqB, seqOther;
    for (int i = 0; i < 20; ++i) {
        seqA.push_back(a.Range(-5.0f, 5.0f));
        seqB.push_back(b.Range(-5.0f, 5.0f));
        seqOther.push_back(other.Range(-5.0f, 5.0f));
    }
    EXPECT_EQ(seqA, seqB);
    EXPECT_NE(seqA, seqOther);

    // The shared generator: InitState restarts the same sequence, and state can be saved and restored.
    Random::InitState(42);
    int first = Random::Range(0, 1000000);
    Rng::State saved = Random::GetState();
    float next = Random::Value();
    Random::InitState(42);
    EXPECT_EQ(Random::Range(0, 1000000), first);
    Random::SetState(saved);
    EXPECT_EQ(Random::Value(), next);
    EXPECT_EQ(Rng(42).Range(0, 1000000), first);
}

TEST(RngTest, RangesAtTheirEnds) {
    Rng r(3);
    // An empty or reversed int range gives its first bound.
    EXPECT_EQ(r.Range(5, 4), 5);
    EXPECT_EQ(r.Range(3, 3), 3);
    EXPECT_EQ(Random::Range(5, 4), 5);

    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = r.Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
    for (int i = 0; i < 100; ++i) EXPECT_EQ(r.Range(9, 10), 9);
    int wide = r.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(wide, std::numeric_limits<int>::max());

    // Forced extreme draws: the highest output gives b - 1 (never b) and the float range's b;
    // the lowest gives the float range's a.
    Rng high;
    high.SetState({0, 0, 0, 0xFFFFE000u});  // next output 0xFFFFFFFF
    EXPECT_EQ(high.GetState(), (Rng::State{0, 0, 0, 0xFFFFE000u}));
    Rng copy = high;
    EXPECT_EQ(copy.NextUInt(), 0xFFFFFFFFu);
    copy = high;
    EXPECT_EQ(copy.Range(10, 20), 19);
    copy = high;
    EXPECT_EQ(copy.Value(), 1.0f);
    copy = high;
    EXPECT_EQ(copy.Range(0.1f, 0.7f), 0.7f);
    Rng low;
    low.SetState({0, 1, 0, 0});  // next output 0
    copy = low;
    EXPECT_EQ(copy.Value(), 0.0f);
    copy = low;
    EXPECT_EQ(copy.Range(0.1f, 0.7f), 0.1f);

    for (int i = 0; i < 2000; ++i) {
        float v = r.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        float f = r.Range(2.0f, -1.0f);  // either order
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 2.0f);
    }
    // Mixed argument types pick the float range.
    float mixed = r.Range(0, 0.5f);
    EXPECT_GE(mixed, 0.0f);
    EXPECT_LE(mixed, 0.5f);
    EXPECT_EQ(Random::Range(0.25, 0.25), 0.25f);
}

TEST(RngTest, ShapesStayInside) {
    Rng r(11);
    for (int i = 0; i < 500; ++i) {
        ASSERT_LE(r.InsideUnitCircle().SqrMagnitude(), 1.0f);
        ASSERT_LE(r.InsideUnitSphere().SqrMagnitude(), 1.0f);
        ASSERT_NEAR(r.OnUnitSphere().Magnitude(), 1.0f, 1e-5f);
        Quat q = r.RotationUniform();
        ASSERT_NEAR(Quat::Dot(q, q), 1.0f, 1e-5f);
        Color c = r.ColorHSV(0, 1, 0, 0, 0.2f, 0.4f, 0.5f, 0.5f);  // no saturation: grey
        ASSERT_EQ(c.r, c.g);
        ASSERT_EQ(c.g, c.b);
        ASSERT_GE(c.r, 0.2f - 1e-6f);
        ASSERT_LE(c.r, 0.4f + 1e-6f);
        ASSERT_EQ(c.a, 0.5f);
    }
}

// ---- SubtractiveRandom ----

// A plain restatement of the subtractive generator for small non-negative seeds (no int32 wrap-around
// is reached there), with every step reduced modulo 2^31 - 1 in 64-bit arithmetic.
class PlainSubtractive {
  public:
    explicit PlainSubtractive(int64_t seed) {
        const int64_t mod = 2147483647;
        int64_t mj = 161803398 - seed, mk = 1;
        a_[55] = mj;
        for (int i = 1; i < 55; ++i) {
            int ii = (21 * i) % 55;
            a_[ii] = mk;
            mk = ((mj - mk) % mod + mod) % mod;
            mj = a_[ii];
        }
        for (int round = 0; round < 4; ++round)
            for (int i = 1; i <= 55; ++i) a_[i] = ((a_[i] - a_[1 + (i + 30) % 55]) % mod + mod) % mod;
    }
    int64_t Next() {
        i_ = i_ % 55 + 1;
        j_ = j_ % 55 + 1;
        int64_t v = a_[i_] - a_[j_];
        if (v == 2147483647) v--;
        if (v < 0) v += 2147483647;
        a_[i_] = v;
        return v;
    }

  private:
    int64_t a_[56] = {};
    int i_ = 0, j_ = 21;
};

TEST(SubtractiveRandomTest, KnownSequences) {
    // First outputs of the widely used variant for these seeds.
    struct Case {
        int seed;
        int first[6];
    };
    const Case cases[] = {
        {0, {1559595546, 1755192844, 1649316166, 1198642031, 442452829, 1200195957}},
        {1, {534011718, 237820880, 1002897798, 1657007234, 1412011072, 929393559}},
        {42, {1434747710, 302596119, 269548474, 1122627734, 361709742, 563913476}},
    };
    for (const Case& c : cases) {
        SubtractiveRandom r(c.seed);
        PlainSubtractive plain(c.seed);
        for (int expected : c.first) {
            EXPECT_EQ(plain.Next(), expected) << c.seed;
            EXPECT_EQ(r.Next(), expected) << c.seed;
        }
        for (int i = 0; i < 500; ++i) ASSERT_EQ(r.Next(), plain.Next()) << c.seed;
    }
    // Negative seeds act as their absolute value; the most negative int as the largest.
    SubtractiveRandom neg(-42), pos(42), minSeed(std::numeric_limits<int>::min()),
        maxSeed(std::numeric_limits<int>::max());
    for (int i = 0; i < 50; ++i) {
        ASSERT_EQ(neg.Next(), pos.Next());
        ASSERT_EQ(minSeed.Next(), maxSeed.Next());
    }
    // Large seeds go through the generator's int32 wrap-around while seeding.
    SubtractiveRandom big(std::numeric_limits<int>::max());
    for (int expected : {1559595546, 1755192844, 1649316172, 1198642031, 442452829, 1200195955})
        EXPECT_EQ(big.Next(), expected);
}

TEST(SubtractiveRandomTest, ScaledDrawsFollowTheSample) {
    SubtractiveRandom r(0);
    for (int expected : {72, 81, 76, 55, 20}) EXPECT_EQ(r.Next(100), expected);

    SubtractiveRandom a(5), b(5);
    for (int i = 0; i < 200; ++i) {
        double s = b.Next() * (1.0 / 2147483647.0);
        switch (i % 3) {
            case 0:
                ASSERT_EQ(a.NextDouble(), s);
                break;
            case 1:
                ASSERT_EQ(a.Next(-10, 10), static_cast<int>(std::floor(s * 20)) - 10);
                break;
            default:
                ASSERT_EQ(a.Next(7), static_cast<int>(s * 7));
                break;
        }
    }
    for (int i = 0; i < 1000; ++i) {
        double d = a.NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
        int v = a.Next(3, 6);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 6);
    }
    EXPECT_EQ(a.Next(4, 4), 4);
    EXPECT_EQ(a.Next(0), 0);
    // The full int range takes the two-draw path and stays in range.
    int wide = a.Next(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(wide, std::numeric_limits<int>::max());

    ErrorCounter counter;
    EXPECT_EQ(a.Next(-1), 0);
    EXPECT_EQ(a.Next(9, 2), 9);
    EXPECT_EQ(counter.errors, 2);
}

}  // namespace
}  // namespace engine
