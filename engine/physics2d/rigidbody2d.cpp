/*
 * Holds a body's settings and motion in the component and mirrors them into a Box2D body while one
 * exists. Setters store the value and then pass it on, directly or through ApplySettings, so a
 * setting changed out of the world takes effect when the world next creates the body. Velocity and
 * pose getters read the live body and fall back to the stored value or the transform. Enabling,
 * disabling and the simulated flag are handed to the world object, which creates and destroys the
 * body. Motion setters ignore values that are not finite.
 */
#include "engine/physics2d/rigidbody2d.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics2d/world_impl.h"

namespace engine {

using namespace physics2d_detail;

namespace {
// Incremented before use, so the first body gets 1 and 0 stays the field's unset value.
uint32_t g_nextBodySerial = 0;
}  // namespace

Rigidbody2D::Rigidbody2D() : serial_(++g_nextBodySerial) {}

Rigidbody2D::~Rigidbody2D() {
    // Normally OnDisable already let go; a disabled body still carries (out of the world) colliders.
    if (Physics2DWorldImpl* w = FindWorld()) w->ReleaseBody(*this);
}

void Rigidbody2D::Reflect(Reflector& r) {
    Component::Reflect(r);
    r("bodyType", bodyType_);
    r("simulated", simulated_);
    r("gravityScale", gravityScale_);
    r("mass", mass_);
    r("useAutoMass", useAutoMass_);
    r("drag", drag_);
    r("angularDrag", angularDrag_);
    r("freezeRotation", freezeRotation_);
    r("collisionDetectionMode", collisionDetection_);
    r("interpolation", interpolation_);
    r("sleepMode", sleepMode_);
    r("useFullKinematicContacts", fullKinematicContacts_);
}

void Rigidbody2D::OnEnable() {
    PhysicsWorld2D::Get().impl().OnBodyEnabled(*this);
}

void Rigidbody2D::OnDisable() {
    if (Physics2DWorldImpl* w = FindWorld()) w->OnBodyDisabled(*this);
}

// Does nothing without a live body; CreateBody reads the same fields later.
void Rigidbody2D::ApplySettings() {
    if (Physics2DWorldImpl* w = FindWorld()) w->ApplyBodySettings(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (bodyType_ == type) return;
    bodyType_ = type;
    ApplySettings();
}

void Rigidbody2D::SetIsKinematic(bool kinematic) {
    SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

void Rigidbody2D::SetSimulated(bool on) {
    if (simulated_ == on) return;
    simulated_ = on;
    // An inactive component just keeps the flag; OnBodyEnabled checks it once the component is
    // enabled.
    if (!isActiveAndEnabled()) return;
    Physics2DWorldImpl& w = PhysicsWorld2D::Get().impl();
    if (on)
        w.OnBodyEnabled(*this);
    else
        w.OnBodyDisabled(*this);
}

Vec2 Rigidbody2D::velocity() const {
    // DestroyBody saves the last velocity into velocity_, so it outlives a spell out of the world.
    return body_ ? FromB2(body_->GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return;
    velocity_ = v;
    if (body_) body_->SetLinearVelocity(ToB2(v));
}

float Rigidbody2D::angularVelocity() const {
    return (body_ ? body_->GetAngularVelocity() : angularVelocity_) * mathf::kRad2Deg;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond)) return;
    // Stored in radians like Box2D's own value, while the interface speaks degrees: 180 is kept as
    // about 3.14.
    angularVelocity_ = degreesPerSecond * mathf::kDeg2Rad;
    if (body_) body_->SetAngularVelocity(angularVelocity_);
}

Vec2 Rigidbody2D::position() const {
    return body_ ? FromB2(body_->GetPosition()) : transform()->position().xy();
}

void Rigidbody2D::SetPosition(Vec2 p) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    Transform* t = transform();
    t->SetPosition(Vec3(p.x, p.y, t->position().z));
    if (body_) {
        body_->SetTransform(ToB2(p), body_->GetAngle());
        body_->SetAwake(true);
        // The stamp is taken after the transform was written, so this write counts as already
        // matched and is not mistaken for an outside move that needs a teleport.
        stamp_ = t->changeStamp();
        lastPos_ = p;
    }
}

float Rigidbody2D::rotation() const {
    // The body's angle is not wrapped, so one and a half turns read as 540, while the fallback
    // gives the transform's own Euler angle.
    if (body_) return body_->GetAngle() * mathf::kRad2Deg;
    return transform()->eulerAngles().z;
}

void Rigidbody2D::SetRotation(float degrees) {
    if (!std::isfinite(degrees)) return;
    Transform* t = transform();
    // The x and y Euler angles are read first and written back, so just the turn about z changes.
    Vec3 e = t->eulerAngles();
    t->SetRotation(Quat::Euler(e.x, e.y, degrees));
    if (body_) {
        body_->SetTransform(body_->GetPosition(), degrees * mathf::kDeg2Rad);
        body_->SetAwake(true);
        stamp_ = t->changeStamp();
        lastAngle_ = degrees * mathf::kDeg2Rad;
    }
}

void Rigidbody2D::MovePosition(Vec2 p) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    // No step will carry out the move without a body, so the transform is set at once.
    if (!body_) {
        Transform* t = transform();
        t->SetPosition(Vec3(p.x, p.y, t->position().z));
        return;
    }
    // Just recorded here for the step; a second call before then replaces the first target.
    hasMovePosition_ = true;
    movePosition_ = p;
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (!std::isfinite(degrees)) return;
    if (!body_) {
        SetRotation(degrees);
        return;
    }
    hasMoveRotation_ = true;
    moveRotation_ = degrees;
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    // Forces are not stored, so without a body the call is lost. An impulse changes velocity at
    // once (10 on a mass of 2 adds 5), whereas a force acts over the step. The true argument wakes
    // a sleeping body.
    if (!body_ || !std::isfinite(force.x) || !std::isfinite(force.y)) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulseToCenter(ToB2(force), true);
    else
        body_->ApplyForceToCenter(ToB2(force), true);
}

void Rigidbody2D::AddRelativeForce(Vec2 localForce, ForceMode2D mode) {
    if (!body_) return;
    // GetWorldVector rotates without translating: on a body turned by 90 degrees, local (1, 0)
    // pushes along world (0, 1).
    AddForce(FromB2(body_->GetWorldVector(ToB2(localForce))), mode);
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
    if (!body_ || !std::isfinite(force.x) || !std::isfinite(force.y)) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
    else
        body_->ApplyForce(ToB2(force), ToB2(worldPoint), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!body_ || !std::isfinite(torque)) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyAngularImpulse(torque, true);
    else
        body_->ApplyTorque(torque, true);
}

void Rigidbody2D::SetGravityScale(float scale) {
    if (!std::isfinite(scale)) return;
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}

float Rigidbody2D::mass() const {
    // A live dynamic body reports the mass in use, which with useAutoMass comes from its
    // colliders. Other bodies have no mass in Box2D, so the stored setting is returned.
    if (body_ && body_->GetType() == b2_dynamicBody) return body_->GetMass();
    return mass_;
}

void Rigidbody2D::SetMass(float m) {
    if (!std::isfinite(m)) return;
    // Box2D replaces a mass of zero or less with 1, so such input is raised to a tiny positive
    // mass instead.
    mass_ = std::max(m, 1e-4f);
    ApplySettings();
}

void Rigidbody2D::SetUseAutoMass(bool on) {
    if (useAutoMass_ == on) return;
    useAutoMass_ = on;
    // Fixture densities change with this flag.
    if (Physics2DWorldImpl* w = FindWorld()) {
        // BuildCollider picks the density and also queues the body's mass, so marking the
        // colliders is enough to bring the new mass about.
        for (Collider2D* c : colliders_) w->MarkColliderDirty(*c);
    }
}

float Rigidbody2D::inertia() const {
    return body_ ? body_->GetInertia() : 0.0f;
}

Vec2 Rigidbody2D::worldCenterOfMass() const {
    return body_ ? FromB2(body_->GetWorldCenter()) : position();
}

void Rigidbody2D::SetDrag(float drag) {
    if (!std::isfinite(drag)) return;
    // Negative damping would add speed, so it is raised to zero.
    drag_ = std::max(drag, 0.0f);
    if (body_) body_->SetLinearDamping(drag_);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    if (!std::isfinite(drag)) return;
    angularDrag_ = std::max(drag, 0.0f);
    if (body_) body_->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::SetFreezeRotation(bool on) {
    freezeRotation_ = on;
    // On a live body a change of this flag also makes Box2D zero the angular velocity.
    ApplySettings();
}

void Rigidbody2D::SetCollisionDetectionMode(CollisionDetectionMode2D mode) {
    collisionDetection_ = mode;
    if (body_) body_->SetBullet(mode == CollisionDetectionMode2D::Continuous);
}

void Rigidbody2D::SetSleepMode(RigidbodySleepMode2D mode) {
    // On a live body this just switches whether it may sleep; StartAsleep is read when the body is
    // created.
    sleepMode_ = mode;
    ApplySettings();
}

void Rigidbody2D::SetUseFullKinematicContacts(bool on) {
    fullKinematicContacts_ = on;
    ApplySettings();
}

bool Rigidbody2D::isAwake() const {
    // Without a body this is false, so isSleeping reports true out of the world.
    return body_ && body_->IsAwake();
}

void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}

void Rigidbody2D::Sleep() {
    // Box2D also clears the velocities and pending forces of a body put to sleep.
    if (body_) body_->SetAwake(false);
}

std::vector<Collider2D*> Rigidbody2D::GetAttachedColliders() const {
    // Returned by value, so the caller's list stays intact if colliders detach while it is being
    // walked.
    return colliders_;
}

std::vector<Joint2D*> Rigidbody2D::GetJoints() const {
    return GetComponents<Joint2D>();
}

}  // namespace engine
