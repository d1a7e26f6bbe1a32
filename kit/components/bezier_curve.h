// A quadratic Bezier curve through three control points, with eased evaluation.
#pragma once

#include <array>
#include <span>

#include "engine/core/math.h"

namespace kit {

class QuadraticBezierCurve {
  public:
    // The first three points are copied; missing ones stay at zero.
    explicit QuadraticBezierCurve(std::span<const engine::Vec3> points);

    engine::Vec3 GetPoint(float t) const;
    // At easeOut(0, 1, t) or easeInCubic(0, 1, t).
    engine::Vec3 GetPointEase(float t, bool useEaseOut) const;

    static float easeOut(float start, float end, float value);
    static float easeInCubic(float start, float end, float value);

    std::array<engine::Vec3, 3> controlVerts{};
};

}  // namespace kit
