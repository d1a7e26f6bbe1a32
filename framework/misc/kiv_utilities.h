// Static helpers: shuffles on the module's generator (seeded from the clock once per run; tests
// seed it with SetSeed), 2D angles by their formulas, and axis access.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/core.h"

namespace KivUtilities {

class RandomUtility {
  public:
    // The module's generator.
    static engine::Rng& Generator();
    // Makes the following shuffles repeatable.
    static void SetSeed(int seed) { Generator().InitState(seed); }

    template <class T>
    static void Shuffle(std::vector<T>& list) {
        for (int n = static_cast<int>(list.size()); n >= 2; --n) {
            const int k = Generator().Range(0, n);
            std::swap(list[k], list[n - 1]);
        }
    }
    template <class T>
    static void ShuffleAndRepeatIfIndexOutOfRange(std::vector<T>& list, int& index) {
        if (index < 0 || index >= static_cast<int>(list.size())) {
            Shuffle(list);
            index = 0;
        }
    }
    // The list must not be empty.
    template <class T>
    static T NextShuffled(std::vector<T>& list, int& index) {
        ShuffleAndRepeatIfIndexOutOfRange(list, index);
        T item = list[index];
        ++index;
        ShuffleAndRepeatIfIndexOutOfRange(list, index);
        return item;
    }
};

class Angle2DUtility {
  public:
    static float Angle(engine::Vec2 v);
    static float ExpressAngleBetween180AndMinus180(float angle);
    // By its formula: non-negative angles come out between 0 and 180, negative ones above 180.
    static float ExpressAngleBetween0AndMinus360(float angle);
    static float DistanceBetweenAngleSigned(float from, float to);
    static float DistanceBetweenAngleSigned(engine::Vec2 from, engine::Vec2 to) {
        return DistanceBetweenAngleSigned(Angle(from), Angle(to));
    }
};

enum class E2DSpaceAxis { X = 0, Y = 1 };
enum class E3DSpaceAxis { X = 0, Y = 1, Z = 2 };

class _2DSpaceUtility {
  public:
    static float GetAxisValue(engine::Vec2 v, E2DSpaceAxis axis);
    static engine::Vec2 GetAxis(E2DSpaceAxis axis);
    static engine::Vec2 GetAxis(engine::Vec2 v, E2DSpaceAxis axis) {
        return GetAxis(axis) * GetAxisValue(v, axis);
    }
    static E2DSpaceAxis GetComplementaryAxisType(E2DSpaceAxis axis) {
        return static_cast<E2DSpaceAxis>(GetComplementaryAxisTypeIndex(axis));
    }
    static int GetComplementaryAxisTypeIndex(E2DSpaceAxis axis) { return (static_cast<int>(axis) + 1) % 2; }
    static engine::Vec2 GetComplementaryAxis(E2DSpaceAxis axis) {
        return GetAxis(GetComplementaryAxisType(axis));
    }
    static engine::Vec2 GetComplementaryAxis(engine::Vec2 v, E2DSpaceAxis axis) {
        return GetAxis(v, GetComplementaryAxisType(axis));
    }
    static float GetComplementaryAxisValue(engine::Vec2 v, E2DSpaceAxis axis) {
        return GetAxisValue(v, GetComplementaryAxisType(axis));
    }
};

class _3DSpaceUtility {
  public:
    static float GetAxisValue(engine::Vec3 v, E3DSpaceAxis axis);
};

}  // namespace KivUtilities
