/*
 * Holds the settings of the joint kinds and builds the Bullet constraint for each. A joint
 * registers with the physics world when enabled and unregisters when disabled or destroyed; the
 * world keeps the list and asks for the native joint through CreateNative. A setter that changes
 * the frames or the body pair goes through MarkDirty and costs a rebuild, while limits and motors
 * go through ApplyLive and reach the existing constraint. Angles are degrees here and become
 * radians only where they are handed to Bullet.
 */
#include "engine/physics3d/joint3d.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics3d/world_impl.h"

namespace engine {

using namespace physics3d_detail;

namespace {

// Null when no engine runs or the system is not there, so teardown paths can call it freely.
// OnEnable uses Get instead, as it needs the world.
Physics3DWorldImpl* World() {
    PhysicsWorld3D* w = PhysicsWorld3D::Find();
    return w ? &w->impl() : nullptr;
}

float Radians(float degrees) {
    return degrees * mathf::kDeg2Rad;
}

}  // namespace

// ---- Joint --------------------------------------------------------------------------------------

Joint::Joint() = default;

// The world holds plain pointers to its joints, so one still registered has to leave before its
// memory goes.
Joint::~Joint() {
    if (registered_) {
        if (Physics3DWorldImpl* w = World()) w->UnregisterJoint(*this);
    }
}

void Joint::Reflect(Reflector& r) {
    Component::Reflect(r);
    r("connectedBody", connectedBody_);
    r("anchor", anchor_);
    r("connectedAnchor", connectedAnchor_);
    r("autoConfigureConnectedAnchor", autoConfigure_);
    r("axis", axis_);
    r("enableCollision", enableCollision_);
}

void Joint::OnEnable() {
    PhysicsWorld3D::Get().impl().RegisterJoint(*this);
}

void Joint::OnDisable() {
    if (Physics3DWorldImpl* w = World()) w->UnregisterJoint(*this);
}

// An unregistered joint only stores the new value; its constraint is built from the stored fields
// later.
void Joint::MarkDirty() {
    if (!registered_) return;
    if (Physics3DWorldImpl* w = World()) w->MarkJointDirty(*this);
}

void Joint::ApplyLive() {
    if (Physics3DWorldImpl* w = World()) w->ApplyJointLive(*this);
}

// Empty for kinds such as FixedJoint that have nothing to change on a live constraint.
void Joint::UpdateNative(NativeJoint&) const {}

void Joint::SetConnectedBody(RigidBody* body) {
    if (connectedBody_.Get() == body) return;
    connectedBody_ = body;
    MarkDirty();
}

void Joint::SetAnchor(Vec3 anchor) {
    // A NaN or infinite component leaves the old anchor in place, without a log entry.
    if (!Finite(anchor)) return;
    anchor_ = anchor;
    MarkDirty();
}

void Joint::SetConnectedAnchor(Vec3 anchor) {
    if (!Finite(anchor)) return;
    connectedAnchor_ = anchor;
    MarkDirty();
}

void Joint::SetAutoConfigureConnectedAnchor(bool on) {
    autoConfigure_ = on;
    MarkDirty();
}

void Joint::SetAxis(Vec3 axis) {
    if (!Finite(axis)) return;
    axis_ = axis;
    MarkDirty();
}

void Joint::SetEnableCollision(bool on) {
    if (enableCollision_ == on) return;
    enableCollision_ = on;
    MarkDirty();
}

RigidBody* Joint::attachedRigidBody() const {
    return GetComponent<RigidBody>();
}

// ---- the kinds ------------------------------------------------------------------------------------

std::unique_ptr<NativeJoint> FixedJoint::CreateNative(const JointFrames& f) const {
    auto n = std::make_unique<NativeJoint>();
    // The constraint keeps references to both bodies, so it must be destroyed before either of
    // them.
    n->constraint = std::make_unique<btFixedConstraint>(*f.a, *f.b, f.frameA, f.frameB);
    return n;
}

void HingeJoint::Reflect(Reflector& r) {
    Joint::Reflect(r);
    r("useLimits", useLimits_);
    r("limits", limits_);
    r("useMotor", useMotor_);
    r("motor", motor_);
}

void HingeJoint::SetUseLimits(bool on) {
    useLimits_ = on;
    ApplyLive();
}

// Stored as given, even with min above max; UpdateNative puts the two in order.
void HingeJoint::SetLimits(HingeLimits limits) {
    if (!std::isfinite(limits.min) || !std::isfinite(limits.max)) return;
    limits_ = limits;
    ApplyLive();
}

void HingeJoint::SetUseMotor(bool on) {
    useMotor_ = on;
    ApplyLive();
}

void HingeJoint::SetMotor(HingeMotor motor) {
    if (!std::isfinite(motor.targetVelocity) || !std::isfinite(motor.force)) return;
    motor_ = motor;
    ApplyLive();
}

float HingeJoint::angle() const {
    if (!native()) return 0;
    // The cast relies on CreateNative having made a btHingeConstraint.
    return static_cast<btHingeConstraint&>(*native()->constraint).getHingeAngle() * mathf::kRad2Deg;
}

std::unique_ptr<NativeJoint> HingeJoint::CreateNative(const JointFrames& f) const {
    // The library turns about the frames' z axis; ours is x.
    btTransform turn(btQuaternion(btVector3(0, 1, 0), SIMD_HALF_PI));
    auto n = std::make_unique<NativeJoint>();
    // A quarter turn about y carries z onto x, so multiplying on the right makes each new frame's
    // z axis the old frame's x axis, the joint's `axis`.
    n->constraint = std::make_unique<btHingeConstraint>(*f.a, *f.b, f.frameA * turn, f.frameB * turn);
    return n;
}

void HingeJoint::UpdateNative(NativeJoint& native) const {
    auto& h = static_cast<btHingeConstraint&>(*native.constraint);
    if (useLimits_)
        h.setLimit(Radians(std::min(limits_.min, limits_.max)), Radians(std::max(limits_.min, limits_.max)));
    else
        h.setLimit(1.0f, -1.0f);  // lower above upper: free
    // Bullet takes the largest impulse per step, not a torque: a force of 100 with a fixed step of
    // 0.02 s gives 2. A negative force counts as 0.
    h.enableAngularMotor(useMotor_, Radians(motor_.targetVelocity),
                         std::max(motor_.force, 0.0f) * Time::fixedDeltaTime());
}

void ConeTwistJoint::Reflect(Reflector& r) {
    Joint::Reflect(r);
    r("swingAxis", swingAxis_);
    r("twistLimit", twistLimit_);
    r("swingLimit1", swingLimit1_);
    r("swingLimit2", swingLimit2_);
}

void ConeTwistJoint::SetSwingAxis(Vec3 axis) {
    if (!Finite(axis)) return;
    swingAxis_ = axis;
    MarkDirty();
}

void ConeTwistJoint::SetTwistLimit(float degrees) {
    if (!std::isfinite(degrees)) return;
    // A limit is a half-range to either side, so the sign is dropped: -30 means 30.
    twistLimit_ = std::fabs(degrees);
    ApplyLive();
}

void ConeTwistJoint::SetSwingLimit1(float degrees) {
    if (!std::isfinite(degrees)) return;
    swingLimit1_ = std::fabs(degrees);
    ApplyLive();
}

void ConeTwistJoint::SetSwingLimit2(float degrees) {
    if (!std::isfinite(degrees)) return;
    swingLimit2_ = std::fabs(degrees);
    ApplyLive();
}

std::unique_ptr<NativeJoint> ConeTwistJoint::CreateNative(const JointFrames& f) const {
    auto n = std::make_unique<NativeJoint>();
    n->constraint = std::make_unique<btConeTwistConstraint>(*f.a, *f.b, f.frameA, f.frameB);
    return n;
}

// Swing limits of 30 and 60 with a twist limit of 20 go in as about 1.05, 0.52 and 0.35 radians,
// the second swing limit first.
void ConeTwistJoint::UpdateNative(NativeJoint& native) const {
    // The library's first swing span turns about the frame's z axis, the second about y.
    static_cast<btConeTwistConstraint&>(*native.constraint)
        .setLimit(Radians(swingLimit2_), Radians(swingLimit1_), Radians(twistLimit_));
}

}  // namespace engine
