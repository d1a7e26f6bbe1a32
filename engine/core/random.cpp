/*
 * Produces repeatable random numbers from two separate generators. Every Rng result is built on
 * NextUInt, mostly by way of Value, while every SubtractiveRandom result comes from
 * InternalSample. How many draws a call uses and in which order is part of the sequence a seed
 * gives, so reordering or dropping a draw changes all later results. Neither generator locks its
 * state, the shared Rng included.
 */
#include "engine/core/random.h"

#include <limits>
#include <random>
#include <string>

#include "engine/core/log.h"

namespace engine {

namespace {

// Advances `x` in place, so successive calls on one variable give different words.
uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int SystemSeed() {
    std::random_device device;
    // Draws above the int range turn negative: 4294967295 becomes -1.
    return static_cast<int>(device());
}

constexpr float kTwoPi = 2.0f * mathf::kPi;

}  // namespace

// ---- Rng ----

Rng::Rng() {
    InitState(0);
}

Rng::Rng(int seed) {
    InitState(seed);
}

void Rng::InitState(int seed) {
    // Going through uint32_t keeps a negative seed from filling the upper half with sign bits: -1
    // becomes 4294967295.
    uint64_t x = static_cast<uint32_t>(seed);
    uint64_t a = SplitMix64(x), b = SplitMix64(x);
    state_ = {static_cast<uint32_t>(a), static_cast<uint32_t>(a >> 32), static_cast<uint32_t>(b),
              static_cast<uint32_t>(b >> 32)};
    // Shifts and xors of zeros give zeros, so an all-zero state would never change.
    if (state_ == State{}) state_[0] = 1;
}

void Rng::SetState(const State& s) {
    if (s == State{}) {
        InitState(0);
        return;
    }
    state_ = s;
}

uint32_t Rng::NextUInt() {
    // Uses the oldest word before the shift below overwrites it; the new word mixes it with the
    // newest one.
    uint32_t t = state_[0] ^ (state_[0] << 11);
    state_[0] = state_[1];
    state_[1] = state_[2];
    state_[2] = state_[3];
    state_[3] = state_[3] ^ (state_[3] >> 19) ^ t ^ (t >> 8);
    return state_[3];
}

float Rng::Value() {
    // 23 bits over 2^23 - 1: both 0 and 1 can come out, every step exact.
    return static_cast<float>(NextUInt() >> 9) / 8388607.0f;
}

int Rng::Range(int a, int b) {
    // Returns without a draw, so the sequence does not advance.
    if (a >= b) return a;
    // The width can exceed int, so the subtraction is done in 64 bits.
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(b) - a);
    // Multiply-shift with rejection of the uneven low part: unbiased.
    uint64_t m = static_cast<uint64_t>(NextUInt()) * span;
    uint32_t low = static_cast<uint32_t>(m);
    if (low < span) {
        // This is 2^32 mod span. For Range(0, 10) it is 6: a draw of 0x40000000 times 10 has high
        // word 2 and a large low word, giving 2, while 0x80000000 gives low word 0, which is below
        // 6, and is drawn again.
        uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            m = static_cast<uint64_t>(NextUInt()) * span;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<int>(static_cast<int64_t>(a) + static_cast<int64_t>(m >> 32));
}

float Rng::Range(float a, float b) {
    float t = Value();
    // Returned directly because a + (b - a) may round to something other than b. The clamp below
    // holds the other results within the bounds.
    if (t >= 1.0f) return b;
    float r = a + (b - a) * t;
    return mathf::Clamp(r, std::min(a, b), std::max(a, b));
}

Vec2 Rng::InsideUnitCircle() {
    for (;;) {
        // Points of the square outside the circle are thrown away, which keeps the rest uniform;
        // about 79 in 100 pass. Braces fix the order, x drawn before y.
        Vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

Vec3 Rng::InsideUnitSphere() {
    for (;;) {
        Vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

Vec3 Rng::OnUnitSphere() {
    // On a sphere, slices of equal height have equal area, so a uniform z with a uniform angle
    // covers the surface evenly.
    float z = Range(-1.0f, 1.0f);
    float theta = Value() * kTwoPi;
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return Vec3{r * std::cos(theta), r * std::sin(theta), z}.Normalized();
}

Quat Rng::RotationUniform() {
    // Shoemake's method: uniform over the rotation group.
    float u1 = Value(), u2 = Value() * kTwoPi, u3 = Value() * kTwoPi;
    // The squares of a and b add up to 1, so the result has unit length apart from rounding, which
    // Normalized removes.
    float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    return Quat{a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)}.Normalized();
}

Color Rng::ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                    float valueMax, float alphaMin, float alphaMax) {
    // Takes four draws even where two bounds are equal, as with the default alpha, so narrowing a
    // range does not shift later results.
    float h = mathf::LerpUnclamped(hueMin, hueMax, Value());
    float s = mathf::LerpUnclamped(saturationMin, saturationMax, Value());
    float v = mathf::LerpUnclamped(valueMin, valueMax, Value());
    Color c = Color::HSVToRGB(h, s, v);
    c.a = mathf::LerpUnclamped(alphaMin, alphaMax, Value());
    return c;
}

// ---- Random ----

Rng& Random::Shared() {
    // Seeded once, on the first call from anywhere.
    static Rng rng(SystemSeed());
    return rng;
}

// ---- SubtractiveRandom ----

namespace {

constexpr int32_t kMBig = std::numeric_limits<int32_t>::max();
constexpr int32_t kMSeed = 161803398;

// The generator's int32 arithmetic wraps on overflow (large seeds reach it while seeding).
int32_t WrapSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
int32_t WrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

}  // namespace

SubtractiveRandom::SubtractiveRandom() : SubtractiveRandom(SystemSeed()) {}

SubtractiveRandom::SubtractiveRandom(int seed) {
    // Negating the smallest int would overflow, so it is handled apart.
    int32_t subtraction = seed == std::numeric_limits<int32_t>::min() ? kMBig : (seed < 0 ? -seed : seed);
    int32_t mj = kMSeed - subtraction;
    seedArray_[55] = mj;
    int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so the slots 21, 42, 8 and so on reach each of 1 to 54 once.
        // Slot 0 stays unused.
        int ii = (21 * i) % 55;
        seedArray_[ii] = mk;
        mk = WrapSub(mj, mk);
        if (mk < 0) mk = WrapAdd(mk, kMBig);
        mj = seedArray_[ii];
    }
    for (int k = 1; k < 5; ++k) {
        for (int i = 1; i < 56; ++i) {
            // Works in place, so the order matters: i = 1 reads slot 32 before its update, i = 25
            // reads slot 1 after it.
            seedArray_[i] = WrapSub(seedArray_[i], seedArray_[1 + (i + 30) % 55]);
            if (seedArray_[i] < 0) seedArray_[i] = WrapAdd(seedArray_[i], kMBig);
        }
    }
    inext_ = 0;
    inextp_ = 21;
}

int SubtractiveRandom::InternalSample() {
    int locINext = inext_ + 1;
    int locINextp = inextp_ + 1;
    // Wraps to 1 because slot 0 is not part of the table.
    if (locINext >= 56) locINext = 1;
    if (locINextp >= 56) locINextp = 1;
    int32_t ret = WrapSub(seedArray_[locINext], seedArray_[locINextp]);
    // Keeps the result below kMBig, and so Sample below 1. A negative difference is shifted up: 5
    // - 8 gives 2147483644.
    if (ret == kMBig) --ret;
    if (ret < 0) ret = WrapAdd(ret, kMBig);
    seedArray_[locINext] = ret;
    inext_ = locINext;
    inextp_ = locINextp;
    return ret;
}

double SubtractiveRandom::Sample() {
    // Dividing by kMBig instead could round the last bit differently and alter the sequence.
    return InternalSample() * (1.0 / kMBig);
}

double SubtractiveRandom::SampleForLargeRange() {
    int result = InternalSample();
    // A second draw supplies the sign, giving -(kMBig - 1) to kMBig - 1; the shift and division
    // map that to [0, 1).
    bool negative = InternalSample() % 2 == 0;
    if (negative) result = -result;
    double d = result;
    d += kMBig - 1;
    d /= 2.0 * static_cast<uint32_t>(kMBig) - 1.0;
    return d;
}

int SubtractiveRandom::Next() {
    return InternalSample();
}

int SubtractiveRandom::Next(int maxExclusive) {
    if (maxExclusive < 0) {
        Log::Error("SubtractiveRandom::Next: negative bound: " + std::to_string(maxExclusive));
        return 0;
    }
    return static_cast<int>(Sample() * maxExclusive);
}

int SubtractiveRandom::Next(int minInclusive, int maxExclusive) {
    if (minInclusive > maxExclusive) {
        Log::Error("SubtractiveRandom::Next: min " + std::to_string(minInclusive) + " above max " +
                   std::to_string(maxExclusive));
        return minInclusive;
    }
    int64_t range = static_cast<int64_t>(maxExclusive) - minInclusive;
    // One draw has too few distinct values for a wider range: -2000000000 to 2000000000 spans
    // 4000000000 and takes the path below, which uses two draws.
    if (range <= kMBig) return static_cast<int>(Sample() * static_cast<double>(range)) + minInclusive;
    // Added in 64 bits, since the scaled sample alone may not fit int.
    return static_cast<int>(static_cast<int64_t>(SampleForLargeRange() * static_cast<double>(range)) +
                            minInclusive);
}

double SubtractiveRandom::NextDouble() {
    return Sample();
}

void SubtractiveRandom::NextBytes(uint8_t* data, size_t count) {
    // Uses one whole draw per byte and keeps its low 8 bits.
    for (size_t i = 0; i < count; ++i) data[i] = static_cast<uint8_t>(InternalSample() % 256);
}

}  // namespace engine
