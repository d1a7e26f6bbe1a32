/*
 * Casts a box downwards and turns what it hits into a short text for the log.
 */
#include "runner/track/test_jump.h"

#include <cstdio>

#include "runner/anims/rope_and_roads.h"

namespace runner {

namespace {

// A point as the log prints vectors: one decimal per axis.
std::string PointText(engine::Vec3 p) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.1f, %.1f, %.1f)", static_cast<double>(p.x), static_cast<double>(p.y),
                  static_cast<double>(p.z));
    return buf;
}

}  // namespace

std::string TestJump::Probe() const {
    // The cast has no distance limit, so "null" means nothing on the chosen layers was hit below.
    const engine::RaycastHit hit =
        engine::Physics::BoxCast(transform()->position(), {x, y, z}, engine::Vec3::Down(),
                                 engine::Quat::Identity(), engine::mathf::kInfinity, sliderRoadLayer);
    if (!hit) return "null";
    engine::GameObject* other = hit.collider->gameObject();
    // A road is known by its component, not by tag or name, and is reported without a point.
    if (other->GetComponent<SlideRoad>()) return "hit road";
    return "hit ground " + other->name() + " , " + PointText(hit.point);
}

void TestJump::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("rigid", rigid);
    r("power", power);
    r("sliderRoadLayer", sliderRoadLayer);
    r("x", x);
    r("y", y);
    r("z", z);
}

}  // namespace runner
