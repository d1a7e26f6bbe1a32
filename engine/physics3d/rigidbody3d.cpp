/*
 * Holds the settings of a body and turns calls on it into changes of its library body, which
 * exists only while the body is in the world. Most setters store the value and then push it
 * through ApplySettings; without a library body the stored value waits until the world creates
 * one. Forces and moves take the longer way: they gather in fields, and QueueForStep lists the
 * body for the world to work through around its next step. Reads ask the library body when there
 * is one and fall back on stored values or the transform.
 */
#include "engine/physics3d/rigidbody3d.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics3d/world_impl.h"

namespace engine {

using namespace physics3d_detail;

namespace {

// Counts up before use, so the first body made gets serial 1.
uint32_t g_nextBodySerial = 0;

// Looks the world up without creating it, so a setter or a destructor that runs after the world is
// gone does nothing.
Physics3DWorldImpl* World() {
    PhysicsWorld3D* w = PhysicsWorld3D::Find();
    return w ? &w->impl() : nullptr;
}

}  // namespace

RigidBody::RigidBody() : serial_(++g_nextBodySerial) {}

RigidBody::~RigidBody() {
    // Normally OnDisable already let go; a disabled body still carries (out of the world) colliders.
    if (Physics3DWorldImpl* w = World()) w->ReleaseBody(*this);
}

void RigidBody::Reflect(Reflector& r) {
    Component::Reflect(r);
    r("isKinematic", kinematic_);
    r("useGravity", useGravity_);
    r("mass", mass_);
    r("drag", drag_);
    r("angularDrag", angularDrag_);
    r("maxAngularVelocity", maxAngularVelocity_);
    r("constraints", constraints_);
    r("collisionDetection", collisionDetection_);
}

void RigidBody::OnEnable() {
    // Get creates the world if need be; the other calls here use World() and accept that there may
    // be none.
    PhysicsWorld3D::Get().impl().OnBodyEnabled(*this);
}

void RigidBody::OnDisable() {
    if (Physics3DWorldImpl* w = World()) w->OnBodyDisabled(*this);
}

void RigidBody::ApplySettings() {
    if (Physics3DWorldImpl* w = World()) w->ApplyBodySettings(*this);
}

// NaN values would poison the library's world; they are logged with the object's name and dropped.
bool RigidBody::Refuse(Vec3 v, const char* what) const {
    // True tells the caller to drop the value and leave its state as it was.
    if (Finite(v)) return false;
    Log::Error(std::string("RigidBody on '") + gameObject()->name() + "': the " + what +
                   " is not a number and is ignored",
               this);
    return true;
}

void RigidBody::SetIsKinematic(bool kinematic) {
    if (kinematic_ == kinematic) return;
    kinematic_ = kinematic;
    ApplySettings();
}

void RigidBody::SetUseGravity(bool on) {
    if (useGravity_ == on) return;
    useGravity_ = on;
    ApplySettings();
    // A sleeping body is not integrated, so without this a body at rest in the air would stay
    // there after gravity comes on.
    if (Physics3DWorldImpl* w = World()) w->WakeUp(*this);
}

void RigidBody::SetMass(float mass) {
    if (!std::isfinite(mass) || mass <= 0.0f) {
        Log::Error("RigidBody on '" + gameObject()->name() + "': a mass must be positive; it stays " +
                       std::to_string(mass_),
                   this);
        return;
    }
    mass_ = mass;
    ApplySettings();
}

void RigidBody::SetDrag(float drag) {
    if (!std::isfinite(drag)) return;
    drag_ = std::max(drag, 0.0f);
    ApplySettings();
}

void RigidBody::SetAngularDrag(float drag) {
    if (!std::isfinite(drag)) return;
    angularDrag_ = std::max(drag, 0.0f);
    ApplySettings();
}

void RigidBody::SetMaxAngularVelocity(float radiansPerSecond) {
    if (!std::isfinite(radiansPerSecond)) return;
    // Nothing goes to the library: SetAngularVelocity and the world's ClampAngular read the limit
    // when they need it, and both drop its sign there.
    maxAngularVelocity_ = radiansPerSecond;
}

void RigidBody::SetConstraints(uint32_t freezeFlags) {
    // Bits that are no freeze flag are masked off: 0xFF is stored as 0x7E.
    constraints_ = freezeFlags & kFreezeAll;
    ApplySettings();
}

void RigidBody::SetFreezeRotation(bool on) {
    // Works on all three rotation axes together, so switching off also releases a single axis
    // frozen earlier. Position flags stay.
    SetConstraints(on ? (constraints_ | kFreezeRotation) : (constraints_ & ~uint32_t{kFreezeRotation}));
}

void RigidBody::SetCollisionDetection(CollisionDetection mode) {
    collisionDetection_ = mode;
    ApplySettings();
}

Vec3 RigidBody::velocity() const {
    return native_ ? FromBt(native_->body->getLinearVelocity()) : velocity_;
}

void RigidBody::SetVelocity(Vec3 v) {
    if (Refuse(v, "velocity")) return;
    // Stored even when the body is kinematic or out of the world; CreateBody starts a dynamic body
    // with it.
    velocity_ = v;
    if (native_ && !kinematic_) {
        btRigidBody& o = *native_->body;
        o.setLinearVelocity(ToBt(v) * o.getLinearFactor());  // frozen axes stay still
        o.activate(true);
    }
}

Vec3 RigidBody::angularVelocity() const {
    return native_ ? FromBt(native_->body->getAngularVelocity()) : angularVelocity_;
}

void RigidBody::SetAngularVelocity(Vec3 w) {
    if (Refuse(w, "angular velocity")) return;
    float max = std::fabs(maxAngularVelocity_);
    // Cuts the length and keeps the axis: with the limit at 7, (0, 10, 0) becomes (0, 7, 0).
    if (w.Magnitude() > max) w = w.Normalized() * max;
    angularVelocity_ = w;
    if (native_ && !kinematic_) {
        btRigidBody& o = *native_->body;
        o.setAngularVelocity(ToBt(w) * o.getAngularFactor());
        o.activate(true);
    }
}

Vec3 RigidBody::GetPointVelocity(Vec3 worldPoint) const {
    // The spin adds w x r, with r measured from the centre of mass: a spin of (0, 0, 2) adds (0,
    // 2, 0) at one unit along x.
    return velocity() + Vec3::Cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

Vec3 RigidBody::position() const {
    // The library body's origin sits at the centre of mass, so BodyPose takes that offset out to
    // get the object's origin.
    return native_ ? FromBt(Physics3DWorldImpl::BodyPose(*this).getOrigin()) : transform()->position();
}

Quat RigidBody::rotation() const {
    return native_ ? FromBt(Physics3DWorldImpl::BodyPose(*this).getRotation()) : transform()->rotation();
}

void RigidBody::SetPosition(Vec3 p) {
    if (Refuse(p, "position")) return;
    Transform* t = transform();
    // The transform must be set first, because TeleportBody reads the new pose from it.
    t->SetPosition(p);
    if (Physics3DWorldImpl* w = World(); w && native_) w->TeleportBody(*this, false);
}

void RigidBody::SetRotation(Quat q) {
    if (!Finite(q)) {
        Log::Error("RigidBody on '" + gameObject()->name() + "': the rotation is not a number and is ignored",
                   this);
        return;
    }
    Transform* t = transform();
    t->SetRotation(q.Normalized());
    if (Physics3DWorldImpl* w = World(); w && native_) w->TeleportBody(*this, false);
}

void RigidBody::MovePosition(Vec3 p) {
    if (Refuse(p, "position")) return;
    if (!native_) {
        transform()->SetPosition(p);
        return;
    }
    // Moves do not add up: the last target set before the step wins.
    hasMovePosition_ = true;
    movePosition_ = p;
    if (Physics3DWorldImpl* w = World()) w->QueueForStep(*this);
}

void RigidBody::MoveRotation(Quat q) {
    if (!Finite(q)) {
        Log::Error("RigidBody on '" + gameObject()->name() + "': the rotation is not a number and is ignored",
                   this);
        return;
    }
    if (!native_) {
        transform()->SetRotation(q.Normalized());
        return;
    }
    hasMoveRotation_ = true;
    moveRotation_ = q.Normalized();
    if (Physics3DWorldImpl* w = World()) w->QueueForStep(*this);
}

void RigidBody::AddForce(Vec3 force, ForceMode mode) {
    // Out of the world a force is dropped, not kept for later.
    if (Refuse(force, "force") || !native_ || kinematic_) return;
    switch (mode) {
        case ForceMode::Force:
            // The mass is divided out at the call, so a later SetMass does not touch it: a force
            // of 10 on a mass of 2 adds 5.
            pendingAcceleration_ += force / mass_;
            break;
        case ForceMode::Acceleration:
            pendingAcceleration_ += force;
            break;
        case ForceMode::Impulse:
            pendingVelocityChange_ += force / mass_;
            break;
        case ForceMode::VelocityChange:
            pendingVelocityChange_ += force;
            break;
    }
    hasPending_ = true;
    native_->body->activate(true);
    if (Physics3DWorldImpl* w = World()) w->QueueForStep(*this);
}

void RigidBody::AddRelativeForce(Vec3 localForce, ForceMode mode) {
    // Turned into world axes now, so the force keeps its direction even if the body is rotated
    // before the step.
    AddForce(rotation() * localForce, mode);
}

void RigidBody::AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode) {
    // Both values are checked before either part is added; a bad point would otherwise leave the
    // force in without its torque.
    if (Refuse(force, "force") || Refuse(worldPoint, "point")) return;
    AddForce(force, mode);
    AddTorque(Vec3::Cross(worldPoint - worldCenterOfMass(), force), mode);
}

void RigidBody::AddTorque(Vec3 torque, ForceMode mode) {
    if (Refuse(torque, "torque") || !native_ || kinematic_) return;
    switch (mode) {
        case ForceMode::Force:
            // Torques stay undivided here, unlike forces: the inertia in world axes depends on the
            // body's orientation, so PrepareBodies applies it at the step.
            pendingTorque_ += torque;
            break;
        case ForceMode::Acceleration:
            pendingAngularAcceleration_ += torque;
            break;
        case ForceMode::Impulse:
            pendingTorqueImpulse_ += torque;
            break;
        case ForceMode::VelocityChange:
            pendingAngularChange_ += torque;
            break;
    }
    hasPending_ = true;
    native_->body->activate(true);
    if (Physics3DWorldImpl* w = World()) w->QueueForStep(*this);
}

void RigidBody::AddRelativeTorque(Vec3 localTorque, ForceMode mode) {
    AddTorque(rotation() * localTorque, mode);
}

Vec3 RigidBody::centerOfMass() const {
    return native_ ? native_->com : Vec3::Zero();
}

Vec3 RigidBody::worldCenterOfMass() const {
    return native_ ? FromBt(native_->body->getWorldTransform().getOrigin()) : transform()->position();
}

Vec3 RigidBody::inertiaTensor() const {
    if (hasCustomInertia_) return customInertia_;
    // The library side keeps inertia per unit of mass, hence the factor. Without a body the value
    // is that of a sphere of radius 0.5 (2/5 * 0.5 * 0.5 = 0.1 per unit), so a mass of 2 gives
    // 0.2.
    return native_ ? FromBt(native_->inertia) * mass_ : Vec3(0.1f, 0.1f, 0.1f) * mass_;
}

void RigidBody::SetInertiaTensor(Vec3 moments) {
    if (Refuse(moments, "inertia tensor")) return;
    if (moments.x < 0 || moments.y < 0 || moments.z < 0) {
        Log::Error("RigidBody on '" + gameObject()->name() + "': inertia moments cannot be negative", this);
        return;
    }
    hasCustomInertia_ = true;
    // Used as given and not scaled by the mass, so a later SetMass leaves it alone.
    customInertia_ = moments;
    ApplySettings();
}

void RigidBody::ResetInertiaTensor() {
    hasCustomInertia_ = false;
    ApplySettings();
}

bool RigidBody::isSleeping() const {
    return native_ && !kinematic_ && !native_->body->isActive();
}

void RigidBody::WakeUp() {
    if (Physics3DWorldImpl* w = World()) w->WakeUp(*this);
}

void RigidBody::Sleep() {
    if (!native_ || kinematic_) return;
    btRigidBody& o = *native_->body;
    // Cleared before the state changes, or the body would take up its old motion on waking.
    o.setLinearVelocity(btVector3(0, 0, 0));
    o.setAngularVelocity(btVector3(0, 0, 0));
    o.forceActivationState(ISLAND_SLEEPING);
}

std::vector<Joint*> RigidBody::GetJoints() const {
    return GetComponents<Joint>();
}

}  // namespace engine
