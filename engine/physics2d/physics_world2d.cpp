#include "engine/physics2d/physics_world2d.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/engine_impl.h"
#include "engine/core/log.h"
#include "engine/physics2d/outline2d.h"
#include "engine/physics2d/world_impl.h"

namespace engine {

namespace {

constexpr float kDeg2Rad = mathf::kDeg2Rad;

b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
Vec2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}

struct Pose2 {
    Vec2 p;
    float angle = 0;  // radians
    bool tilted = false;
};

// The 2D pose a transform stands for: its x/y position and its turn about z.
Pose2 PoseOf(const Transform& t) {
    Pose2 out;
    out.p = t.position().xy();
    Quat q = t.rotation();
    out.tilted = std::fabs(q.x) > 1e-6f || std::fabs(q.y) > 1e-6f;
    float a = out.tilted ? t.eulerAngles().z * kDeg2Rad : 2.0f * std::atan2(q.z, q.w);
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

bool SameFrame(Vec2 a, Vec2 b) {
    Vec2 d = a - b;
    float tol = 1e-5f * (1.0f + std::max(std::fabs(a.x) + std::fabs(a.y), std::fabs(b.x) + std::fabs(b.y)));
    return std::fabs(d.x) <= tol && std::fabs(d.y) <= tol;
}

void WakeAround(b2Body* b) {
    b->SetAwake(true);
    for (b2ContactEdge* ce = b->GetContactList(); ce; ce = ce->next) ce->other->SetAwake(true);
}

// Contact manifold of two shapes, whichever way round the library wants them; false when apart.
bool CollideShapes(b2Manifold& m, const b2Shape* sa, const b2Transform& xa, const b2Shape* sb,
                   const b2Transform& xb, bool& flipped) {
    auto rank = [](b2Shape::Type t) { return t == b2Shape::e_edge ? 0 : (t == b2Shape::e_polygon ? 1 : 2); };
    flipped = false;
    const b2Transform* pa = &xa;
    const b2Transform* pb = &xb;
    if (rank(sa->GetType()) > rank(sb->GetType())) {
        std::swap(sa, sb);
        std::swap(pa, pb);
        flipped = true;
    }
    m.pointCount = 0;
    b2Shape::Type ta = sa->GetType();
    b2Shape::Type tb = sb->GetType();
    if (ta == b2Shape::e_edge && tb == b2Shape::e_polygon)
        b2CollideEdgeAndPolygon(&m, static_cast<const b2EdgeShape*>(sa), *pa,
                                static_cast<const b2PolygonShape*>(sb), *pb);
    else if (ta == b2Shape::e_edge && tb == b2Shape::e_circle)
        b2CollideEdgeAndCircle(&m, static_cast<const b2EdgeShape*>(sa), *pa,
                               static_cast<const b2CircleShape*>(sb), *pb);
    else if (ta == b2Shape::e_polygon && tb == b2Shape::e_polygon)
        b2CollidePolygons(&m, static_cast<const b2PolygonShape*>(sa), *pa,
                          static_cast<const b2PolygonShape*>(sb), *pb);
    else if (ta == b2Shape::e_polygon && tb == b2Shape::e_circle)
        b2CollidePolygonAndCircle(&m, static_cast<const b2PolygonShape*>(sa), *pa,
                                  static_cast<const b2CircleShape*>(sb), *pb);
    else if (ta == b2Shape::e_circle && tb == b2Shape::e_circle)
        b2CollideCircles(&m, static_cast<const b2CircleShape*>(sa), *pa,
                         static_cast<const b2CircleShape*>(sb), *pb);
    return m.pointCount > 0;
}

struct CollectFixtures final : b2QueryCallback {
    std::vector<b2Fixture*>* out = nullptr;
    bool ReportFixture(b2Fixture* f) override {
        out->push_back(f);
        return true;
    }
};

Vec2 BodyVelocity(const Rigidbody2D* rb) {
    return rb ? rb->velocity() : Vec2{};
}

bool HasReceivers(const GameObject& go) {
    if (!go.activeInHierarchy()) return false;
    for (const auto& c : go.components()) {
        if ((c->GetType().hooks & kHookContacts2D) && c->awoken() && !c->isDestroyPending()) return true;
    }
    return false;
}

bool HasReceivers(const Collider2D& c, const Rigidbody2D* owner) {
    if (HasReceivers(*c.gameObject())) return true;
    return owner && owner->gameObject() != c.gameObject() && HasReceivers(*owner->gameObject());
}

void CollectFrom(GameObject& go, std::vector<Ref<Component>>& out) {
    if (!go.activeInHierarchy()) return;
    for (const auto& c : go.components()) {
        if ((c->GetType().hooks & kHookContacts2D) && c->awoken() && !c->isDestroyPending())
            out.emplace_back(c.get());
    }
}

}  // namespace

// ---- ShapeBuilder ---------------------------------------------------------------------------

namespace physics2d_detail {

void ShapeBuilder::AddCircle(Vec2 localCenter, float bodyRadius) {
    if (!(bodyRadius > 1e-5f) || !std::isfinite(bodyRadius)) {
        Fail("its radius is zero");
        return;
    }
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Circle;
    d.center = ToBody(localCenter);
    d.radius = bodyRadius;
    shapes.push_back(std::move(d));
}

void ShapeBuilder::AddOutline(const std::vector<Vec2>& localPoints) {
    std::vector<Vec2> body;
    body.reserve(localPoints.size());
    for (Vec2 p : localPoints) body.push_back(ToBody(p));
    std::vector<std::vector<Vec2>> pieces;
    outline2d::Options opt;
    opt.maxVertices = b2_maxPolygonVertices;
    opt.weldDistance = 0.5f * b2_linearSlop;
    outline2d::Result r = outline2d::Decompose(body, opt, pieces);
    if (r != outline2d::Result::Ok) {
        Fail(outline2d::Describe(r));
        return;
    }
    for (auto& piece : pieces) {
        ShapeDesc d;
        d.kind = ShapeDesc::Kind::Polygon;
        d.points = std::move(piece);
        shapes.push_back(std::move(d));
    }
}

void ShapeBuilder::AddEdges(const std::vector<Vec2>& localPoints) {
    std::vector<Vec2> pts;
    for (Vec2 p : localPoints) {
        Vec2 q = ToBody(p);
        if (!std::isfinite(q.x) || !std::isfinite(q.y)) {
            Fail("it has a point that is not a number");
            return;
        }
        if (pts.empty() || (pts.back() - q).SqrMagnitude() > b2_linearSlop * b2_linearSlop) pts.push_back(q);
    }
    if (pts.size() < 2) {
        Fail("it has fewer than two distinct points");
        return;
    }
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        ShapeDesc d;
        d.kind = ShapeDesc::Kind::Edge;
        d.points = {pts[i], pts[i + 1]};
        shapes.push_back(std::move(d));
    }
}

void ShapeBuilder::Fail(std::string reason) {
    if (error.empty()) error = std::move(reason);
    shapes.clear();
}

}  // namespace physics2d_detail

// ---- the system -------------------------------------------------------------------------------

PhysicsWorld2D::PhysicsWorld2D() : impl_(std::make_unique<Physics2DWorldImpl>()) {}
PhysicsWorld2D::~PhysicsWorld2D() = default;

PhysicsWorld2D& PhysicsWorld2D::Get() {
    return Engine::Get().GetSystem<PhysicsWorld2D>();
}

PhysicsWorld2D* PhysicsWorld2D::Find() {
    if (!Engine::isRunning()) return nullptr;
    return Engine::Get().FindSystem<PhysicsWorld2D>();
}

void PhysicsWorld2D::OnFixedStep(float dt) {
    if (impl_->autoSimulation) impl_->Step(dt);
}

// ---- world --------------------------------------------------------------------------------

Physics2DWorldImpl::Physics2DWorldImpl() : world(b2Vec2(0.0f, -9.81f)) {
    ResetSettings();
    world.SetContactListener(this);
    world.SetContactFilter(this);
    world.SetDestructionListener(this);
    b2BodyDef bd;
    ground = world.CreateBody(&bd);
    layerToken_ = GameObject::layerChanged().Add([this](GameObject& go) { OnLayerChanged(go); });
}

Physics2DWorldImpl::~Physics2DWorldImpl() {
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

void Physics2DWorldImpl::Refilter(Collider2D& c) {
    for (b2Fixture* f : c.fixtures_) f->Refilter();
    if (c.body_) c.body_->SetAwake(true);
    RequestNewContacts();
}

void Physics2DWorldImpl::IgnorePair(Collider2D& a, Collider2D& b, bool ignore) {
    uint64_t key = PairKey(a, b);
    bool changed = ignore ? ignoredPairs.insert(key).second : ignoredPairs.erase(key) > 0;
    if (!changed) return;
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

bool Physics2DWorldImpl::Allowed(const Collider2D& a, const Collider2D& b) const {
    int la = a.gameObject()->layer();
    int lb = b.gameObject()->layer();
    if (((layerMasks[static_cast<size_t>(la)] >> lb) & 1u) == 0) return false;
    if (a.hasIgnores_ && b.hasIgnores_ && ignoredPairs.count(PairKey(a, b))) return false;
    return true;
}

uint64_t Physics2DWorldImpl::PairKey(const Collider2D& a, const Collider2D& b) {
    uint32_t x = a.serial_;
    uint32_t y = b.serial_;
    if (x > y) std::swap(x, y);
    return (uint64_t{x} << 32) | y;
}

template <class T>
void Physics2DWorldImpl::SwapRemove(std::vector<T*>& list, T* item, int& index) {
    if (index >= 0 && index < static_cast<int>(list.size()) && list[static_cast<size_t>(index)] == item) {
        T* last = list.back();
        list[static_cast<size_t>(index)] = last;
        last->worldIndex_ = index;
        list.pop_back();
    }
    index = -1;
}

// ---- bodies ---------------------------------------------------------------------------------

void Physics2DWorldImpl::OnBodyEnabled(Rigidbody2D& rb) {
    if (!rb.body_ && rb.simulated_ && rb.enabled() && rb.gameObject()->activeInHierarchy() &&
        !rb.isDestroyPending()) {
        CreateBody(rb);
        for (Joint2D* j : joints_) {
            if (!j->joint_) MarkJointDirty(*j);
        }
    }
    MarkSubtreeDirty(*rb.gameObject());
}

void Physics2DWorldImpl::OnBodyDisabled(Rigidbody2D& rb) {
    if (rb.body_) DestroyBody(rb);
    // Colliders that rested on this body (in or out of the world) look for a new carrier.
    for (Collider2D* c : colliders_) {
        if (c->owner_ != &rb) continue;
        EndPairsOf(*c);
        DestroyFixtures(*c);
        c->owner_ = nullptr;
        c->body_ = nullptr;
        MarkColliderDirty(*c);
    }
    if (rb.gameObject()->activeInHierarchy()) MarkSubtreeDirty(*rb.gameObject());
    FlushIfIdle();
}

void Physics2DWorldImpl::ReleaseBody(Rigidbody2D& rb) {
    if (rb.body_) DestroyBody(rb);
    for (Collider2D* c : colliders_) {
        if (c->owner_ != &rb) continue;
        DestroyFixtures(*c);
        c->owner_ = nullptr;
        c->body_ = nullptr;
        MarkColliderDirty(*c);
    }
    std::erase_if(massDirty_, [&rb](const Ref<Rigidbody2D>& r) { return r.Get() == &rb; });
}

void Physics2DWorldImpl::CreateBody(Rigidbody2D& rb) {
    Pose2 pose = PoseOf(*rb.transform());
    if (!Usable(pose, rb)) pose = Pose2{};
    b2BodyDef bd;
    bd.type = rb.bodyType_ == RigidbodyType2D::Dynamic
                  ? b2_dynamicBody
                  : (rb.bodyType_ == RigidbodyType2D::Kinematic ? b2_kinematicBody : b2_staticBody);
    bd.position = ToB2(pose.p);
    bd.angle = pose.angle;
    bd.linearVelocity = ToB2(rb.velocity_);
    bd.angularVelocity = rb.angularVelocity_;
    bd.linearDamping = rb.drag_;
    bd.angularDamping = rb.angularDrag_;
    bd.allowSleep = rb.sleepMode_ != RigidbodySleepMode2D::NeverSleep &&
                    !(rb.bodyType_ == RigidbodyType2D::Kinematic && rb.fullKinematicContacts_);
    bd.awake = rb.sleepMode_ != RigidbodySleepMode2D::StartAsleep;
    bd.fixedRotation = rb.freezeRotation_;
    bd.bullet = rb.collisionDetection_ == CollisionDetectionMode2D::Continuous;
    bd.gravityScale = rb.gravityScale_;
    bd.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    rb.body_ = world.CreateBody(&bd);
    rb.tilted_ = pose.tilted;
    rb.stamp_ = rb.transform()->changeStamp();
    rb.lastPos_ = pose.p;
    rb.lastAngle_ = pose.angle;
    rb.worldIndex_ = static_cast<int>(bodies_.size());
    bodies_.push_back(&rb);
    if (!rb.massDirty_) {
        rb.massDirty_ = true;
        massDirty_.emplace_back(&rb);
    }
}

void Physics2DWorldImpl::DestroyBody(Rigidbody2D& rb) {
    b2Body* b = rb.body_;
    rb.velocity_ = FromB2(b->GetLinearVelocity());
    rb.angularVelocity_ = b->GetAngularVelocity();
    std::vector<Collider2D*> attached = rb.colliders_;
    for (Collider2D* c : attached) {
        EndPairsOf(*c);
        DestroyFixtures(*c);
        c->body_ = nullptr;
        MarkColliderDirty(*c);
    }
    DestroyJointsOf(rb);
    world.DestroyBody(b);
    rb.body_ = nullptr;
    rb.colliders_.clear();
    rb.hasMovePosition_ = rb.hasMoveRotation_ = rb.moveApplied_ = false;
    SwapRemove(bodies_, &rb, rb.worldIndex_);
}

void Physics2DWorldImpl::ApplyBodySettings(Rigidbody2D& rb) {
    b2Body* b = rb.body_;
    if (!b) return;
    b2BodyType type = rb.bodyType_ == RigidbodyType2D::Dynamic
                          ? b2_dynamicBody
                          : (rb.bodyType_ == RigidbodyType2D::Kinematic ? b2_kinematicBody : b2_staticBody);
    if (b->GetType() != type) b->SetType(type);
    b->SetGravityScale(rb.gravityScale_);
    b->SetLinearDamping(rb.drag_);
    b->SetAngularDamping(rb.angularDrag_);
    b->SetFixedRotation(rb.freezeRotation_);
    b->SetBullet(rb.collisionDetection_ == CollisionDetectionMode2D::Continuous);
    b->SetSleepingAllowed(rb.sleepMode_ != RigidbodySleepMode2D::NeverSleep &&
                          !(type == b2_kinematicBody && rb.fullKinematicContacts_));
    UpdateMass(rb);
}

void Physics2DWorldImpl::UpdateMass(Rigidbody2D& rb) {
    b2Body* b = rb.body_;
    if (!b || b->GetType() != b2_dynamicBody) return;
    b->ResetMassData();
    if (rb.useAutoMass_) return;
    b2MassData md;
    b->GetMassData(&md);
    float m = std::max(rb.mass_, 1e-4f);
    if (md.mass > 0.0f) {
        md.I *= m / md.mass;
    } else {
        md.center.SetZero();
        md.I = 0.0f;
    }
    md.mass = m;
    b->SetMassData(&md);
}

void Physics2DWorldImpl::MarkSubtreeDirty(GameObject& go) {
    for (Collider2D* c : go.GetComponentsInChildren<Collider2D>(false)) {
        if (c->registered_) MarkColliderDirty(*c);
    }
}

void Physics2DWorldImpl::TeleportBody(Rigidbody2D& rb) {
    Pose2 pose = PoseOf(*rb.transform());
    rb.stamp_ = rb.transform()->changeStamp();
    if (!Usable(pose, rb)) return;
    rb.tilted_ = pose.tilted;
    // A transform set to the pose it already had (placed every frame) is no move.
    const b2Vec2& p = rb.body_->GetPosition();
    if (p.x == pose.p.x && p.y == pose.p.y && rb.body_->GetAngle() == pose.angle) return;
    rb.body_->SetTransform(ToB2(pose.p), pose.angle);
    rb.lastPos_ = pose.p;
    rb.lastAngle_ = pose.angle;
    WakeAround(rb.body_);
}

// ---- colliders ------------------------------------------------------------------------------

void Physics2DWorldImpl::RegisterCollider(Collider2D& c) {
    if (c.registered_) return;
    c.registered_ = true;
    c.worldIndex_ = static_cast<int>(colliders_.size());
    colliders_.push_back(&c);
    MarkColliderDirty(c);
}

void Physics2DWorldImpl::UnregisterCollider(Collider2D& c) {
    if (!c.registered_) return;
    EndPairsOf(c);
    DestroyFixtures(c);
    DestroyStaticBody(c);
    c.owner_ = nullptr;
    c.body_ = nullptr;
    c.registered_ = false;
    SwapRemove(colliders_, &c, c.worldIndex_);
    FlushIfIdle();
}

void Physics2DWorldImpl::ForgetCollider(Collider2D& c) {
    std::vector<ContactPair2D*> list = c.pairs_;
    for (ContactPair2D* p : list) RemovePair(*p, false);
    if (c.registered_) {
        DestroyFixtures(c);
        DestroyStaticBody(c);
        c.owner_ = nullptr;
        c.body_ = nullptr;
        c.registered_ = false;
        SwapRemove(colliders_, &c, c.worldIndex_);
    }
    if (c.hasIgnores_) {
        uint64_t s = c.serial_;
        std::erase_if(ignoredPairs, [s](uint64_t k) { return (k >> 32) == s || (k & 0xFFFFFFFFu) == s; });
    }
}

void Physics2DWorldImpl::MarkColliderDirty(Collider2D& c) {
    if (c.dirty_) return;
    c.dirty_ = true;
    dirtyColliders_.emplace_back(&c);
}

void Physics2DWorldImpl::HardRebuild(Collider2D& c) {
    if (!c.registered_) return;
    EndPairsOf(c);
    DestroyFixtures(c);
    MarkColliderDirty(c);
    FlushIfIdle();
}

Rigidbody2D* Physics2DWorldImpl::ResolveOwner(const Collider2D& c) const {
    for (Transform* t = c.transform(); t; t = t->parent()) {
        if (Rigidbody2D* rb = t->gameObject()->GetComponent<Rigidbody2D>()) return rb;
    }
    return nullptr;
}

void Physics2DWorldImpl::DestroyFixtures(Collider2D& c) {
    if (c.body_) {
        for (b2Fixture* f : c.fixtures_) c.body_->DestroyFixture(f);
    }
    c.fixtures_.clear();
    if (Rigidbody2D* rb = c.owner_) {
        std::erase(rb->colliders_, &c);
        if (rb->body_ && !rb->massDirty_) {
            rb->massDirty_ = true;
            massDirty_.emplace_back(rb);
        }
    }
}

void Physics2DWorldImpl::DestroyStaticBody(Collider2D& c) {
    if (!c.staticBody_) return;
    if (c.body_ == c.staticBody_) {
        for (b2Fixture* f : c.fixtures_) c.staticBody_->DestroyFixture(f);
        c.fixtures_.clear();
        c.body_ = nullptr;
    }
    world.DestroyBody(c.staticBody_);
    c.staticBody_ = nullptr;
}

// Where the collider's local origin and axes land in the carrying body's frame. A collider on
// the body's own object (or a static one, which has its own body) only scales.
void Physics2DWorldImpl::ComputeFrame(const Collider2D& c, const Rigidbody2D* rb, Vec2& o, Vec2& ex,
                                      Vec2& ey) const {
    Transform* ct = c.transform();
    if (!rb || rb->gameObject() == c.gameObject()) {
        Vec3 s = ct->lossyScale();
        o = {};
        ex = {s.x, 0.0f};
        ey = {0.0f, s.y};
        return;
    }
    Pose2 bp = PoseOf(*rb->transform());
    float cs = std::cos(-bp.angle);
    float sn = std::sin(-bp.angle);
    auto local = [&](Vec3 w) {
        Vec2 d = w.xy() - bp.p;
        return Vec2{cs * d.x - sn * d.y, sn * d.x + cs * d.y};
    };
    o = local(ct->TransformPoint(Vec3(0, 0, 0)));
    ex = local(ct->TransformPoint(Vec3(1, 0, 0))) - o;
    ey = local(ct->TransformPoint(Vec3(0, 1, 0))) - o;
}

void Physics2DWorldImpl::BuildCollider(Collider2D& c) {
    Rigidbody2D* rb = ResolveOwner(c);
    DestroyFixtures(c);
    b2Body* target = nullptr;
    if (rb) {
        DestroyStaticBody(c);
        target = rb->body_;
    } else {
        Pose2 pose = PoseOf(*c.transform());
        if (!Usable(pose, c))
            pose = c.staticBody_
                       ? Pose2{FromB2(c.staticBody_->GetPosition()), c.staticBody_->GetAngle(), false}
                       : Pose2{};
        if (!c.staticBody_) {
            b2BodyDef bd;
            bd.type = b2_staticBody;
            bd.position = ToB2(pose.p);
            bd.angle = pose.angle;
            c.staticBody_ = world.CreateBody(&bd);
        } else {
            c.staticBody_->SetTransform(ToB2(pose.p), pose.angle);
        }
        target = c.staticBody_;
    }
    c.owner_ = rb;
    c.body_ = target;
    c.stamp_ = c.transform()->changeStamp();
    if (!target) return;

    Vec2 o, ex, ey;
    ComputeFrame(c, rb, o, ex, ey);
    c.frameO_ = o;
    c.frameX_ = ex;
    c.frameY_ = ey;
    physics2d_detail::ShapeBuilder builder(o, ex, ey);
    c.BuildShapes(builder);
    if (!builder.error.empty()) {
        if (builder.error != c.lastError_) {
            Log::Error(c.GetType().name + " on '" + c.gameObject()->name() + "': " + builder.error +
                           "; it has no shape and takes no part in physics",
                       &c);
        }
        c.lastError_ = builder.error;
    } else {
        c.lastError_.clear();
    }

    b2FixtureDef fd;
    fd.friction = c.friction_;
    fd.restitution = c.bounciness_;
    fd.density = rb && rb->useAutoMass_ ? std::max(c.density_, 0.0f) : 1.0f;
    fd.isSensor = c.isTrigger_;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    for (const auto& s : builder.shapes) {
        switch (s.kind) {
            case physics2d_detail::ShapeDesc::Kind::Circle: {
                b2CircleShape shape;
                shape.m_p = ToB2(s.center);
                shape.m_radius = s.radius;
                fd.shape = &shape;
                c.fixtures_.push_back(target->CreateFixture(&fd));
                break;
            }
            case physics2d_detail::ShapeDesc::Kind::Polygon: {
                b2Vec2 v[b2_maxPolygonVertices];
                int n = static_cast<int>(std::min<size_t>(s.points.size(), b2_maxPolygonVertices));
                for (int i = 0; i < n; ++i) v[i] = ToB2(s.points[static_cast<size_t>(i)]);
                b2PolygonShape shape;
                shape.Set(v, n);
                fd.shape = &shape;
                c.fixtures_.push_back(target->CreateFixture(&fd));
                break;
            }
            case physics2d_detail::ShapeDesc::Kind::Edge: {
                b2EdgeShape shape;
                shape.SetTwoSided(ToB2(s.points[0]), ToB2(s.points[1]));
                fd.shape = &shape;
                c.fixtures_.push_back(target->CreateFixture(&fd));
                break;
            }
        }
    }
    if (rb) {
        rb->colliders_.push_back(&c);
        if (!rb->massDirty_) {
            rb->massDirty_ = true;
            massDirty_.emplace_back(rb);
        }
    }
    target->SetAwake(true);
}

void Physics2DWorldImpl::CheckCollider(Collider2D& c) {
    c.stamp_ = c.transform()->changeStamp();
    Rigidbody2D* rb = ResolveOwner(c);
    if (rb != c.owner_ || (!rb && !c.staticBody_)) {
        BuildCollider(c);
        return;
    }
    if (!c.body_) return;  // carried by a body that is out of the world
    if (!rb) {
        Pose2 pose = PoseOf(*c.transform());
        if (!Usable(pose, c)) return;
        const b2Transform& xf = c.staticBody_->GetTransform();
        if (xf.p.x != pose.p.x || xf.p.y != pose.p.y || c.staticBody_->GetAngle() != pose.angle) {
            c.staticBody_->SetTransform(ToB2(pose.p), pose.angle);
            WakeAround(c.staticBody_);
        }
    }
    Vec2 o, ex, ey;
    ComputeFrame(c, rb, o, ex, ey);
    if (!SameFrame(o, c.frameO_) || !SameFrame(ex, c.frameX_) || !SameFrame(ey, c.frameY_)) BuildCollider(c);
}

// ---- joints -----------------------------------------------------------------------------------

void Physics2DWorldImpl::RegisterJoint(Joint2D& j) {
    if (j.registered_) return;
    j.registered_ = true;
    joints_.push_back(&j);
    MarkJointDirty(j);
}

void Physics2DWorldImpl::UnregisterJoint(Joint2D& j) {
    if (!j.registered_) return;
    DestroyJoint(j);
    j.registered_ = false;
    std::erase(joints_, &j);
}

void Physics2DWorldImpl::MarkJointDirty(Joint2D& j) {
    if (j.dirty_) return;
    j.dirty_ = true;
    dirtyJoints_.emplace_back(&j);
}

void Physics2DWorldImpl::DestroyJoint(Joint2D& j) {
    if (j.joint_) world.DestroyJoint(j.joint_);
    j.joint_ = nullptr;
    j.bodyA_ = j.bodyB_ = nullptr;
}

void Physics2DWorldImpl::DestroyJointsOf(Rigidbody2D& rb) {
    for (Joint2D* j : joints_) {
        if (j->joint_ && (j->bodyA_ == &rb || j->bodyB_ == &rb)) {
            DestroyJoint(*j);
            MarkJointDirty(*j);
        }
    }
}

void Physics2DWorldImpl::TryCreateJoint(Joint2D& j) {
    Rigidbody2D* own = j.GetComponent<Rigidbody2D>();
    if (!own) {
        if (!j.warned_)
            Log::Error(
                j.GetType().name + " on '" + j.gameObject()->name() + "' needs a Rigidbody2D on its object",
                &j);
        j.warned_ = true;
        return;
    }
    Rigidbody2D* other = j.connectedBody_.Get();
    if (other == own) {
        if (!j.warned_)
            Log::Error(j.GetType().name + " on '" + j.gameObject()->name() + "' is connected to its own body",
                       &j);
        j.warned_ = true;
        return;
    }
    j.warned_ = false;
    if (!own->body_ || (other && !other->body_)) return;  // waits for both bodies
    b2Body* bOwn = own->body_;
    b2Body* bOther = other ? other->body_ : ground;

    auto* anchored = dynamic_cast<AnchoredJoint2D*>(&j);
    b2Vec2 anchorOwn(0, 0);
    b2Vec2 anchorOther(0, 0);
    if (anchored) {
        anchorOwn = ToB2(anchored->anchor_);
        if (anchored->autoConfigureConnectedAnchor_)
            anchored->connectedAnchor_ = FromB2(bOther->GetLocalPoint(bOwn->GetWorldPoint(anchorOwn)));
        anchorOther = ToB2(anchored->connectedAnchor_);
    }
    float refAngle = bOwn->GetAngle() - bOther->GetAngle();
    b2Joint* made = nullptr;
    auto finish = [&](b2JointDef& def) {
        def.bodyA = bOther;
        def.bodyB = bOwn;
        def.collideConnected = j.enableCollision_;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&j);
        made = world.CreateJoint(&def);
    };
    if (auto* h = dynamic_cast<HingeJoint2D*>(&j)) {
        b2RevoluteJointDef def;
        def.localAnchorA = anchorOther;
        def.localAnchorB = anchorOwn;
        def.referenceAngle = refAngle;
        def.enableMotor = h->useMotor_;
        def.motorSpeed = h->motor_.motorSpeed * kDeg2Rad;
        def.maxMotorTorque = h->motor_.maxMotorTorque;
        def.enableLimit = h->useLimits_;
        def.lowerAngle = std::min(h->limits_.min, h->limits_.max) * kDeg2Rad;
        def.upperAngle = std::max(h->limits_.min, h->limits_.max) * kDeg2Rad;
        finish(def);
    } else if (auto* f = dynamic_cast<FixedJoint2D*>(&j)) {
        b2WeldJointDef def;
        def.localAnchorA = anchorOther;
        def.localAnchorB = anchorOwn;
        def.referenceAngle = refAngle;
        if (f->frequency_ > 0.0f)
            b2AngularStiffness(def.stiffness, def.damping, f->frequency_, f->dampingRatio_, bOther, bOwn);
        finish(def);
    } else if (auto* d = dynamic_cast<DistanceJoint2D*>(&j)) {
        b2DistanceJointDef def;
        def.localAnchorA = anchorOther;
        def.localAnchorB = anchorOwn;
        if (d->autoConfigureDistance_)
            d->distance_ = (bOther->GetWorldPoint(anchorOther) - bOwn->GetWorldPoint(anchorOwn)).Length();
        def.length = std::max(d->distance_, b2_linearSlop);
        def.minLength = d->maxDistanceOnly_ ? 0.0f : def.length;
        def.maxLength = def.length;
        finish(def);
    } else if (auto* s = dynamic_cast<SpringJoint2D*>(&j)) {
        b2DistanceJointDef def;
        def.localAnchorA = anchorOther;
        def.localAnchorB = anchorOwn;
        if (s->autoConfigureDistance_)
            s->distance_ = (bOther->GetWorldPoint(anchorOther) - bOwn->GetWorldPoint(anchorOwn)).Length();
        def.length = std::max(s->distance_, b2_linearSlop);
        if (s->frequency_ > 0.0f) {
            def.minLength = 0.0f;
            def.maxLength = b2_maxFloat;
            b2LinearStiffness(def.stiffness, def.damping, s->frequency_, s->dampingRatio_, bOther, bOwn);
        } else {
            def.minLength = def.maxLength = def.length;
        }
        finish(def);
    } else if (auto* sl = dynamic_cast<SliderJoint2D*>(&j)) {
        b2PrismaticJointDef def;
        def.localAnchorA = anchorOther;
        def.localAnchorB = anchorOwn;
        float a = sl->angle_ * kDeg2Rad;
        def.localAxisA = bOther->GetLocalVector(bOwn->GetWorldVector(b2Vec2(std::cos(a), std::sin(a))));
        def.referenceAngle = refAngle;
        def.enableMotor = sl->useMotor_;
        def.motorSpeed = sl->motor_.motorSpeed;
        def.maxMotorForce = sl->motor_.maxMotorTorque;
        def.enableLimit = sl->useLimits_;
        def.lowerTranslation = std::min(sl->limits_.min, sl->limits_.max);
        def.upperTranslation = std::max(sl->limits_.min, sl->limits_.max);
        finish(def);
    } else if (auto* w = dynamic_cast<WheelJoint2D*>(&j)) {
        b2WheelJointDef def;
        def.localAnchorA = anchorOther;
        def.localAnchorB = anchorOwn;
        float a = w->suspension_.angle * kDeg2Rad;
        def.localAxisA = bOther->GetLocalVector(bOwn->GetWorldVector(b2Vec2(std::cos(a), std::sin(a))));
        b2LinearStiffness(def.stiffness, def.damping, std::max(w->suspension_.frequency, 0.0f),
                          w->suspension_.dampingRatio, bOther, bOwn);
        def.enableMotor = w->useMotor_;
        def.motorSpeed = w->motor_.motorSpeed * kDeg2Rad;
        def.maxMotorTorque = w->motor_.maxMotorTorque;
        finish(def);
    } else if (auto* fr = dynamic_cast<FrictionJoint2D*>(&j)) {
        b2FrictionJointDef def;
        def.localAnchorA = anchorOther;
        def.localAnchorB = anchorOwn;
        def.maxForce = std::max(fr->maxForce_, 0.0f);
        def.maxTorque = std::max(fr->maxTorque_, 0.0f);
        finish(def);
    } else {
        return;
    }
    j.joint_ = made;
    j.bodyA_ = own;
    j.bodyB_ = other;
}

void Physics2DWorldImpl::ApplyJointLive(Joint2D& j) {
    if (!j.joint_) return;
    if (auto* h = dynamic_cast<HingeJoint2D*>(&j)) {
        auto* r = static_cast<b2RevoluteJoint*>(j.joint_);
        r->EnableMotor(h->useMotor_);
        r->SetMotorSpeed(h->motor_.motorSpeed * kDeg2Rad);
        r->SetMaxMotorTorque(h->motor_.maxMotorTorque);
        r->EnableLimit(h->useLimits_);
        r->SetLimits(std::min(h->limits_.min, h->limits_.max) * kDeg2Rad,
                     std::max(h->limits_.min, h->limits_.max) * kDeg2Rad);
    } else if (auto* f = dynamic_cast<FixedJoint2D*>(&j)) {
        auto* wj = static_cast<b2WeldJoint*>(j.joint_);
        float k = 0;
        float c = 0;
        if (f->frequency_ > 0.0f)
            b2AngularStiffness(k, c, f->frequency_, f->dampingRatio_, wj->GetBodyA(), wj->GetBodyB());
        wj->SetStiffness(k);
        wj->SetDamping(c);
    } else if (auto* d = dynamic_cast<DistanceJoint2D*>(&j)) {
        auto* dj = static_cast<b2DistanceJoint*>(j.joint_);
        float len = std::max(d->distance_, b2_linearSlop);
        dj->SetLength(len);
        dj->SetMaxLength(len);
        dj->SetMinLength(d->maxDistanceOnly_ ? 0.0f : len);
    } else if (auto* s = dynamic_cast<SpringJoint2D*>(&j)) {
        auto* dj = static_cast<b2DistanceJoint*>(j.joint_);
        float len = std::max(s->distance_, b2_linearSlop);
        dj->SetLength(len);
        float k = 0;
        float c = 0;
        if (s->frequency_ > 0.0f) {
            b2LinearStiffness(k, c, s->frequency_, s->dampingRatio_, dj->GetBodyA(), dj->GetBodyB());
            dj->SetMinLength(0.0f);
            dj->SetMaxLength(b2_maxFloat);
        } else {
            dj->SetMinLength(len);
            dj->SetMaxLength(len);
        }
        dj->SetStiffness(k);
        dj->SetDamping(c);
    } else if (auto* sl = dynamic_cast<SliderJoint2D*>(&j)) {
        auto* pj = static_cast<b2PrismaticJoint*>(j.joint_);
        pj->EnableMotor(sl->useMotor_);
        pj->SetMotorSpeed(sl->motor_.motorSpeed);
        pj->SetMaxMotorForce(sl->motor_.maxMotorTorque);
        pj->EnableLimit(sl->useLimits_);
        pj->SetLimits(std::min(sl->limits_.min, sl->limits_.max), std::max(sl->limits_.min, sl->limits_.max));
    } else if (auto* w = dynamic_cast<WheelJoint2D*>(&j)) {
        auto* wj = static_cast<b2WheelJoint*>(j.joint_);
        float k = 0;
        float c = 0;
        b2LinearStiffness(k, c, std::max(w->suspension_.frequency, 0.0f), w->suspension_.dampingRatio,
                          wj->GetBodyA(), wj->GetBodyB());
        wj->SetStiffness(k);
        wj->SetDamping(c);
        wj->EnableMotor(w->useMotor_);
        wj->SetMotorSpeed(w->motor_.motorSpeed * kDeg2Rad);
        wj->SetMaxMotorTorque(w->motor_.maxMotorTorque);
    } else if (auto* fr = dynamic_cast<FrictionJoint2D*>(&j)) {
        auto* fj = static_cast<b2FrictionJoint*>(j.joint_);
        fj->SetMaxForce(std::max(fr->maxForce_, 0.0f));
        fj->SetMaxTorque(std::max(fr->maxTorque_, 0.0f));
    }
    j.joint_->GetBodyA()->SetAwake(true);
    j.joint_->GetBodyB()->SetAwake(true);
}

// ---- effectors ------------------------------------------------------------------------------

void Physics2DWorldImpl::RegisterEffector(PointEffector2D& e) {
    if (e.registered_) return;
    e.registered_ = true;
    effectors_.push_back(&e);
}

void Physics2DWorldImpl::UnregisterEffector(PointEffector2D& e) {
    if (!e.registered_) return;
    e.registered_ = false;
    std::erase(effectors_, &e);
}

void Physics2DWorldImpl::ApplyEffectors(float dt) {
    std::vector<b2Body*>& done = effectorBodies_;
    std::vector<Collider2D*>& own = effectorColliders_;
    for (PointEffector2D* e : effectors_) {
        GameObject* go = e->gameObject();
        own.clear();
        for (const auto& comp : go->components()) {
            if (auto* c = dynamic_cast<Collider2D*>(comp.get()); c && !c->isDestroyPending())
                own.push_back(c);
        }
        Collider2D* first = nullptr;
        for (Collider2D* c : own) {
            if (!c->fixtures_.empty()) {
                first = c;
                break;
            }
        }
        if (!first) continue;
        Vec2 source;
        if (e->forceSource == EffectorSelection2D::Rigidbody && first->owner_ && first->owner_->body_)
            source = FromB2(first->owner_->body_->GetWorldCenter());
        else
            source = first->transform()->TransformPoint(Vec3(first->offset_)).xy();
        done.clear();
        for (Collider2D* c : own) {
            for (ContactPair2D* p : c->pairs_) {
                if (p->dead || !p->touching()) continue;
                Collider2D* other = p->a == c ? p->b : p->a;
                Rigidbody2D* rb = other->owner_;
                if (!rb || !rb->body_ || rb->body_->GetType() != b2_dynamicBody) continue;
                if (e->useColliderMask && ((e->colliderMask >> other->gameObject()->layer()) & 1u) == 0)
                    continue;
                b2Body* b = rb->body_;
                if (std::find(done.begin(), done.end(), b) != done.end()) continue;
                done.push_back(b);
                Vec2 target = e->forceTarget == EffectorSelection2D::Rigidbody
                                  ? FromB2(b->GetWorldCenter())
                                  : other->transform()->TransformPoint(Vec3(other->offset_)).xy();
                Vec2 d = target - source;
                float dist = d.Magnitude() * e->distanceScale;
                Vec2 dir = d.Normalized();
                // Inverse fall-offs are capped at a tenth of a unit so a body at the centre stays sane.
                float mag = e->forceMagnitude;
                if (e->forceMode == EffectorForceMode2D::InverseLinear) mag /= std::max(dist, 0.1f);
                if (e->forceMode == EffectorForceMode2D::InverseSquared) mag /= std::max(dist * dist, 0.01f);
                b2Vec2 force = ToB2(dir * mag);
                if (e->forceTarget == EffectorSelection2D::Rigidbody)
                    b->ApplyForceToCenter(force, true);
                else
                    b->ApplyForce(force, ToB2(target), true);
                if (e->drag > 0.0f)
                    b->SetLinearVelocity((1.0f / (1.0f + dt * e->drag)) * b->GetLinearVelocity());
                if (e->angularDrag > 0.0f)
                    b->SetAngularVelocity(b->GetAngularVelocity() / (1.0f + dt * e->angularDrag));
            }
        }
    }
}

// ---- the step ---------------------------------------------------------------------------------

void Physics2DWorldImpl::ProcessDirty() {
    ProcessColliders();
    ProcessJoints();
}

void Physics2DWorldImpl::ProcessColliders() {
    for (size_t i = 0; i < dirtyColliders_.size(); ++i) {
        Collider2D* c = dirtyColliders_[i].Get();
        if (!c) continue;
        c->dirty_ = false;
        if (c->registered_) BuildCollider(*c);
    }
    dirtyColliders_.clear();
    for (size_t i = 0; i < massDirty_.size(); ++i) {
        if (Rigidbody2D* rb = massDirty_[i].Get()) {
            rb->massDirty_ = false;
            UpdateMass(*rb);
        }
    }
    massDirty_.clear();
}

void Physics2DWorldImpl::ProcessJoints() {
    for (size_t i = 0; i < dirtyJoints_.size(); ++i) {
        Joint2D* j = dirtyJoints_[i].Get();
        if (!j) continue;
        j->dirty_ = false;
        if (!j->registered_) continue;
        DestroyJoint(*j);
        TryCreateJoint(*j);
    }
    dirtyJoints_.clear();
}

void Physics2DWorldImpl::SyncTransforms() {
    for (Rigidbody2D* rb : bodies_) {
        if (rb->transform()->changeStamp() != rb->stamp_) TeleportBody(*rb);
    }
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider2D* c = colliders_[i];
        if (c->transform()->changeStamp() != c->stamp_) CheckCollider(*c);
    }
}

void Physics2DWorldImpl::Sync() {
    ProcessColliders();
    SyncTransforms();
    ProcessColliders();
    // Joints last: their anchors are taken from the bodies' current poses.
    ProcessJoints();
}

void Physics2DWorldImpl::SyncCollider(Collider2D& c) {
    ProcessColliders();
    if (!c.registered_) return;
    if (Rigidbody2D* rb = c.owner_) {
        if (rb->body_ && rb->transform()->changeStamp() != rb->stamp_) TeleportBody(*rb);
    }
    if (c.transform()->changeStamp() != c.stamp_) CheckCollider(c);
    ProcessColliders();
}

void Physics2DWorldImpl::WriteBack() {
    for (Rigidbody2D* rb : bodies_) {
        b2Body* b = rb->body_;
        if (b->GetType() == b2_staticBody) continue;
        const b2Vec2& p = b->GetPosition();
        float a = b->GetAngle();
        if (p.x == rb->lastPos_.x && p.y == rb->lastPos_.y && a == rb->lastAngle_) continue;
        Transform* t = rb->transform();
        float z = t->position().z;
        Quat q;
        if (rb->tilted_) {
            Vec3 e = t->eulerAngles();
            q = Quat::Euler(e.x, e.y, a * mathf::kRad2Deg);
        } else {
            q = Quat(0.0f, 0.0f, std::sin(a * 0.5f), std::cos(a * 0.5f));
        }
        t->SetPositionAndRotation(Vec3(p.x, p.y, z), q);
        rb->lastPos_ = FromB2(p);
        rb->lastAngle_ = a;
        rb->stamp_ = t->changeStamp();
        for (Collider2D* c : rb->colliders_) c->stamp_ = c->transform()->changeStamp();
    }
}

void Physics2DWorldImpl::ApplyMoves(float dt) {
    for (Rigidbody2D* rb : bodies_) {
        if (!rb->hasMovePosition_ && !rb->hasMoveRotation_) continue;
        b2Body* b = rb->body_;
        rb->savedVelocity_ = FromB2(b->GetLinearVelocity());
        rb->savedAngularVelocity_ = b->GetAngularVelocity();
        rb->moveApplied_ = true;
        if (rb->hasMovePosition_)
            b->SetLinearVelocity(ToB2((rb->movePosition_ - FromB2(b->GetPosition())) / dt));
        if (rb->hasMoveRotation_) {
            float delta = mathf::DeltaAngle(b->GetAngle() * mathf::kRad2Deg, rb->moveRotation_) * kDeg2Rad;
            b->SetAngularVelocity(delta / dt);
        }
        b->SetAwake(true);
    }
}

void Physics2DWorldImpl::RestoreMoves() {
    for (Rigidbody2D* rb : bodies_) {
        if (!rb->moveApplied_) continue;
        b2Body* b = rb->body_;
        if (b->GetType() == b2_kinematicBody && rb->hasMovePosition_) {
            // Land exactly on the asked position, not a rounding away from it.
            b2Vec2 p = ToB2(rb->movePosition_);
            if (p.x != b->GetPosition().x || p.y != b->GetPosition().y) b->SetTransform(p, b->GetAngle());
        }
        b->SetLinearVelocity(ToB2(rb->savedVelocity_));
        b->SetAngularVelocity(rb->savedAngularVelocity_);
        rb->moveApplied_ = rb->hasMovePosition_ = rb->hasMoveRotation_ = false;
    }
}

void Physics2DWorldImpl::TouchOwn(Collider2D& ca, Collider2D& cb, bool trigger, const b2WorldManifold* wm,
                                  int pointCount, const b2Manifold* m) {
    ContactPair2D* p = GetOrCreatePair(ca, cb);
    if (p->ownPass != ownPass_) {
        p->ownPass = ownPass_;
        p->ownPoints.clear();
        if (!p->own) p->trigger = trigger;
        p->own = true;
        ownTouched_.push_back(p);
    }
    if (!wm) return;
    float sign = p->a == &ca ? 1.0f : -1.0f;
    for (int i = 0; i < pointCount; ++i) {
        ContactPoint2D cp;
        cp.point = FromB2(wm->points[i]);
        cp.normal = FromB2(wm->normal) * sign;
        cp.separation = wm->separations[i];
        cp.normalImpulse = m->points[i].normalImpulse;
        cp.tangentImpulse = m->points[i].tangentImpulse;
        p->ownPoints.push_back(cp);
    }
}

// The library never pairs two non-dynamic bodies, so those contacts are found here: a broadphase
// query around every kinematic body, then the library's own shape tests for the manifold.
void Physics2DWorldImpl::KinematicPass() {
    ++ownPass_;
    ownTouched_.clear();
    CollectFixtures query;
    query.out = &scratchFixtures_;
    for (Rigidbody2D* rb : bodies_) {
        b2Body* fb = rb->body_;
        if (fb->GetType() != b2_kinematicBody) continue;
        const b2Transform& xa = fb->GetTransform();
        for (b2Fixture* f = fb->GetFixtureList(); f; f = f->GetNext()) {
            Collider2D* ca = ColliderOf(f);
            if (!ca) continue;
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, xa, 0);
            scratchFixtures_.clear();
            world.QueryAABB(&query, box);
            for (b2Fixture* g : scratchFixtures_) {
                b2Body* gb = g->GetBody();
                if (gb == fb || gb->GetType() == b2_dynamicBody) continue;
                Rigidbody2D* rb2 = OwnerOf(gb);
                if (gb->GetType() == b2_kinematicBody && (!rb2 || rb2->serial_ < rb->serial_)) continue;
                Collider2D* cb = ColliderOf(g);
                if (!cb || cb == ca) continue;
                bool trigger = f->IsSensor() || g->IsSensor();
                if (!trigger && !rb->fullKinematicContacts_ && !(rb2 && rb2->fullKinematicContacts_))
                    continue;
                if (!Allowed(*ca, *cb)) continue;
                bool jointed = false;
                for (b2JointEdge* je = fb->GetJointList(); je; je = je->next) {
                    if (je->other == gb && !je->joint->GetCollideConnected()) jointed = true;
                }
                if (jointed) continue;
                const b2Transform& xb = gb->GetTransform();
                if (trigger) {
                    if (b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, xa, xb))
                        TouchOwn(*ca, *cb, true, nullptr, 0, nullptr);
                    continue;
                }
                b2Manifold m;
                bool flipped = false;
                if (!CollideShapes(m, f->GetShape(), xa, g->GetShape(), xb, flipped)) continue;
                b2WorldManifold wm;
                if (flipped) {
                    wm.Initialize(&m, xb, g->GetShape()->m_radius, xa, f->GetShape()->m_radius);
                    wm.normal = -wm.normal;
                } else {
                    wm.Initialize(&m, xa, f->GetShape()->m_radius, xb, g->GetShape()->m_radius);
                }
                TouchOwn(*ca, *cb, false, &wm, m.pointCount, &m);
            }
        }
    }
    for (ContactPair2D* p : ownPairs_) {
        if (!p->dead && p->ownPass != ownPass_) {
            p->own = false;
            p->ownPoints.clear();
        }
    }
    ownPairs_.swap(ownTouched_);
    ownTouched_.clear();
}

bool Physics2DWorldImpl::Step(float dt) {
    if (inStep) {
        Log::Error("Physics2D: a step cannot run inside another step or its contact handlers");
        return false;
    }
    if (!(dt > 0.0f)) return false;
    inStep = true;
    Sync();
    ApplyEffectors(dt);
    ApplyMoves(dt);
    world.Step(dt, velocityIterations, positionIterations);
    RestoreMoves();
    WriteBack();
    SyncTransforms();
    ProcessDirty();
    KinematicPass();
    BuildStepEvents();
    Flush();
    inStep = false;
    return true;
}

// ---- contacts -------------------------------------------------------------------------------

ContactPair2D* Physics2DWorldImpl::FindPair(const Collider2D& a, const Collider2D& b) const {
    auto it = pairIndex_.find(PairKey(a, b));
    return it == pairIndex_.end() ? nullptr : it->second;
}

ContactPair2D* Physics2DWorldImpl::GetOrCreatePair(Collider2D& a, Collider2D& b) {
    uint64_t key = PairKey(a, b);
    auto it = pairIndex_.find(key);
    if (it != pairIndex_.end()) return it->second;
    auto owned = std::make_unique<ContactPair2D>();
    ContactPair2D* p = owned.get();
    p->key = key;
    p->a = a.serial_ < b.serial_ ? &a : &b;
    p->b = a.serial_ < b.serial_ ? &b : &a;
    pairs_.push_back(std::move(owned));
    pairIndex_.emplace(key, p);
    a.pairs_.push_back(p);
    b.pairs_.push_back(p);
    return p;
}

void Physics2DWorldImpl::RemovePair(ContactPair2D& p, bool owesExit) {
    if (p.dead) return;
    p.dead = true;
    ++deadPairs_;
    pairIndex_.erase(p.key);
    std::erase(p.a->pairs_, &p);
    std::erase(p.b->pairs_, &p);
    if (owesExit && p.reported) {
        PendingContactEvent ev;
        ev.kind = PendingContactEvent::Kind::Exit;
        ev.trigger = p.trigger;
        ev.a = p.a;
        ev.b = p.b;
        ev.ownerA = p.a->owner_;
        ev.ownerB = p.b->owner_;
        events_.push_back(std::move(ev));
    }
}

void Physics2DWorldImpl::EndPairsOf(Collider2D& c) {
    std::vector<ContactPair2D*> list = c.pairs_;
    for (ContactPair2D* p : list) RemovePair(*p, true);
}

void Physics2DWorldImpl::BeginContact(b2Contact* contact) {
    Collider2D* ca = ColliderOf(contact->GetFixtureA());
    Collider2D* cb = ColliderOf(contact->GetFixtureB());
    if (!ca || !cb || ca == cb) return;
    ContactPair2D* p = GetOrCreatePair(*ca, *cb);
    if (p->boxCount == 0 && !p->own)
        p->trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    ++p->boxCount;
}

void Physics2DWorldImpl::EndContact(b2Contact* contact) {
    Collider2D* ca = ColliderOf(contact->GetFixtureA());
    Collider2D* cb = ColliderOf(contact->GetFixtureB());
    if (!ca || !cb || ca == cb) return;
    if (ContactPair2D* p = FindPair(*ca, *cb)) p->boxCount = std::max(0, p->boxCount - 1);
}

bool Physics2DWorldImpl::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    Collider2D* ca = ColliderOf(fixtureA);
    Collider2D* cb = ColliderOf(fixtureB);
    if (!ca || !cb) return false;
    return Allowed(*ca, *cb);
}

void Physics2DWorldImpl::SayGoodbye(b2Joint* joint) {
    if (auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer)) {
        j->joint_ = nullptr;
        j->bodyA_ = j->bodyB_ = nullptr;
        MarkJointDirty(*j);
    }
}

void Physics2DWorldImpl::SayGoodbye(b2Fixture* fixture) {
    if (Collider2D* c = ColliderOf(fixture)) std::erase(c->fixtures_, fixture);
}

// Whether anything on the collider's side hears contacts; asked once per collider and step.
bool Physics2DWorldImpl::HasReceiversThisStep(Collider2D& c) {
    if (c.receiverPass_ != eventPass_) {
        c.receiverPass_ = eventPass_;
        c.hasReceivers_ = HasReceivers(c, c.owner_);
    }
    return c.hasReceivers_;
}

void Physics2DWorldImpl::BuildStepEvents() {
    using Kind = PendingContactEvent::Kind;
    ++eventPass_;
    for (size_t i = 0; i < pairs_.size(); ++i) {
        ContactPair2D* p = pairs_[i].get();
        if (p->dead) continue;
        bool touching = p->touching();
        Kind kind;
        if (touching) {
            if (!p->reported) {
                kind = Kind::Enter;
            } else {
                // Resting contacts of sleeping bodies do not report every step; triggers do.
                bool awake = p->own || (p->a->body_ && p->a->body_->IsAwake()) ||
                             (p->b->body_ && p->b->body_->IsAwake());
                if (!p->trigger && !awake) continue;
                kind = Kind::Stay;
            }
        } else {
            RemovePair(*p, true);
            continue;
        }
        if (!HasReceiversThisStep(*p->a) && !HasReceiversThisStep(*p->b)) {
            if (kind == Kind::Enter) p->reported = true;
            continue;
        }
        PendingContactEvent ev;
        ev.kind = kind;
        ev.trigger = p->trigger;
        ev.a = p->a;
        ev.b = p->b;
        ev.ownerA = p->a->owner_;
        ev.ownerB = p->b->owner_;
        ev.pair = p;
        events_.push_back(std::move(ev));
    }
}

void Physics2DWorldImpl::FlushIfIdle() {
    if (!flushing_) Flush();
}

void Physics2DWorldImpl::Flush() {
    if (flushing_) return;
    flushing_ = true;
    for (size_t i = 0; i < events_.size(); ++i) {
        PendingContactEvent ev = events_[i];
        Deliver(ev);
    }
    events_.clear();
    flushing_ = false;
    CompactPairs();
}

void Physics2DWorldImpl::CompactPairs() {
    if (deadPairs_ == 0) return;
    std::erase_if(ownPairs_, [](ContactPair2D* p) { return p->dead; });
    std::erase_if(pairs_, [](const std::unique_ptr<ContactPair2D>& p) { return p->dead; });
    deadPairs_ = 0;
}

void Physics2DWorldImpl::ComputePoints(const ContactPair2D& p, std::vector<ContactPoint2D>& out) const {
    out.clear();
    if (p.boxCount > 0 && p.a->body_) {
        for (b2ContactEdge* e = p.a->body_->GetContactList(); e; e = e->next) {
            b2Contact* ct = e->contact;
            if (!ct->IsTouching() || !ct->IsEnabled()) continue;
            Collider2D* ca = ColliderOf(ct->GetFixtureA());
            Collider2D* cb = ColliderOf(ct->GetFixtureB());
            bool forward = ca == p.a && cb == p.b;
            if (!forward && !(ca == p.b && cb == p.a)) continue;
            const b2Manifold* m = ct->GetManifold();
            b2WorldManifold wm;
            ct->GetWorldManifold(&wm);
            Vec2 n = FromB2(wm.normal) * (forward ? 1.0f : -1.0f);
            for (int i = 0; i < m->pointCount; ++i) {
                ContactPoint2D cp;
                cp.point = FromB2(wm.points[i]);
                cp.normal = n;
                cp.separation = wm.separations[i];
                cp.normalImpulse = m->points[i].normalImpulse;
                cp.tangentImpulse = m->points[i].tangentImpulse;
                out.push_back(cp);
            }
        }
    }
    if (p.own) out.insert(out.end(), p.ownPoints.begin(), p.ownPoints.end());
}

// Never re-entered: handlers that end contacts only queue more events for the running flush.
void Physics2DWorldImpl::Deliver(const PendingContactEvent& ev) {
    using Kind = PendingContactEvent::Kind;
    Collider2D* a = ev.a.Get();
    Collider2D* b = ev.b.Get();
    if (!a || !b) return;
    if (ev.kind != Kind::Exit) {
        if (!ev.pair || ev.pair->dead) return;
        if (ev.kind == Kind::Enter) ev.pair->reported = true;
    }
    Rigidbody2D* ownerA = ev.ownerA.Get();
    Rigidbody2D* ownerB = ev.ownerB.Get();
    auto collect = [](Collider2D& self, Rigidbody2D* body, std::vector<Ref<Component>>& out) {
        out.clear();
        CollectFrom(*self.gameObject(), out);
        if (body && body->gameObject() != self.gameObject()) CollectFrom(*body->gameObject(), out);
    };
    collect(*a, ownerA, receiversA_);
    collect(*b, ownerB, receiversB_);
    if (receiversA_.empty() && receiversB_.empty()) return;
    pointsAB_.clear();
    if (ev.kind != Kind::Exit && !ev.trigger) ComputePoints(*ev.pair, pointsAB_);

    // One side: the receiver `self` hears about `other`; `sign` turns the a->b normals round.
    // Every part is looked up again before each call: an earlier receiver may have removed a
    // collider or a body at once (DestroyImmediate), and no call may see it afterwards.
    auto side = [&](const Ref<Collider2D>& selfRef, const Ref<Collider2D>& otherRef,
                    const Ref<Rigidbody2D>& selfBodyRef, const Ref<Rigidbody2D>& otherBodyRef, float sign,
                    const std::vector<Ref<Component>>& receivers) {
        if (receivers.empty()) return;
        Collision2D& col = collision_;
        if (!ev.trigger) {
            col.relativeVelocity = BodyVelocity(otherBodyRef.Get()) - BodyVelocity(selfBodyRef.Get());
            col.contacts.assign(pointsAB_.begin(), pointsAB_.end());
            for (auto& cp : col.contacts) cp.normal = cp.normal * sign;
            col.contactCount = static_cast<int>(col.contacts.size());
        }
        for (const auto& r : receivers) {
            Collider2D* self = selfRef.Get();
            Collider2D* other = otherRef.Get();
            if (!self || !other) return;
            Component* comp = r.Get();
            if (!comp || comp->isDestroyPending()) continue;
            if (ev.trigger) {
                detail::Guarded(*comp, [&] {
                    if (ev.kind == Kind::Enter)
                        comp->OnTriggerEnter2D(*other);
                    else if (ev.kind == Kind::Stay)
                        comp->OnTriggerStay2D(*other);
                    else
                        comp->OnTriggerExit2D(*other);
                });
                continue;
            }
            col.collider = other;
            col.otherCollider = self;
            col.rigidbody = otherBodyRef.Get();
            col.otherRigidbody = selfBodyRef.Get();
            col.gameObject = other->gameObject();
            col.transform = other->transform();
            detail::Guarded(*comp, [&] {
                if (ev.kind == Kind::Enter)
                    comp->OnCollisionEnter2D(col);
                else if (ev.kind == Kind::Stay)
                    comp->OnCollisionStay2D(col);
                else
                    comp->OnCollisionExit2D(col);
            });
        }
    };
    // Normals point from the other collider towards the receiver: b->a for a, a->b for b.
    side(ev.a, ev.b, ev.ownerA, ev.ownerB, -1.0f, receiversA_);
    side(ev.b, ev.a, ev.ownerB, ev.ownerA, 1.0f, receiversB_);
}

// ---- queries ------------------------------------------------------------------------------------

namespace {
bool PassesQuery(const Collider2D& c, const b2Fixture* f, uint32_t mask, bool hitTriggers) {
    if (f->IsSensor() && !hitTriggers) return false;
    return ((mask >> c.gameObject()->layer()) & 1u) != 0;
}

// Shape overlap without the polygon skin the solver keeps around polygons and edges.
bool ShapesOverlap(const b2Shape& a, const b2Transform& xa, const b2Shape& b, const b2Transform& xb) {
    b2DistanceInput in;
    in.proxyA.Set(&a, 0);
    in.proxyB.Set(&b, 0);
    in.transformA = xa;
    in.transformB = xb;
    in.useRadii = false;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    float ra = a.GetType() == b2Shape::e_circle ? a.m_radius : 0.0f;
    float rb = b.GetType() == b2Shape::e_circle ? b.m_radius : 0.0f;
    return out.distance - ra - rb <= 10.0f * b2_epsilon;
}
}  // namespace

bool Physics2DWorldImpl::ColliderContains(const Collider2D& c, Vec2 p) const {
    for (const b2Fixture* f : c.fixtures_) {
        if (f->TestPoint(ToB2(p))) return true;
    }
    return false;
}

std::vector<RaycastHit2D> Physics2DWorldImpl::Raycast(Vec2 origin, Vec2 direction, float distance,
                                                      uint32_t mask, bool all) {
    std::vector<RaycastHit2D> hits;
    Vec2 dir = direction.Normalized();
    if (dir == Vec2{} || !std::isfinite(origin.x) || !std::isfinite(origin.y)) return hits;
    if (!(distance >= 0.0f)) distance = 0.0f;
    float length = std::min(distance, 1.0e5f);
    Sync();
    struct Best {
        Collider2D* c;
        Vec2 point, normal;
        float fraction;
    };
    std::vector<Best> best;
    auto record = [&](Collider2D* c, Vec2 point, Vec2 normal, float fraction) {
        for (auto& b : best) {
            if (b.c == c) {
                if (fraction < b.fraction) b = {c, point, normal, fraction};
                return;
            }
        }
        best.push_back({c, point, normal, fraction});
    };
    if (queriesStartInColliders) {
        b2AABB box;
        box.lowerBound = ToB2(origin - Vec2(1e-4f, 1e-4f));
        box.upperBound = ToB2(origin + Vec2(1e-4f, 1e-4f));
        CollectFixtures q;
        std::vector<b2Fixture*> found;
        q.out = &found;
        world.QueryAABB(&q, box);
        for (b2Fixture* f : found) {
            Collider2D* c = ColliderOf(f);
            if (c && PassesQuery(*c, f, mask, queriesHitTriggers) && f->TestPoint(ToB2(origin)))
                record(c, origin, -dir, 0.0f);
        }
    }
    if (length > 0.0f) {
        struct Cast final : b2RayCastCallback {
            std::function<float(b2Fixture*, const b2Vec2&, const b2Vec2&, float)> fn;
            float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
                return fn(f, p, n, fraction);
            }
        } cast;
        cast.fn = [&](b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) -> float {
            Collider2D* c = ColliderOf(f);
            if (!c || !PassesQuery(*c, f, mask, queriesHitTriggers)) return -1.0f;
            record(c, FromB2(p), FromB2(n), fraction);
            return all ? 1.0f : fraction;
        };
        world.RayCast(&cast, ToB2(origin), ToB2(origin + dir * length));
    }
    std::sort(best.begin(), best.end(), [](const Best& x, const Best& y) {
        return x.fraction < y.fraction || (x.fraction == y.fraction && x.c->serial_ < y.c->serial_);
    });
    if (!all && best.size() > 1) best.resize(1);
    for (const auto& b : best) {
        RaycastHit2D h;
        h.collider = b.c;
        h.rigidbody = b.c->owner_;
        h.transform = b.c->transform();
        h.point = b.point;
        h.normal = b.normal;
        h.fraction = b.fraction;
        h.distance = b.fraction * length;
        hits.push_back(h);
    }
    return hits;
}

// Colliders with a fixture in the box that pass the mask and the exact test, oldest first.
std::vector<Collider2D*> Physics2DWorldImpl::CollectOverlaps(const b2AABB& box, uint32_t mask, bool firstOnly,
                                                             const std::function<bool(b2Fixture&)>& touches) {
    Sync();
    CollectFixtures q;
    std::vector<b2Fixture*> found;
    q.out = &found;
    world.QueryAABB(&q, box);
    std::vector<Collider2D*> out;
    for (b2Fixture* f : found) {
        Collider2D* c = ColliderOf(f);
        if (!c || !PassesQuery(*c, f, mask, queriesHitTriggers)) continue;
        if (std::find(out.begin(), out.end(), c) != out.end()) continue;
        if (touches(*f)) out.push_back(c);
    }
    std::sort(out.begin(), out.end(),
              [](const Collider2D* x, const Collider2D* y) { return x->serial_ < y->serial_; });
    if (firstOnly && out.size() > 1) out.resize(1);
    return out;
}

std::vector<Collider2D*> Physics2DWorldImpl::Overlap(const b2Shape& shape, uint32_t mask, bool firstOnly) {
    b2Transform identity;
    identity.SetIdentity();
    b2AABB box;
    shape.ComputeAABB(&box, identity, 0);
    return CollectOverlaps(box, mask, firstOnly, [&](b2Fixture& f) {
        return ShapesOverlap(shape, identity, *f.GetShape(), f.GetBody()->GetTransform());
    });
}

std::vector<Collider2D*> Physics2DWorldImpl::OverlapPoint(Vec2 p, uint32_t mask, bool firstOnly) {
    b2AABB box;
    box.lowerBound = ToB2(p - Vec2(1e-4f, 1e-4f));
    box.upperBound = ToB2(p + Vec2(1e-4f, 1e-4f));
    return CollectOverlaps(box, mask, firstOnly, [&](b2Fixture& f) { return f.TestPoint(ToB2(p)); });
}

}  // namespace engine
