/*
 * Holds the settings of 3D colliders and passes their changes on to the physics world, which owns
 * the simulation side. Enabling registers a collider; from then on shape setters only queue a
 * rebuild, and the world calls BuildShape to get the shape from the stored fields. Friction and
 * bounciness skip that path and go straight to the native object, while a trigger change forces a
 * hard rebuild. Spatial queries are answered by the world, with fixed fallbacks when there is none
 * or the collider isn't registered.
 */
#include "engine/physics3d/collider3d.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/render/mesh.h"
#include "engine/physics3d/world_impl.h"

namespace engine {

using namespace physics3d_detail;

namespace {

uint32_t g_nextColliderSerial = 0;

// Null when no world exists, for instance during teardown, so callers check the result. OnEnable
// uses PhysicsWorld3D::Get instead.
Physics3DWorldImpl* World() {
    PhysicsWorld3D* w = PhysicsWorld3D::Find();
    return w ? &w->impl() : nullptr;
}

}  // namespace

// ---- Collider -----------------------------------------------------------------------------------

Collider::Collider() : serial_(++g_nextColliderSerial) {}

Collider::~Collider() {
    // The world is contacted only if it may still hold something about this collider: a
    // registration, ignore entries, contact pairs or a native object.
    if (registered_ || hasIgnores_ || !pairs_.empty() || native_) {
        if (Physics3DWorldImpl* w = World()) w->ForgetCollider(*this);
    }
}

void Collider::Reflect(Reflector& r) {
    Component::Reflect(r);
    r("isTrigger", isTrigger_);
    r("friction", friction_);
    r("bounciness", bounciness_);
}

void Collider::OnEnable() {
    PhysicsWorld3D::Get().impl().RegisterCollider(*this);
}

void Collider::OnDisable() {
    if (Physics3DWorldImpl* w = World()) w->UnregisterCollider(*this);
}

void Collider::MarkShapeDirty() {
    // An unregistered collider has nothing to rebuild; the new value waits in its field until
    // BuildShape reads it.
    if (!registered_) return;
    if (Physics3DWorldImpl* w = World()) w->MarkColliderDirty(*this);
}

void Collider::SetIsTrigger(bool on) {
    if (isTrigger_ == on) return;
    isTrigger_ = on;
    if (!registered_) return;
    if (Physics3DWorldImpl* w = World()) w->HardRebuild(*this);
}

void Collider::SetFriction(float friction) {
    // NaN and infinity leave the old value in place, while negative values become 0.
    if (!std::isfinite(friction)) return;
    friction_ = std::max(friction, 0.0f);
    if (native_ && native_->object) native_->object->setFriction(friction_);
}

void Collider::SetBounciness(float bounciness) {
    if (!std::isfinite(bounciness)) return;
    bounciness_ = std::max(bounciness, 0.0f);
    if (native_ && native_->object) native_->object->setRestitution(bounciness_);
}

RigidBody* Collider::attachedRigidBody() const {
    // owner_ is trusted only while no rebuild is pending. Otherwise the hierarchy is searched
    // upwards from the collider's own object, so the nearest body wins.
    if (registered_ && !dirty_) return owner_;
    for (Transform* t = transform(); t; t = t->parent()) {
        if (RigidBody* rb = t->gameObject()->GetComponent<RigidBody>()) return rb;
    }
    return nullptr;
}

bool Collider::isInWorld() const {
    if (!registered_) return false;
    // Pending changes are applied first, so native_ reflects the current settings. The cast is
    // needed because syncing updates runtime state from a const query.
    if (Physics3DWorldImpl* w = World()) w->SyncCollider(const_cast<Collider&>(*this));
    return native_ != nullptr;
}

Bounds Collider::bounds() const {
    Physics3DWorldImpl* w = World();
    if (!w || !registered_) return Bounds();
    return w->ColliderBounds(const_cast<Collider&>(*this));
}

Vec3 Collider::ClosestPoint(Vec3 point) const {
    Physics3DWorldImpl* w = World();
    if (!w || !registered_) return point;
    return w->ClosestPoint(const_cast<Collider&>(*this), point);
}

// ---- the kinds ------------------------------------------------------------------------------------

void BoxCollider::Reflect(Reflector& r) {
    Collider::Reflect(r);
    r("center", center_);
    r("size", size_);
}

void BoxCollider::SetCenter(Vec3 center) {
    // Setting an equal value returns early and avoids a needless rebuild; the other size and
    // position setters do the same.
    if (center == center_) return;
    center_ = center;
    MarkShapeDirty();
}

void BoxCollider::SetSize(Vec3 size) {
    if (size == size_) return;
    size_ = size;
    MarkShapeDirty();
}

void BoxCollider::BuildShape(ShapeBuilder& b) const {
    b.AddBox(center_, size_);
}

void SphereCollider::Reflect(Reflector& r) {
    Collider::Reflect(r);
    r("center", center_);
    r("radius", radius_);
}

void SphereCollider::SetCenter(Vec3 center) {
    if (center == center_) return;
    center_ = center;
    MarkShapeDirty();
}

void SphereCollider::SetRadius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    MarkShapeDirty();
}

void SphereCollider::BuildShape(ShapeBuilder& b) const {
    b.AddSphere(center_, radius_);
}

void CapsuleCollider::Reflect(Reflector& r) {
    Collider::Reflect(r);
    r("center", center_);
    r("radius", radius_);
    r("height", height_);
    r("direction", direction_);
}

void CapsuleCollider::SetCenter(Vec3 center) {
    if (center == center_) return;
    center_ = center;
    MarkShapeDirty();
}

void CapsuleCollider::SetRadius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    MarkShapeDirty();
}

void CapsuleCollider::SetHeight(float height) {
    if (height == height_) return;
    height_ = height;
    MarkShapeDirty();
}

void CapsuleCollider::SetDirection(CapsuleAxis axis) {
    if (axis == direction_) return;
    direction_ = axis;
    MarkShapeDirty();
}

void CapsuleCollider::BuildShape(ShapeBuilder& b) const {
    // An enum field can hold a value outside its named ones; clamping keeps the axis index within
    // 0 to 2, so 5 would become 2.
    int axis = std::clamp(static_cast<int>(direction_), 0, 2);
    b.AddCapsule(center_, radius_, height_, axis);
}

void MeshCollider::Reflect(Reflector& r) {
    Collider::Reflect(r);
    r("sharedMesh", mesh_);
    r("convex", convex_);
}

void MeshCollider::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    // No equality check here, unlike the other setters: setting the same mesh again must queue a
    // rebuild, since that is how edited vertices are picked up.
    mesh_ = std::move(mesh);
    MarkShapeDirty();
}

void MeshCollider::SetConvex(bool on) {
    if (on == convex_) return;
    convex_ = on;
    MarkShapeDirty();
}

void MeshCollider::BuildShape(ShapeBuilder& b) const {
    // Passes a plain pointer, null while no mesh is set; mesh_ keeps the ownership.
    b.AddMesh(mesh_.get(), convex_);
}

}  // namespace engine
