// Geometry helpers without callers in the games: world to canvas positions, 2D segment
// intersection and a cubic Bezier curve.
#pragma once

#include <array>
#include <span>

#include "engine/core/math.h"

namespace engine {
class Canvas;
class Camera;
}  // namespace engine

namespace kit {

class CanvasExtensions {
  public:
    // The position relative to the canvas centre, in canvas units; the main camera when none.
    static engine::Vec2 WorldToCanvas(const engine::Canvas& canvas, engine::Vec3 world_position,
                                      const engine::Camera* camera = nullptr);
};

namespace LineSegmentsIntersection {
class Math2d {
  public:
    // True when segments p1-p2 and p3-p4 cross (parallel ones never do), with the crossing point.
    static bool LineSegmentsIntersection(engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 p3, engine::Vec2 p4,
                                         engine::Vec2& intersection);
};
}  // namespace LineSegmentsIntersection

class CubicBezierCurve {
  public:
    // The first four points are copied; missing ones stay at zero.
    explicit CubicBezierCurve(std::span<const engine::Vec3> points);

    engine::Vec3 GetPoint(float t) const;
    // One third of the curve's derivative at t.
    engine::Vec3 GetTangent(float t) const;
    // The parameter whose point lies nearest `pos`, by halving [0, 1] until narrower than the
    // threshold.
    float GetClosestParam(engine::Vec3 pos, float paramThreshold = 0.000001f) const;
    float GetClosestParamRec(engine::Vec3 pos, float begin, float end, float paramThreshold) const;

    std::array<engine::Vec3, 4> controlVerts{};
};

}  // namespace kit
