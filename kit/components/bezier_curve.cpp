/*
 * Evaluates the curve as a weighted sum of its control points. Easing reshapes t before the
 * evaluation, so the path stays the same and only the pace along it changes.
 */
#include "kit/components/bezier_curve.h"

#include <algorithm>

namespace kit {

QuadraticBezierCurve::QuadraticBezierCurve(std::span<const engine::Vec3> points) {
    std::copy_n(points.begin(), std::min(points.size(), controlVerts.size()), controlVerts.begin());
}

engine::Vec3 QuadraticBezierCurve::GetPoint(float t) const {
    const float u = 1.0f - t;
    // The weights add up to 1: t = 0.5 gives 0.25, 0.5 and 0.25.
    return controlVerts[0] * (u * u) + controlVerts[1] * (2.0f * u * t) + controlVerts[2] * (t * t);
}

engine::Vec3 QuadraticBezierCurve::GetPointEase(float t, bool useEaseOut) const {
    return GetPoint(useEaseOut ? easeOut(0.0f, 1.0f, t) : easeInCubic(0.0f, 1.0f, t));
}

float QuadraticBezierCurve::easeOut(float start, float end, float value) {
    const float v = value - 1.0f;
    // Fast first, then slow: from 0 to 1, value 0.5 gives 0.875.
    return (end - start) * (v * v * v + 1.0f) + start;
}

float QuadraticBezierCurve::easeInCubic(float start, float end, float value) {
    // Slow first, by the square of value: 0.5 gives 0.25.
    return (end - start) * value * value + start;
}

}  // namespace kit
