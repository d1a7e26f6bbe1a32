#include "engine/physics2d/joint2d.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics2d/world_impl.h"

namespace engine {

namespace {
Physics2DWorldImpl* World() {
    PhysicsWorld2D* w = PhysicsWorld2D::Find();
    return w ? &w->impl() : nullptr;
}
}  // namespace

Joint2D::~Joint2D() {
    if (registered_) {
        if (Physics2DWorldImpl* w = World()) w->UnregisterJoint(*this);
    }
}

void Joint2D::Reflect(Reflector& r) {
    Component::Reflect(r);
    r("connectedBody", connectedBody_);
    r("enableCollision", enableCollision_);
}

void Joint2D::OnEnable() {
    PhysicsWorld2D::Get().impl().RegisterJoint(*this);
}

void Joint2D::OnDisable() {
    if (Physics2DWorldImpl* w = World()) w->UnregisterJoint(*this);
}

void Joint2D::OnDestroyRequested() {
    if (Physics2DWorldImpl* w = World()) w->UnregisterJoint(*this);
}

void Joint2D::MarkDirty() {
    if (!registered_) return;
    if (Physics2DWorldImpl* w = World()) w->MarkJointDirty(*this);
}

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
    if (connectedBody_.Get() == body) return;
    connectedBody_ = body;
    MarkDirty();
}

void Joint2D::SetEnableCollision(bool on) {
    if (enableCollision_ == on) return;
    enableCollision_ = on;
    MarkDirty();
}

Rigidbody2D* Joint2D::attachedRigidbody() const {
    return GetComponent<Rigidbody2D>();
}

void Joint2D::ApplyLive() {
    if (!registered_) return;
    if (Physics2DWorldImpl* w = World()) w->ApplyJointLive(*this);
}

namespace {
bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
}  // namespace

void AnchoredJoint2D::SetAnchor(Vec2 a) {
    if (!Finite(a)) return;
    anchor_ = a;
    MarkDirty();
}

void AnchoredJoint2D::SetConnectedAnchor(Vec2 a) {
    if (!Finite(a)) return;
    connectedAnchor_ = a;
    MarkDirty();
}

void AnchoredJoint2D::SetAutoConfigureConnectedAnchor(bool on) {
    autoConfigureConnectedAnchor_ = on;
    MarkDirty();
}

void AnchoredJoint2D::Reflect(Reflector& r) {
    Joint2D::Reflect(r);
    r("anchor", anchor_);
    r("connectedAnchor", connectedAnchor_);
    r("autoConfigureConnectedAnchor", autoConfigureConnectedAnchor_);
}

// ---- hinge ----

void HingeJoint2D::SetUseMotor(bool on) {
    useMotor_ = on;
    ApplyLive();
}
void HingeJoint2D::SetMotor(JointMotor2D m) {
    motor_ = m;
    ApplyLive();
}
void HingeJoint2D::SetUseLimits(bool on) {
    useLimits_ = on;
    ApplyLive();
}
void HingeJoint2D::SetLimits(JointAngleLimits2D l) {
    limits_ = l;
    ApplyLive();
}
float HingeJoint2D::jointAngle() const {
    return isActive() ? static_cast<b2RevoluteJoint*>(native())->GetJointAngle() * mathf::kRad2Deg : 0.0f;
}
float HingeJoint2D::jointSpeed() const {
    return isActive() ? static_cast<b2RevoluteJoint*>(native())->GetJointSpeed() * mathf::kRad2Deg : 0.0f;
}
void HingeJoint2D::Reflect(Reflector& r) {
    AnchoredJoint2D::Reflect(r);
    r("useMotor", useMotor_);
    r("motor", motor_);
    r("useLimits", useLimits_);
    r("limits", limits_);
}

// ---- fixed ----

void FixedJoint2D::SetDampingRatio(float v) {
    dampingRatio_ = v;
    ApplyLive();
}
void FixedJoint2D::SetFrequency(float v) {
    frequency_ = v;
    ApplyLive();
}
void FixedJoint2D::Reflect(Reflector& r) {
    AnchoredJoint2D::Reflect(r);
    r("dampingRatio", dampingRatio_);
    r("frequency", frequency_);
}

// ---- distance ----

void DistanceJoint2D::SetDistance(float d) {
    distance_ = d;
    autoConfigureDistance_ = false;
    ApplyLive();
}
void DistanceJoint2D::SetAutoConfigureDistance(bool on) {
    autoConfigureDistance_ = on;
    MarkDirty();
}
void DistanceJoint2D::SetMaxDistanceOnly(bool on) {
    maxDistanceOnly_ = on;
    ApplyLive();
}
void DistanceJoint2D::Reflect(Reflector& r) {
    AnchoredJoint2D::Reflect(r);
    r("distance", distance_);
    r("autoConfigureDistance", autoConfigureDistance_);
    r("maxDistanceOnly", maxDistanceOnly_);
}

// ---- spring ----

void SpringJoint2D::SetDistance(float d) {
    distance_ = d;
    autoConfigureDistance_ = false;
    ApplyLive();
}
void SpringJoint2D::SetAutoConfigureDistance(bool on) {
    autoConfigureDistance_ = on;
    MarkDirty();
}
void SpringJoint2D::SetDampingRatio(float v) {
    dampingRatio_ = v;
    ApplyLive();
}
void SpringJoint2D::SetFrequency(float v) {
    frequency_ = v;
    ApplyLive();
}
void SpringJoint2D::Reflect(Reflector& r) {
    AnchoredJoint2D::Reflect(r);
    r("distance", distance_);
    r("autoConfigureDistance", autoConfigureDistance_);
    r("dampingRatio", dampingRatio_);
    r("frequency", frequency_);
}

// ---- slider ----

void SliderJoint2D::SetAngle(float degrees) {
    angle_ = degrees;
    MarkDirty();
}
void SliderJoint2D::SetUseMotor(bool on) {
    useMotor_ = on;
    ApplyLive();
}
void SliderJoint2D::SetMotor(JointMotor2D m) {
    motor_ = m;
    ApplyLive();
}
void SliderJoint2D::SetUseLimits(bool on) {
    useLimits_ = on;
    ApplyLive();
}
void SliderJoint2D::SetLimits(JointTranslationLimits2D l) {
    limits_ = l;
    ApplyLive();
}
float SliderJoint2D::jointTranslation() const {
    return isActive() ? static_cast<b2PrismaticJoint*>(native())->GetJointTranslation() : 0.0f;
}
float SliderJoint2D::jointSpeed() const {
    return isActive() ? static_cast<b2PrismaticJoint*>(native())->GetJointSpeed() : 0.0f;
}
void SliderJoint2D::Reflect(Reflector& r) {
    AnchoredJoint2D::Reflect(r);
    r("angle", angle_);
    r("useMotor", useMotor_);
    r("motor", motor_);
    r("useLimits", useLimits_);
    r("limits", limits_);
}

// ---- wheel ----

void WheelJoint2D::SetSuspension(JointSuspension2D s) {
    bool axisChanged = s.angle != suspension_.angle;
    suspension_ = s;
    if (axisChanged)
        MarkDirty();
    else
        ApplyLive();
}
void WheelJoint2D::SetUseMotor(bool on) {
    useMotor_ = on;
    ApplyLive();
}
void WheelJoint2D::SetMotor(JointMotor2D m) {
    motor_ = m;
    ApplyLive();
}
void WheelJoint2D::Reflect(Reflector& r) {
    AnchoredJoint2D::Reflect(r);
    r("suspension", suspension_);
    r("useMotor", useMotor_);
    r("motor", motor_);
}

// ---- friction ----

void FrictionJoint2D::SetMaxForce(float f) {
    maxForce_ = f;
    ApplyLive();
}
void FrictionJoint2D::SetMaxTorque(float t) {
    maxTorque_ = t;
    ApplyLive();
}
void FrictionJoint2D::Reflect(Reflector& r) {
    AnchoredJoint2D::Reflect(r);
    r("maxForce", maxForce_);
    r("maxTorque", maxTorque_);
}

}  // namespace engine
