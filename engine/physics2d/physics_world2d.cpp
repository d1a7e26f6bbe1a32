// The 2D world as a system, its settings and collision filtering, and the helpers the module
// shares.
#include "engine/physics2d/physics_world2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine_impl.h"
#include "engine/core/log.h"
#include "engine/physics2d/world_impl.h"

namespace engine {

using namespace physics2d_detail;

namespace physics2d_detail {

// The 2D pose a transform stands for: its x/y position and its turn about z.
Pose2 PoseOf(const Transform& t) {
    Pose2 out;
    out.p = t.position().xy();
    Quat q = t.rotation();
    // A turn about z alone leaves the quaternion's x and y at zero, so a larger value in either
    // means the transform is also tilted out of the plane.
    out.tilted = std::fabs(q.x) > 1e-6f || std::fabs(q.y) > 1e-6f;
    // Without tilt, z and w are the sine and cosine of half the angle, so twice their atan2 is the
    // turn. That doubled value can reach a full turn either way, and the next two lines fold it
    // into (-pi, pi]. For z = w = -0.707, atan2 gives -135 degrees, doubled -270, folded 90.
    float a = out.tilted ? t.eulerAngles().z * mathf::kDeg2Rad : 2.0f * std::atan2(q.z, q.w);
    if (a > mathf::kPi) a -= 2.0f * mathf::kPi;
    if (a <= -mathf::kPi) a += 2.0f * mathf::kPi;
    out.angle = a;
    return out;
}

// The library aborts on positions that are not numbers; such a pose is refused (and logged).
bool Usable(const Pose2& pose, const Component& who) {
    if (std::isfinite(pose.p.x) && std::isfinite(pose.p.y) && std::isfinite(pose.angle)) return true;
    Log::Error("Physics2D: '" + who.gameObject()->name() +
                   "' has a position or rotation that is not a number; its body keeps its last pose",
               &who);
    return false;
}

// The tolerance grows with the larger operand, since float rounding does too: about 1e-5 near the
// origin, about 0.01 where the coordinates add up to 1000. A NaN in either vector compares as
// different.
bool SameFrame(Vec2 a, Vec2 b) {
    Vec2 d = a - b;
    float tol = 1e-5f * (1.0f + std::max(std::fabs(a.x) + std::fabs(a.y), std::fabs(b.x) + std::fabs(b.y)));
    return std::fabs(d.x) <= tol && std::fabs(d.y) <= tol;
}

// After a move the contact list still holds the pairs from the old place, so bodies that rested
// there wake and can fall.
void WakeAround(b2Body* b) {
    b->SetAwake(true);
    for (b2ContactEdge* ce = b->GetContactList(); ce; ce = ce->next) ce->other->SetAwake(true);
}

// Teardown code asks here instead of through Get, so letting go of a body or effector does not
// bring up a world; callers must handle null.
Physics2DWorldImpl* FindWorld() {
    PhysicsWorld2D* w = PhysicsWorld2D::Find();
    return w ? &w->impl() : nullptr;
}

}  // namespace physics2d_detail

// ---- the system -------------------------------------------------------------------------------

PhysicsWorld2D::PhysicsWorld2D() : impl_(std::make_unique<Physics2DWorldImpl>()) {}
// Defaulted here and not in the header because unique_ptr needs the complete Physics2DWorldImpl to
// delete it.
PhysicsWorld2D::~PhysicsWorld2D() = default;

PhysicsWorld2D& PhysicsWorld2D::Get() {
    return Engine::Get().GetSystem<PhysicsWorld2D>();
}

PhysicsWorld2D* PhysicsWorld2D::Find() {
    if (!Engine::isRunning()) return nullptr;
    return Engine::Get().FindSystem<PhysicsWorld2D>();
}

// With autoSimulation off the fixed step leaves the world as it is, and time advances through
// direct calls to Step.
void PhysicsWorld2D::OnFixedStep(float dt) {
    if (impl_->autoSimulation) impl_->Step(dt);
}

// ---- world --------------------------------------------------------------------------------

Physics2DWorldImpl::Physics2DWorldImpl() : world(b2Vec2(0.0f, -9.81f)) {
    ResetSettings();
    world.SetContactListener(this);
    world.SetContactFilter(this);
    world.SetDestructionListener(this);
    // A default b2BodyDef describes a static body at the origin. RequestNewContacts uses this body
    // as its handle.
    b2BodyDef bd;
    ground = world.CreateBody(&bd);
    layerToken_ = GameObject::layerChanged().Add([this](GameObject& go) { OnLayerChanged(go); });
}

Physics2DWorldImpl::~Physics2DWorldImpl() {
    // The handler captures this, so it has to be removed before the object goes away.
    GameObject::layerChanged().Remove(layerToken_);
    world.SetContactListener(nullptr);
    world.SetContactFilter(nullptr);
    world.SetDestructionListener(nullptr);
}

void Physics2DWorldImpl::ResetSettings() {
    gravity = {0.0f, -9.81f};
    world.SetGravity(ToB2(gravity));
    autoSimulation = true;
    velocityIterations = 8;
    positionIterations = 3;
    queriesHitTriggers = true;
    queriesStartInColliders = true;
    layerMasks.fill(0xFFFFFFFFu);
}

void Physics2DWorldImpl::RequestNewContacts() {
    // Moving any body makes the library look for new pairs at the start of the next step
    // (a refiltered pair would otherwise wait a step longer).
    ground->SetTransform(b2Vec2(0.0f, 0.0f), 0.0f);
}

// Box2D does not update a contact between two sleeping bodies, so the body is woken for the new
// filter result to take effect.
void Physics2DWorldImpl::Refilter(Collider2D& c) {
    for (b2Fixture* f : c.fixtures_) f->Refilter();
    if (c.body_) c.body_->SetAwake(true);
    RequestNewContacts();
}

void Physics2DWorldImpl::IgnorePair(Collider2D& a, Collider2D& b, bool ignore) {
    uint64_t key = PairKey(a, b);
    // insert and erase report whether the set changed, so repeating the same request causes no
    // refiltering.
    bool changed = ignore ? ignoredPairs.insert(key).second : ignoredPairs.erase(key) > 0;
    if (!changed) return;
    // The flags are not cleared when a pair is allowed again. They are just a quick pre-test for
    // Allowed, and a stale true costs one lookup.
    if (ignore) {
        a.hasIgnores_ = true;
        b.hasIgnores_ = true;
    }
    Refilter(a);
    Refilter(b);
}

void Physics2DWorldImpl::RefilterAll() {
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
        b->SetAwake(true);
    }
    RequestNewContacts();
}

void Physics2DWorldImpl::OnLayerChanged(GameObject& go) {
    for (Collider2D* c : go.GetComponents<Collider2D>()) {
        if (c->registered_) Refilter(*c);
    }
}

// Tests bit lb in the mask of layer la; layers 3 and 5 read bit 5 of layerMasks[3]. The other
// direction is not read, so the masks must be symmetric for the answer not to depend on argument
// order.
bool Physics2DWorldImpl::Allowed(const Collider2D& a, const Collider2D& b) const {
    int la = a.gameObject()->layer();
    int lb = b.gameObject()->layer();
    if (((layerMasks[static_cast<size_t>(la)] >> lb) & 1u) == 0) return false;
    if (a.hasIgnores_ && b.hasIgnores_ && ignoredPairs.count(PairKey(a, b))) return false;
    return true;
}

// The smaller serial goes into the high half, so both argument orders give one key: serials 7 and
// 3 give (3 << 32) | 7. ForgetCollider relies on this layout.
uint64_t Physics2DWorldImpl::PairKey(const Collider2D& a, const Collider2D& b) {
    uint32_t x = a.serial_;
    uint32_t y = b.serial_;
    if (x > y) std::swap(x, y);
    return (uint64_t{x} << 32) | y;
}

}  // namespace engine
