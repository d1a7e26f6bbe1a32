/*
 * Turns world positions into canvas offsets, intersects two flat segments by cross products, and
 * evaluates and searches a cubic Bezier curve. The three parts are independent of each other and
 * share no state. Within the curve, the search for the closest parameter measures its distances
 * through GetPoint.
 */
#include "kit/utils/geometry_helpers.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace kit {

engine::Vec2 CanvasExtensions::WorldToCanvas(const engine::Canvas& canvas, engine::Vec3 world_position,
                                             const engine::Camera* camera) {
    if (!camera) camera = engine::Camera::main();
    if (!camera) engine::detail::ThrowNullReference("Camera");
    const engine::Vec3 v = camera->WorldToViewportPoint(world_position);
    const auto* rect = canvas.gameObject()->GetComponent<engine::RectTransform>();
    // A canvas object without a RectTransform counts as size zero, which puts the result at (0,
    // 0).
    const engine::Vec2 s = rect ? rect->size() : engine::Vec2();
    // Viewport coordinates run from 0 to 1 across the view, so half the size is taken off: 0.75 on
    // a width of 800 gives 600 - 400 = 200.
    return {v.x * s.x - s.x * 0.5f, v.y * s.y - s.y * 0.5f};
}

namespace {
float Cross(engine::Vec2 a, engine::Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
}  // namespace

bool LineSegmentsIntersection::Math2d::LineSegmentsIntersection(engine::Vec2 p1, engine::Vec2 p2,
                                                                engine::Vec2 p3, engine::Vec2 p4,
                                                                engine::Vec2& intersection) {
    intersection = engine::Vec2::Zero();
    const float d = Cross(p2 - p1, p4 - p3);
    // Zero also covers segments on one line and segments without length; leaving here avoids the
    // division below.
    if (d == 0.0f) return false;
    // The fractions along p1-p2 (u) and p3-p4 (v). For (0,0)-(2,2) and (0,2)-(2,0), d is -8, both
    // are -4 / -8 = 0.5, and the crossing is (1,1).
    const float u = Cross(p3 - p1, p4 - p3) / d;
    const float v = Cross(p3 - p1, p2 - p1) / d;
    // The bounds are inclusive, so segments that merely touch at an end point still count.
    if (u < 0.0f || u > 1.0f || v < 0.0f || v > 1.0f) return false;
    intersection = p1 + (p2 - p1) * u;
    return true;
}

CubicBezierCurve::CubicBezierCurve(std::span<const engine::Vec3> points) {
    std::copy_n(points.begin(), std::min(points.size(), controlVerts.size()), controlVerts.begin());
}

engine::Vec3 CubicBezierCurve::GetPoint(float t) const {
    const float u = 1.0f - t;
    return controlVerts[0] * (u * u * u) + controlVerts[1] * (3.0f * u * u * t) +
           controlVerts[2] * (3.0f * u * t * t) + controlVerts[3] * (t * t * t);
}

engine::Vec3 CubicBezierCurve::GetTangent(float t) const {
    using engine::Vec3;
    // De Casteljau's scheme, stopped one step early: the difference of the last two points gives
    // the direction, not normalized.
    const Vec3 a = Vec3::LerpUnclamped(controlVerts[0], controlVerts[1], t);
    const Vec3 b = Vec3::LerpUnclamped(controlVerts[1], controlVerts[2], t);
    const Vec3 c = Vec3::LerpUnclamped(controlVerts[2], controlVerts[3], t);
    return Vec3::LerpUnclamped(b, c, t) - Vec3::LerpUnclamped(a, b, t);
}

float CubicBezierCurve::GetClosestParam(engine::Vec3 pos, float paramThreshold) const {
    return GetClosestParamRec(pos, 0.0f, 1.0f, paramThreshold);
}

float CubicBezierCurve::GetClosestParamRec(engine::Vec3 pos, float begin, float end,
                                           float paramThreshold) const {
    const float mid = (begin + end) / 2.0f;
    // A threshold below float resolution ends where the interval stops shrinking.
    if (end - begin < paramThreshold || mid <= begin || mid >= end) return mid;
    // The half whose middle lies nearer is kept, the upper one on a tie. A threshold of 0.3
    // shrinks the interval 1, 0.5, 0.25 and returns the middle of that quarter.
    const float lowerMid = (begin + mid) / 2.0f;
    const float upperMid = (mid + end) / 2.0f;
    const float lower = (GetPoint(lowerMid) - pos).SqrMagnitude();
    const float upper = (GetPoint(upperMid) - pos).SqrMagnitude();
    return lower < upper ? GetClosestParamRec(pos, begin, mid, paramThreshold)
                         : GetClosestParamRec(pos, mid, end, paramThreshold);
}

}  // namespace kit
