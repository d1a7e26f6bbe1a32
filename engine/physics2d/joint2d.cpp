/*
 * Builds Box2D joints from the joint components' settings and updates live ones. A setter stores
 * its value, then takes one of two paths: MarkDirty queues a rebuild for what is only read while a
 * joint is made, and ApplyLive passes the rest to a live joint through UpdateNative. CreateNative
 * and UpdateNative convert the same fields, so a unit conversion or clamp changed in one has to
 * change in the other. Box2D's body A is the connected side and body B the joint's own, and
 * PlaceAnchors has to fill in the builder's anchors before CreateNative reads them.
 */
#include "engine/physics2d/joint2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics2d/world_impl.h"

namespace engine {

using namespace physics2d_detail;

namespace {
float Rad(float degrees) {
    return degrees * mathf::kDeg2Rad;
}
}  // namespace

// A joint destroyed while still registered leaves the world here; when FindWorld gives no world
// there is nothing to leave.
Joint2D::~Joint2D() {
    if (registered_) {
        if (Physics2DWorldImpl* w = FindWorld()) w->UnregisterJoint(*this);
    }
}

// Hands over the fields directly, past the setters, so nothing here queues a rebuild or touches a
// live joint.
void Joint2D::Reflect(Reflector& r) {
    Component::Reflect(r);
    r("connectedBody", connectedBody_);
    r("enableCollision", enableCollision_);
}

void Joint2D::OnEnable() {
    PhysicsWorld2D::Get().impl().RegisterJoint(*this);
}

void Joint2D::OnDisable() {
    if (Physics2DWorldImpl* w = FindWorld()) w->UnregisterJoint(*this);
}

// An unregistered joint has nothing to rebuild; its fields are read when the joint is next made.
void Joint2D::MarkDirty() {
    if (!registered_) return;
    if (Physics2DWorldImpl* w = FindWorld()) w->MarkJointDirty(*this);
}

// A Box2D joint keeps its two bodies for life, so a different body takes a rebuild. Setting the
// same body again costs nothing.
void Joint2D::SetConnectedBody(Rigidbody2D* body) {
    if (connectedBody_.Get() == body) return;
    connectedBody_ = body;
    MarkDirty();
}

// Box2D takes this flag only from the joint definition, hence the rebuild.
void Joint2D::SetEnableCollision(bool on) {
    if (enableCollision_ == on) return;
    enableCollision_ = on;
    MarkDirty();
}

Rigidbody2D* Joint2D::attachedRigidbody() const {
    return GetComponent<Rigidbody2D>();
}

// Without a live joint the stored settings wait for CreateNative. Both bodies are woken because
// some Box2D setters, such as the friction joint's SetMaxForce, do not do it, and a sleeping body
// would not react to the new setting.
void Joint2D::ApplyLive() {
    if (!joint_) return;
    UpdateNative(*joint_);
    joint_->GetBodyA()->SetAwake(true);
    joint_->GetBodyB()->SetAwake(true);
}

namespace {
bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
}  // namespace

// A NaN or infinite coordinate is ignored without a message and the old anchor stays.
void AnchoredJoint2D::SetAnchor(Vec2 a) {
    if (!Finite(a)) return;
    anchor_ = a;
    MarkDirty();
}

// While auto-configuration is on, PlaceAnchors replaces this value at the rebuild; unlike
// SetDistance, this setter leaves the flag alone.
void AnchoredJoint2D::SetConnectedAnchor(Vec2 a) {
    if (!Finite(a)) return;
    connectedAnchor_ = a;
    MarkDirty();
}

// Switching off keeps the last computed connected anchor as the fixed one.
void AnchoredJoint2D::SetAutoConfigureConnectedAnchor(bool on) {
    autoConfigureConnectedAnchor_ = on;
    MarkDirty();
}

// Maps the own anchor to world space and from there into the connected body's space, and stores
// the result so that connectedAnchor() reports it. With unrotated bodies at (2, 0) and (5, 0), an
// anchor of (1, 0) lies at (3, 0) in the world and gives a connected anchor of (-2, 0).
void AnchoredJoint2D::PlaceAnchors(JointBuilder& b) {
    b.anchorOwn = ToB2(anchor_);
    if (autoConfigureConnectedAnchor_)
        connectedAnchor_ = FromB2(b.other.GetLocalPoint(b.own.GetWorldPoint(b.anchorOwn)));
    b.anchorOther = ToB2(connectedAnchor_);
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
// Box2D works in radians, so the result is converted to degrees; a joint out of the world reads 0.
float HingeJoint2D::jointAngle() const {
    return isActive() ? static_cast<b2RevoluteJoint*>(native())->GetJointAngle() * mathf::kRad2Deg : 0.0f;
}
float HingeJoint2D::jointSpeed() const {
    return isActive() ? static_cast<b2RevoluteJoint*>(native())->GetJointSpeed() * mathf::kRad2Deg : 0.0f;
}
b2Joint* HingeJoint2D::CreateNative(JointBuilder& b) {
    b2RevoluteJointDef def;
    def.localAnchorA = b.anchorOther;
    def.localAnchorB = b.anchorOwn;
    def.referenceAngle = b.referenceAngle();
    def.enableMotor = useMotor_;
    def.motorSpeed = Rad(motor_.motorSpeed);
    def.maxMotorTorque = motor_.maxMotorTorque;
    def.enableLimit = useLimits_;
    // Box2D requires lower <= upper, so limits given in reverse are swapped: min 30 and max -10
    // become -10 to 30 degrees. The stored limits stay as given.
    def.lowerAngle = Rad(std::min(limits_.min, limits_.max));
    def.upperAngle = Rad(std::max(limits_.min, limits_.max));
    return b.Make(def);
}
// The cast relies on the live joint having come from this class's own CreateNative, as in the
// other kinds.
void HingeJoint2D::UpdateNative(b2Joint& joint) {
    auto& r = static_cast<b2RevoluteJoint&>(joint);
    r.EnableMotor(useMotor_);
    r.SetMotorSpeed(Rad(motor_.motorSpeed));
    r.SetMaxMotorTorque(motor_.maxMotorTorque);
    r.EnableLimit(useLimits_);
    r.SetLimits(Rad(std::min(limits_.min, limits_.max)), Rad(std::max(limits_.min, limits_.max)));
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
b2Joint* FixedJoint2D::CreateNative(JointBuilder& b) {
    b2WeldJointDef def;
    def.localAnchorA = b.anchorOther;
    def.localAnchorB = b.anchorOwn;
    def.referenceAngle = b.referenceAngle();
    // Only the rotation gets springy, since a Box2D weld has no linear softness. At 0 or below the
    // stiffness stays 0, which Box2D treats as a rigid weld.
    if (frequency_ > 0.0f)
        b2AngularStiffness(def.stiffness, def.damping, frequency_, dampingRatio_, &b.other, &b.own);
    return b.Make(def);
}
void FixedJoint2D::UpdateNative(b2Joint& joint) {
    auto& w = static_cast<b2WeldJoint&>(joint);
    // Left at 0 when the frequency is not positive, which turns a springy weld rigid again.
    float k = 0;
    float c = 0;
    if (frequency_ > 0.0f) b2AngularStiffness(k, c, frequency_, dampingRatio_, w.GetBodyA(), w.GetBodyB());
    w.SetStiffness(k);
    w.SetDamping(c);
}
void FixedJoint2D::Reflect(Reflector& r) {
    AnchoredJoint2D::Reflect(r);
    r("dampingRatio", dampingRatio_);
    r("frequency", frequency_);
}

// ---- distance ----

void DistanceJoint2D::SetDistance(float d) {
    // Auto-configuration has to go off, or the next CreateNative would measure the anchors and
    // overwrite this distance.
    distance_ = d;
    autoConfigureDistance_ = false;
    ApplyLive();
}
// The distance is measured only in CreateNative, so switching this on needs a rebuild to have an
// effect.
void DistanceJoint2D::SetAutoConfigureDistance(bool on) {
    autoConfigureDistance_ = on;
    MarkDirty();
}
void DistanceJoint2D::SetMaxDistanceOnly(bool on) {
    maxDistanceOnly_ = on;
    ApplyLive();
}
b2Joint* DistanceJoint2D::CreateNative(JointBuilder& b) {
    b2DistanceJointDef def;
    def.localAnchorA = b.anchorOther;
    def.localAnchorB = b.anchorOwn;
    // Measured again at each rebuild while the flag is on, and stored so that distance() reports
    // it.
    if (autoConfigureDistance_)
        distance_ = (b.other.GetWorldPoint(b.anchorOther) - b.own.GetWorldPoint(b.anchorOwn)).Length();
    // A distance of 0 or less is raised to Box2D's smallest useful length; distance_ itself is not
    // clamped.
    def.length = std::max(distance_, b2_linearSlop);
    // Equal minimum and maximum make a rigid rod, a minimum of 0 a rope: distance 3 holds the
    // anchors at 3, or lets them be anywhere up to 3 apart.
    def.minLength = maxDistanceOnly_ ? 0.0f : def.length;
    def.maxLength = def.length;
    return b.Make(def);
}
void DistanceJoint2D::UpdateNative(b2Joint& joint) {
    auto& d = static_cast<b2DistanceJoint&>(joint);
    float len = std::max(distance_, b2_linearSlop);
    d.SetLength(len);
    d.SetMaxLength(len);
    d.SetMinLength(maxDistanceOnly_ ? 0.0f : len);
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
b2Joint* SpringJoint2D::CreateNative(JointBuilder& b) {
    b2DistanceJointDef def;
    def.localAnchorA = b.anchorOther;
    def.localAnchorB = b.anchorOwn;
    if (autoConfigureDistance_)
        distance_ = (b.other.GetWorldPoint(b.anchorOther) - b.own.GetWorldPoint(b.anchorOwn)).Length();
    def.length = std::max(distance_, b2_linearSlop);
    // A spring gets practically no length limits, so only its stiffness pulls the anchors back to
    // def.length. Without a positive frequency it becomes a rigid rod.
    if (frequency_ > 0.0f) {
        def.minLength = 0.0f;
        def.maxLength = b2_maxFloat;
        b2LinearStiffness(def.stiffness, def.damping, frequency_, dampingRatio_, &b.other, &b.own);
    } else {
        def.minLength = def.maxLength = def.length;
    }
    return b.Make(def);
}
void SpringJoint2D::UpdateNative(b2Joint& joint) {
    auto& d = static_cast<b2DistanceJoint&>(joint);
    float len = std::max(distance_, b2_linearSlop);
    d.SetLength(len);
    // Zero unless the frequency is positive, which clears the stiffness of an earlier spring.
    float k = 0;
    float c = 0;
    if (frequency_ > 0.0f) {
        b2LinearStiffness(k, c, frequency_, dampingRatio_, d.GetBodyA(), d.GetBodyB());
        d.SetMinLength(0.0f);
        d.SetMaxLength(b2_maxFloat);
    } else {
        d.SetMinLength(len);
        d.SetMaxLength(len);
    }
    d.SetStiffness(k);
    d.SetDamping(c);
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
    // Box2D fixes the slide axis when the joint is made, so a new angle cannot go through
    // ApplyLive.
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
// Positive when this object's body has moved along the axis relative to the connected one; 0 while
// out of the world.
float SliderJoint2D::jointTranslation() const {
    return isActive() ? static_cast<b2PrismaticJoint*>(native())->GetJointTranslation() : 0.0f;
}
float SliderJoint2D::jointSpeed() const {
    return isActive() ? static_cast<b2PrismaticJoint*>(native())->GetJointSpeed() : 0.0f;
}
b2Joint* SliderJoint2D::CreateNative(JointBuilder& b) {
    b2PrismaticJointDef def;
    def.localAnchorA = b.anchorOther;
    def.localAnchorB = b.anchorOwn;
    float a = Rad(angle_);
    // The angle is in the own body's space but Box2D wants the axis in body A's, so it goes
    // through world space. With the own body turned by 90 degrees and the other unturned, angle 0
    // gives the axis (0, 1).
    def.localAxisA = b.other.GetLocalVector(b.own.GetWorldVector(b2Vec2(std::cos(a), std::sin(a))));
    def.referenceAngle = b.referenceAngle();
    def.enableMotor = useMotor_;
    // A linear speed, so it is not converted to radians as the hinge's is; maxMotorTorque serves
    // as the force limit.
    def.motorSpeed = motor_.motorSpeed;
    def.maxMotorForce = motor_.maxMotorTorque;
    def.enableLimit = useLimits_;
    def.lowerTranslation = std::min(limits_.min, limits_.max);
    def.upperTranslation = std::max(limits_.min, limits_.max);
    return b.Make(def);
}
void SliderJoint2D::UpdateNative(b2Joint& joint) {
    auto& p = static_cast<b2PrismaticJoint&>(joint);
    p.EnableMotor(useMotor_);
    p.SetMotorSpeed(motor_.motorSpeed);
    p.SetMaxMotorForce(motor_.maxMotorTorque);
    p.EnableLimit(useLimits_);
    p.SetLimits(std::min(limits_.min, limits_.max), std::max(limits_.min, limits_.max));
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
    // Only the angle needs a rebuild, as it sets the joint's axis. Frequency and damping ratio can
    // change on the live joint.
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
b2Joint* WheelJoint2D::CreateNative(JointBuilder& b) {
    b2WheelJointDef def;
    def.localAnchorA = b.anchorOther;
    def.localAnchorB = b.anchorOwn;
    float a = Rad(suspension_.angle);
    def.localAxisA = b.other.GetLocalVector(b.own.GetWorldVector(b2Vec2(std::cos(a), std::sin(a))));
    // Stiffness and damping depend on the bodies' masses at this moment. A wheel of mass 1 on a
    // static body, at frequency 2 and damping ratio 0.7, gets about 158 and 17.6. A negative
    // frequency counts as 0, which leaves no spring force.
    b2LinearStiffness(def.stiffness, def.damping, std::max(suspension_.frequency, 0.0f),
                      suspension_.dampingRatio, &b.other, &b.own);
    def.enableMotor = useMotor_;
    def.motorSpeed = Rad(motor_.motorSpeed);
    def.maxMotorTorque = motor_.maxMotorTorque;
    return b.Make(def);
}
void WheelJoint2D::UpdateNative(b2Joint& joint) {
    auto& w = static_cast<b2WheelJoint&>(joint);
    float k = 0;
    float c = 0;
    b2LinearStiffness(k, c, std::max(suspension_.frequency, 0.0f), suspension_.dampingRatio, w.GetBodyA(),
                      w.GetBodyB());
    w.SetStiffness(k);
    w.SetDamping(c);
    w.EnableMotor(useMotor_);
    // Degrees per second become radians per second, as in CreateNative.
    w.SetMotorSpeed(Rad(motor_.motorSpeed));
    w.SetMaxMotorTorque(motor_.maxMotorTorque);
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
b2Joint* FrictionJoint2D::CreateNative(JointBuilder& b) {
    b2FrictionJointDef def;
    def.localAnchorA = b.anchorOther;
    def.localAnchorB = b.anchorOwn;
    // Box2D expects limits of 0 or more, so negative ones count as 0, meaning no friction; the
    // getters still return the value that was set.
    def.maxForce = std::max(maxForce_, 0.0f);
    def.maxTorque = std::max(maxTorque_, 0.0f);
    return b.Make(def);
}
void FrictionJoint2D::UpdateNative(b2Joint& joint) {
    auto& f = static_cast<b2FrictionJoint&>(joint);
    f.SetMaxForce(std::max(maxForce_, 0.0f));
    f.SetMaxTorque(std::max(maxTorque_, 0.0f));
}
void FrictionJoint2D::Reflect(Reflector& r) {
    AnchoredJoint2D::Reflect(r);
    r("maxForce", maxForce_);
    r("maxTorque", maxTorque_);
}

}  // namespace engine
