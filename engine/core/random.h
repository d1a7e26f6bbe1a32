// Random numbers: the engine's generator (Rng, and the process-wide Random facade over one Rng)
// and the classic subtractive generator (SubtractiveRandom) for code that needs its exact sequence.
// Both give the same sequence for a seed on every platform (no std distributions).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/core/math.h"

namespace engine {

// xorshift128, seeded through splitmix64.
class Rng {
  public:
    using State = std::array<uint32_t, 4>;

    // Seed 0.
    Rng();
    explicit Rng(int seed);
    void InitState(int seed);
    State GetState() const { return state_; }
    // An all-zero state would stick at zero and is replaced by the seed-0 state.
    void SetState(const State& s);

    uint32_t NextUInt();
    // In [0, 1], both ends included.
    float Value();
    // In [a, b); a when a >= b.
    int Range(int a, int b);
    // Between a and b, both ends included (either order).
    float Range(float a, float b);
    // Mixed or other arithmetic types: integers use the int range, anything else the float range.
    template <typename A, typename B>
    requires std::is_arithmetic_v<A> && std::is_arithmetic_v<B>
    auto Range(A a, B b) {
        if constexpr (std::is_integral_v<A> && std::is_integral_v<B>)
            return Range(static_cast<int>(a), static_cast<int>(b));
        else
            return Range(static_cast<float>(a), static_cast<float>(b));
    }

    Vec2 InsideUnitCircle();
    Vec3 InsideUnitSphere();
    Vec3 OnUnitSphere();
    Quat RotationUniform();
    // Hue, saturation, value and alpha each drawn between their bounds (h, s, v in 0..1).
    Color ColorHSV(float hueMin = 0.0f, float hueMax = 1.0f, float saturationMin = 0.0f,
                   float saturationMax = 1.0f, float valueMin = 0.0f, float valueMax = 1.0f,
                   float alphaMin = 1.0f, float alphaMax = 1.0f);

  private:
    State state_{};
};

// The process-wide generator. Seeded from the system at start; InitState makes it repeatable.
class Random {
  public:
    static Rng& Shared();
    static void InitState(int seed) { Shared().InitState(seed); }
    static Rng::State GetState() { return Shared().GetState(); }
    static void SetState(const Rng::State& s) { Shared().SetState(s); }

    static float Value() { return Shared().Value(); }
    static int Range(int a, int b) { return Shared().Range(a, b); }
    static float Range(float a, float b) { return Shared().Range(a, b); }
    template <typename A, typename B>
    requires std::is_arithmetic_v<A> && std::is_arithmetic_v<B>
    static auto Range(A a, B b) { return Shared().Range(a, b); }
    static Vec2 InsideUnitCircle() { return Shared().InsideUnitCircle(); }
    static Vec3 InsideUnitSphere() { return Shared().InsideUnitSphere(); }
    static Vec3 OnUnitSphere() { return Shared().OnUnitSphere(); }
    static Quat RotationUniform() { return Shared().RotationUniform(); }
    static Color ColorHSV(float hueMin = 0.0f, float hueMax = 1.0f, float saturationMin = 0.0f,
                          float saturationMax = 1.0f, float valueMin = 0.0f, float valueMax = 1.0f,
                          float alphaMin = 1.0f, float alphaMax = 1.0f) {
        return Shared().ColorHSV(hueMin, hueMax, saturationMin, saturationMax, valueMin, valueMax, alphaMin,
                                 alphaMax);
    }
};

// Knuth's subtractive generator (lags 21 and 55, modulus 2^31 - 1) in the widely used int32 form,
// wrapping arithmetic included, so a seed reproduces that generator's published sequence.
class SubtractiveRandom {
  public:
    // Seeded from the system.
    SubtractiveRandom();
    // Negative seeds act as their absolute value; the most negative int acts as the largest.
    explicit SubtractiveRandom(int seed);

    // In [0, 2^31 - 1).
    int Next();
    // In [0, maxExclusive); a negative bound logs an error and gives 0.
    int Next(int maxExclusive);
    // In [minInclusive, maxExclusive); min > max logs an error and gives min.
    int Next(int minInclusive, int maxExclusive);
    // In [0, 1).
    double NextDouble();
    void NextBytes(uint8_t* data, size_t count);

  protected:
    double Sample();

  private:
    int InternalSample();
    double SampleForLargeRange();

    int32_t seedArray_[56] = {};
    int inext_ = 0;
    int inextp_ = 21;
};

}  // namespace engine
