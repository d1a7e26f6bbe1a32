// World queries: rays, sphere and box casts, overlaps and the penetration of two colliders.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics3d/world_impl.h"

namespace engine {

using namespace physics3d_detail;

namespace {

// Upper bound for cast lengths. An infinite distance is cut to this, which keeps the end point
// computable.
constexpr float kLongest = 1.0e5f;

// The mask has one bit per layer. A collider on layer 3 passes when bit 3 is set, as in mask 8.
bool InMask(const Collider& c, uint32_t mask) {
    return ((mask >> c.gameObject()->layer()) & 1u) != 0;
}

// A library object a query may look at: a body without solid colliders has nothing to hit.
bool Queryable(const btBroadphaseProxy* proxy) {
    const NativeTag* t =
        Physics3DWorldImpl::TagOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return t && t->pairs;
}

// One hit during a cast. The fraction runs from 0 at the start to 1 at the full length, and ToHits
// turns it into a distance.
struct Hit {
    Collider* collider;
    uint32_t serial;  // ties between equal distances go to the older collider
    float fraction;
    Vec3 point;
    Vec3 normal;
};

// Keeps each collider's nearest hit.
void Record(std::vector<Hit>& hits, const Hit& h) {
    // One collider can be reported several times, for instance once per triangle, so a later
    // report replaces the stored one only when it is nearer.
    for (Hit& o : hits) {
        if (o.collider == h.collider) {
            if (h.fraction < o.fraction) o = h;
            return;
        }
    }
    hits.push_back(h);
}

// Sorts the caller's list in place, nearest first, then converts it. A fraction of 0.25 on a cast
// of length 8 gives a distance of 2.
std::vector<RaycastHit> ToHits(std::vector<Hit>& found, float length, bool all) {
    std::sort(found.begin(), found.end(), [](const Hit& x, const Hit& y) {
        return x.fraction < y.fraction || (x.fraction == y.fraction && x.serial < y.serial);
    });
    // Even a nearest-only cast can have gathered several colliders, because a far one may be
    // reported before a near one. The cut therefore has to follow the sort.
    if (!all && found.size() > 1) found.resize(1);
    std::vector<RaycastHit> out;
    out.reserve(found.size());
    for (const Hit& h : found) {
        RaycastHit r;
        r.collider = h.collider;
        r.rigidBody = h.collider->attachedRigidBody();
        r.transform = h.collider->transform();
        r.point = h.point;
        r.normal = h.normal;
        r.distance = h.fraction * length;
        out.push_back(r);
    }
    return out;
}

}  // namespace

std::vector<RaycastHit> Physics3DWorldImpl::Raycast(Vec3 origin, Vec3 direction, float distance,
                                                    uint32_t mask, bool all) {
    Vec3 dir = direction.Normalized();
    if (dir == Vec3::Zero() || !Finite(origin) || !Finite(dir)) return {};
    // Written as a negated comparison so that NaN also becomes 0. A length of 0 then returns an
    // empty result.
    if (!(distance >= 0.0f)) distance = 0.0f;
    float length = std::min(distance, kLongest);
    if (length <= 0.0f) return {};
    // Brings queued changes and moved transforms into the library first, so the ray meets the
    // scene as it is now and not as the last step left it.
    Sync();
    btVector3 from = ToBt(origin);
    btVector3 to = ToBt(origin + dir * length);
    struct Cast final : btCollisionWorld::RayResultCallback {
        uint32_t mask = 0;
        bool all = false;
        Vec3 origin;
        btVector3 from, to;
        std::vector<Hit> hits;
        // Replaces Bullet's group and mask filter. Layers are tested later per collider, since one
        // body can carry colliders on different layers.
        bool needsCollision(btBroadphaseProxy* proxy) const override { return Queryable(proxy); }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            Collider* c = ColliderAt(r.m_collisionObject, index);
            // Returning the fraction unchanged means a rejected hit does not shorten the ray, so
            // colliders behind it can still be found.
            if (!c || !InMask(*c, mask)) return m_closestHitFraction;
            // A ray that starts inside a solid shape does not hit it.
            const ColliderNative& cn = *c->native_;
            // A collider with a library object of its own takes that object's pose. Otherwise its
            // pose is the owning body's pose combined with its local placement.
            btTransform pose = cn.object ? cn.object->getWorldTransform() : BodyPose(*c->owner_) * cn.local;
            Vec3 ignored;
            if (!cn.concave && ClosestOnShape(*cn.shape, pose, origin, ignored)) return m_closestHitFraction;
            btVector3 n = normalInWorldSpace
                              ? r.m_hitNormalLocal
                              : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            Record(hits, {c, c->serial_, r.m_hitFraction, FromBt(from.lerp(to, r.m_hitFraction)),
                          FromBt(n.normalized())});
            // Shortening the ray lets Bullet skip whatever lies farther away. When all hits are
            // wanted the fraction stays at 1 and the far ones keep coming.
            if (!all) m_closestHitFraction = r.m_hitFraction;
            return m_closestHitFraction;
        }
    } cast;
    cast.mask = mask;
    cast.all = all;
    cast.origin = origin;
    cast.from = from;
    cast.to = to;
    // Triangles facing away from the ray are ignored, so a mesh is hit from its front side.
    cast.m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
    world.rayTest(from, to, cast);
    return ToHits(cast.hits, length, all);
}

// Moves a convex shape along a straight line with its rotation fixed. Length limits, layer
// filtering and ordering follow the same rules as Raycast.
std::vector<RaycastHit> Physics3DWorldImpl::Sweep(const btConvexShape& shape, Vec3 origin, Quat rotation,
                                                  Vec3 direction, float distance, uint32_t mask, bool all) {
    Vec3 dir = direction.Normalized();
    if (dir == Vec3::Zero() || !Finite(origin) || !Finite(dir) || !Finite(rotation)) return {};
    if (!(distance >= 0.0f)) distance = 0.0f;
    float length = std::min(distance, kLongest);
    if (length <= 0.0f) return {};
    Sync();
    btTransform from = MakeTransform(origin, rotation);
    btTransform to = MakeTransform(origin + dir * length, rotation);
    struct Cast final : btCollisionWorld::ConvexResultCallback {
        uint32_t mask = 0;
        bool all = false;
        std::vector<Hit> hits;
        bool needsCollision(btBroadphaseProxy* proxy) const override { return Queryable(proxy); }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
            // A collider the shape overlaps where it starts is not hit.
            if (r.m_hitFraction <= 1e-6f) return m_closestHitFraction;
            int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            Collider* c = ColliderAt(r.m_hitCollisionObject, index);
            if (!c || !InMask(*c, mask)) return m_closestHitFraction;
            btVector3 n = normalInWorldSpace
                              ? r.m_hitNormalLocal
                              : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            // Despite its name, Bullet gives m_hitPointLocal in world space here, so it is stored
            // without a transform. The normal may be local and is rotated above.
            Record(hits, {c, c->serial_, r.m_hitFraction, FromBt(r.m_hitPointLocal), FromBt(n.normalized())});
            if (!all) m_closestHitFraction = r.m_hitFraction;
            return m_closestHitFraction;
        }
    } cast;
    cast.mask = mask;
    cast.all = all;
    world.convexSweepTest(&shape, from, to, cast, 0.0f);
    return ToHits(cast.hits, length, all);
}

std::vector<Collider*> Physics3DWorldImpl::Overlap(btCollisionShape& shape, const btTransform& pose,
                                                   uint32_t mask) {
    Sync();
    // The probe is a temporary object that is not added to the world. It lives on the stack for
    // this one test.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(pose);
    struct Result final : btCollisionWorld::ContactResultCallback {
        const btCollisionObject* probe = nullptr;
        uint32_t mask = 0;
        std::vector<Collider*> found;
        bool needsCollision(btBroadphaseProxy* proxy) const override { return Queryable(proxy); }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                                 const btCollisionObjectWrapper* w1, int, int i1) override {
            // Contact points can be reported with a small gap. A gap of 0.00005 still counts as
            // overlap, while one of 0.01 does not.
            if (cp.getDistance() > 1e-4f) return 0;
            // Bullet may pass the probe as either of the two objects, so the other side and its
            // matching index are picked here.
            bool first = w0->getCollisionObject() == probe;
            const btCollisionObjectWrapper* other = first ? w1 : w0;
            Collider* c = ColliderOf(other);
            if (!c) c = ColliderAt(other->getCollisionObject(), first ? i1 : i0);
            // Several contact points can belong to one collider, so it is added only if it is not
            // in the list yet.
            if (c && InMask(*c, mask) && std::find(found.begin(), found.end(), c) == found.end())
                found.push_back(c);
            return 0;
        }
    } result;
    result.probe = &probe;
    result.mask = mask;
    world.contactTest(&probe, result);
    // Ordering by serial makes the result independent of the order in which the library reports
    // contacts.
    std::sort(result.found.begin(), result.found.end(),
              [](const Collider* x, const Collider* y) { return x->serial_ < y->serial_; });
    return result.found;
}

// Tests the two shapes at the poses given by the caller, not where the colliders stand, and does
// not call Sync. On success, moving a by direction times distance takes it out of b. On false both
// outputs are zero.
bool Physics3DWorldImpl::Penetration(Collider& a, const btTransform& poseA, Collider& b,
                                     const btTransform& poseB, Vec3& direction, float& distance) {
    direction = Vec3::Zero();
    distance = 0;
    const btCollisionShape* sa = nullptr;
    const btCollisionShape* sb = nullptr;
    btTransform ignored;
    if (&a == &b || !ShapeOf(a, sa, ignored) || !ShapeOf(b, sb, ignored)) return false;
    btCollisionObject pa;
    btCollisionObject pb;
    pa.setCollisionShape(const_cast<btCollisionShape*>(sa));
    pb.setCollisionShape(const_cast<btCollisionShape*>(sb));
    // The pose that ShapeOf returns is ignored. The shape's centre offset is applied on top of the
    // caller's pose instead.
    pa.setWorldTransform(poseA * btTransform(btQuaternion::getIdentity(), a.native_->centre));
    pb.setWorldTransform(poseB * btTransform(btQuaternion::getIdentity(), b.native_->centre));
    struct Deepest final : btCollisionWorld::ContactResultCallback {
        const btCollisionObject* a = nullptr;
        float depth = 0;  // the most negative distance seen
        btVector3 normal{0, 0, 0};
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            // Depth starts at 0, so only real penetration is taken. Distances of -0.1 and then
            // -0.3 leave -0.3, which is reported as 0.3.
            if (cp.getDistance() < depth) {
                depth = cp.getDistance();
                // The normal points from body 1 towards body 0.
                normal = w0->getCollisionObject() == a ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
            }
            return 0;
        }
    } deepest;
    deepest.a = &pa;
    world.contactPairTest(&pa, &pb, deepest);
    if (deepest.depth >= 0.0f) return false;
    direction = FromBt(deepest.normal.normalized());
    distance = -deepest.depth;
    return true;
}

}  // namespace engine
