/*
 * Keeps a point effector listed with the 2D world while it is enabled; its force settings are
 * plain data here.
 */
#include "engine/physics2d/point_effector2d.h"

#include "engine/physics2d/world_impl.h"

namespace engine {

PointEffector2D::~PointEffector2D() {
    // Covers an effector destroyed while still registered, so the world is not left with a
    // dangling pointer.
    if (!registered_) return;
    if (Physics2DWorldImpl* w = physics2d_detail::FindWorld()) w->UnregisterEffector(*this);
}

void PointEffector2D::Reflect(Reflector& r) {
    Component::Reflect(r);
    r("forceMagnitude", forceMagnitude);
    r("distanceScale", distanceScale);
    r("forceMode", forceMode);
    r("forceSource", forceSource);
    r("forceTarget", forceTarget);
    r("drag", drag);
    r("angularDrag", angularDrag);
    r("useColliderMask", useColliderMask);
    r("colliderMask", colliderMask);
}

void PointEffector2D::OnEnable() {
    PhysicsWorld2D::Get().impl().RegisterEffector(*this);
}

void PointEffector2D::OnDisable() {
    if (Physics2DWorldImpl* w = physics2d_detail::FindWorld()) w->UnregisterEffector(*this);
}

}  // namespace engine
