/*
 * Stores the points of lines and trails and keeps them current. A line's points are set by its
 * callers and turned into world bounds on request. A trail collects its own in LateUpdate, which
 * first drops expired points, then records the object's position, then decides whether the object
 * is finished.
 */
#include "engine/core/render/line_renderer.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    // Growing keeps the existing points and shrinking cuts from the end; a negative count empties
    // the line.
    positions_.resize(static_cast<size_t>(std::max(0, count)));
}

void LineRenderer::SetPosition(int index, Vec3 p) {
    if (index < 0 || index >= positionCount()) {
        Log::Error("LineRenderer.SetPosition index " + std::to_string(index) + " out of bounds", this);
        return;
    }
    positions_[static_cast<size_t>(index)] = p;
}

Vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return {};
    return positions_[static_cast<size_t>(index)];
}

Bounds LineRenderer::bounds() const {
    if (positions_.empty()) return Bounds(transform()->position(), Vec3());
    auto world = [&](Vec3 p) { return useWorldSpace ? p : transform()->TransformPoint(p); };
    // Seeded with the first point rather than a default box, which could pull the origin into the
    // result.
    Bounds b(world(positions_[0]), Vec3());
    for (const Vec3& p : positions_) b.Encapsulate(world(p));
    // The points have no thickness, so the box grows by the larger end width.
    b.Expand(std::max(startWidth, endWidth) * widthMultiplier);
    return b;
}

void LineRenderer::Reflect(Reflector& r) {
    Renderer::Reflect(r);
    r("positions", positions_);
    r("startWidth", startWidth);
    r("endWidth", endWidth);
    r("widthMultiplier", widthMultiplier);
    r("startColor", startColor);
    r("endColor", endColor);
    r("useWorldSpace", useWorldSpace);
    r("loop", loop);
}

Vec3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return {};
    return points_[static_cast<size_t>(index)].position;
}

void TrailRenderer::AddPosition(Vec3 p) {
    points_.push_back({p, Time::time()});
    hadPoints_ = true;
}

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
}

void TrailRenderer::LateUpdate() {
    float now = Time::time();
    // Points are appended in order of birth, so the expired ones form a prefix. With time 5 and
    // births 0, 1 and 4, at 6.5 the ages are 6.5, 5.5 and 2.5 and two points go.
    size_t drop = 0;
    while (drop < points_.size() && now - points_[drop].birth > time) ++drop;
    if (drop > 0) points_.erase(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(drop));
    if (emitting) {
        Vec3 p = transform()->position();
        // The empty check must come first because back() needs a point. It also restarts the trail
        // of a resting object once its last point expires.
        if (points_.empty() || Vec3::Distance(points_.back().position, p) >= minVertexDistance)
            AddPosition(p);
    }
    // hadPoints_ spares a trail that has not yet recorded anything, which would otherwise look
    // finished while emitting is off.
    if (autodestruct && hadPoints_ && points_.empty() && !emitting) Destroy(gameObject());
}

void TrailRenderer::Reflect(Reflector& r) {
    Renderer::Reflect(r);
    r("time", time);
    r("minVertexDistance", minVertexDistance);
    r("startWidth", startWidth);
    r("endWidth", endWidth);
    r("widthMultiplier", widthMultiplier);
    r("startColor", startColor);
    r("endColor", endColor);
    r("emitting", emitting);
    r("autodestruct", autodestruct);
}

}  // namespace engine
