// Colliders in the world: their shapes, which body carries them, where they sit.
#include <BulletCollision/CollisionShapes/btTriangleCallback.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/render/mesh.h"
#include "engine/physics3d/world_impl.h"

namespace engine {

using namespace physics3d_detail;

namespace {

// Smallest half extent or radius a shape may have; its square also serves as the limit below which
// two mesh points count as the same.
constexpr float kMinSize = 1e-5f;
constexpr float kPi = mathf::kPi;

Vec3 Abs(Vec3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

// The comparison is exact, component by component, so even a tiny difference counts as a move.
bool NearlyEqual(const btTransform& a, const btTransform& b) {
    return a.getOrigin() == b.getOrigin() && a.getRotation() == b.getRotation();
}

}  // namespace

// ---- shapes -------------------------------------------------------------------------------------

void ShapeBuilder::AddBox(Vec3 c, Vec3 size) {
    if (!Finite(size) || !Finite(c)) return Fail("its size or centre is not a number");
    Vec3 half = Vec3::Scale(size, Abs(scale_)) * 0.5f;
    // The test is written as a negated "greater than" so that a NaN, which fails any comparison,
    // is refused too.
    if (!(half.x > kMinSize && half.y > kMinSize && half.z > kMinSize))
        return Fail("its size is zero or negative");
    auto box = std::make_unique<btBoxShape>(ToBt(half));
    // The library keeps its margin inside the box; small boxes get a smaller one.
    box->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
    shape = std::move(box);
    // The centre takes the signed scale, so a mirrored object moves its shape to the other side,
    // while the size uses the absolute scale and stays positive.
    center = Vec3::Scale(c, scale_);
    volume = 8.0f * half.x * half.y * half.z;
}

void ShapeBuilder::AddSphere(Vec3 c, float radius) {
    if (!std::isfinite(radius) || !Finite(c)) return Fail("its radius or centre is not a number");
    Vec3 s = Abs(scale_);
    // A sphere cannot be stretched, so the largest axis scale wins: radius 0.5 under scale (1, 3,
    // 2) becomes 1.5.
    float r = radius * std::max({s.x, s.y, s.z});
    if (!(r > kMinSize)) return Fail("its radius is zero or negative");
    shape = std::make_unique<btSphereShape>(r);
    center = Vec3::Scale(c, scale_);
    volume = 4.0f / 3.0f * kPi * r * r * r;
}

// The height is the full length including both round caps. The radius follows the larger scale of
// the two axes across the capsule, the height the scale along it. Radius 0.5, height 2 and axis 1
// under scale (2, 3, 1) give r = 1, h = 6 and a cylinder part of 4.
void ShapeBuilder::AddCapsule(Vec3 c, float radius, float height, int axis) {
    if (!std::isfinite(radius) || !std::isfinite(height) || !Finite(c))
        return Fail("its radius, height or centre is not a number");
    Vec3 s = Abs(scale_);
    float rs = axis == 0 ? std::max(s.y, s.z) : (axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y));
    float r = radius * rs;
    float h = height * s[axis];
    if (!(r > kMinSize)) return Fail("its radius is zero or negative");
    if (h < 0.0f) return Fail("its height is negative");
    float cylinder = h - 2.0f * r;
    // The caps alone already fill the height, so the capsule becomes a sphere. Setting the
    // cylinder to zero keeps the volume formula below right for this case.
    if (cylinder <= kMinSize) {
        shape = std::make_unique<btSphereShape>(r);
        cylinder = 0;
    } else if (axis == 0) {
        shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
    } else if (axis == 1) {
        shape = std::make_unique<btCapsuleShape>(r, cylinder);
    } else {
        shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
    }
    center = Vec3::Scale(c, scale_);
    volume = kPi * r * r * cylinder + 4.0f / 3.0f * kPi * r * r * r;
}

// Takes one of two paths: convex builds a hull from the points alone, otherwise the triangles go
// into a static mesh tree and the result is marked concave. In both, the scale is baked into the
// vertices, and center is left untouched.
void ShapeBuilder::AddMesh(const Mesh* mesh, bool convex) {
    if (!mesh) return Fail("it has no mesh");
    const std::vector<Vec3>& verts = mesh->vertices();
    std::vector<Vec3> scaled;
    scaled.reserve(verts.size());
    for (Vec3 v : verts) {
        Vec3 p = Vec3::Scale(v, scale_);
        if (!Finite(p)) return Fail("it has a vertex that is not a number");
        scaled.push_back(p);
    }
    if (convex) {
        // The points must span at least a plane.
        bool spans = false;
        for (size_t i = 1; i < scaled.size() && !spans; ++i) {
            Vec3 d1 = scaled[i] - scaled[0];
            // A point that coincides with the first one gives no direction to test against.
            if (d1.SqrMagnitude() <= kMinSize * kMinSize) continue;
            for (size_t k = i + 1; k < scaled.size(); ++k) {
                // The cross product is zero for points on one line. Two edges of 0.01 at a right
                // angle give a squared length of 1e-8 and pass; edges of 0.001 give 1e-12 and do
                // not.
                if (Vec3::Cross(d1, scaled[k] - scaled[0]).SqrMagnitude() > 1e-10f) {
                    spans = true;
                    break;
                }
            }
        }
        // An empty vertex list ends here too, which is what makes reading scaled[0] below valid.
        if (!spans) return Fail("its vertices do not span a surface");
        auto hull = std::make_unique<btConvexHullShape>();
        Vec3 lo = scaled[0];
        Vec3 hi = scaled[0];
        for (Vec3 p : scaled) {
            // Passing false puts off the bounding box update, which is then done once after the
            // last point instead of per point.
            hull->addPoint(ToBt(p), false);
            lo = Vec3::Min(lo, p);
            hi = Vec3::Max(hi, p);
        }
        hull->recalcLocalAabb();
        hull->optimizeConvexHull();
        hull->setMargin(0.01f);
        shape = std::move(hull);
        Vec3 ext = hi - lo;
        // This is the volume of the bounding box, not of the hull itself. The lower limit keeps it
        // positive for a flat hull: extents 2, 3 and 0 give 1e-6.
        volume = std::max(ext.x * ext.y * ext.z, 1e-6f);
        return;
    }
    std::vector<int> tris = mesh->triangles();
    meshIndices.clear();
    // One or two leftover indices at the end are ignored: seven indices make two triangles.
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        int ia = tris[i];
        int ib = tris[i + 1];
        int ic = tris[i + 2];
        // Negative indices are ruled out first, because the cast to size_t would turn them into
        // huge numbers. A triangle with a bad index is dropped and the rest of the mesh is kept.
        if (ia < 0 || ib < 0 || ic < 0 || static_cast<size_t>(std::max({ia, ib, ic})) >= scaled.size())
            continue;
        Vec3 n = Vec3::Cross(scaled[static_cast<size_t>(ib)] - scaled[static_cast<size_t>(ia)],
                             scaled[static_cast<size_t>(ic)] - scaled[static_cast<size_t>(ia)]);
        if (n.SqrMagnitude() <= 1e-12f) continue;  // no area
        meshIndices.insert(meshIndices.end(), {ia, ib, ic});
    }
    if (meshIndices.empty()) return Fail("it has no triangle with an area");
    meshVertices.clear();
    meshVertices.reserve(scaled.size() * 3);
    for (Vec3 p : scaled) meshVertices.insert(meshVertices.end(), {p.x, p.y, p.z});
    // The index array stores raw pointers into meshIndices and meshVertices and copies nothing.
    // Neither vector may grow or be freed while the shape lives; moving them into another owner is
    // fine, since a moved vector keeps its buffer.
    meshData = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(meshIndices.size() / 3), meshIndices.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(scaled.size()), meshVertices.data(), static_cast<int>(3 * sizeof(btScalar)));
    shape = std::make_unique<btBvhTriangleMeshShape>(meshData.get(), true);
    concave = true;
}

// Keeps the first reason only and discards any shape built so far. An empty error string is how
// BuildCollider tells success from failure.
void ShapeBuilder::Fail(std::string reason) {
    if (error.empty()) error = std::move(reason);
    shape.reset();
}

// ---- registration -------------------------------------------------------------------------------

void Physics3DWorldImpl::RegisterCollider(Collider& c) {
    if (c.registered_) return;
    c.registered_ = true;
    // The collider remembers its slot in colliders_, which SwapRemove is given later to take it
    // out without a search.
    c.worldIndex_ = static_cast<int>(colliders_.size());
    colliders_.push_back(&c);
    MarkColliderDirty(c);
}

void Physics3DWorldImpl::UnregisterCollider(Collider& c) {
    if (!c.registered_) return;
    Batch batch(*this);
    EndPairsOf(c);
    // DropNative has to run while owner_ is still set, since it uses it to leave the body's list
    // and to rebuild a body shape that held this part.
    DropNative(c);
    c.owner_ = nullptr;
    c.registered_ = false;
    SwapRemove(colliders_, &c, c.worldIndex_);
}

// Unlike UnregisterCollider, this removes the pairs one by one through RemovePair, and it also
// clears the ignore entries, even for a collider that is not registered.
void Physics3DWorldImpl::ForgetCollider(Collider& c) {
    // The loop runs over a copy, so changes to pairs_ during RemovePair cannot upset it.
    std::vector<ContactPair*> list = c.pairs_;
    for (ContactPair* p : list) RemovePair(*p, false);
    if (c.registered_) {
        DropNative(c);
        c.owner_ = nullptr;
        c.registered_ = false;
        SwapRemove(colliders_, &c, c.worldIndex_);
    }
    if (c.hasIgnores_) {
        uint64_t s = c.serial_;
        // A key packs two collider serials, one in each 32-bit half, so both halves are checked.
        // Forgetting serial 7 erases both (3, 7) and (7, 9).
        std::erase_if(ignoredPairs, [s](uint64_t k) { return (k >> 32) == s || (k & 0xFFFFFFFFu) == s; });
    }
}

void Physics3DWorldImpl::MarkColliderDirty(Collider& c) {
    // The flag keeps a collider from being queued twice, however many changes arrive before it is
    // rebuilt.
    if (c.dirty_) return;
    c.dirty_ = true;
    dirtyColliders_.emplace_back(&c);
}

// Ends the pairs and removes the native part right away, where MarkColliderDirty alone would leave
// the old part in place until the rebuild.
void Physics3DWorldImpl::HardRebuild(Collider& c) {
    if (!c.registered_) return;
    Batch batch(*this);
    EndPairsOf(c);
    DropNative(c);
    MarkColliderDirty(c);
}

// Walks up from the collider's own object, so a body there wins over one on a parent, and the
// nearest parent wins over those above. Null means the collider is static.
RigidBody* Physics3DWorldImpl::ResolveOwner(const Collider& c) const {
    for (Transform* t = c.transform(); t; t = t->parent()) {
        if (RigidBody* rb = t->gameObject()->GetComponent<RigidBody>()) return rb;
    }
    return nullptr;
}

// Followers get a collision object of their own that moves with the body. Other carried colliders,
// solid ones on a dynamic body, become part of the body's own shape.
bool Physics3DWorldImpl::IsFollower(const Collider& c, const RigidBody* rb) const {
    return rb && (rb->kinematic_ || c.isTrigger_);
}

// The collider's transform in the carrying body's (unscaled) frame, from the local values of the
// transforms in between, so it stays exactly the same while only the body moves. Static colliders
// get their world pose.
bool Physics3DWorldImpl::ComputeFrame(const Collider& c, const RigidBody* rb, Vec3& pos, Quat& rot,
                                      Vec3& scale) const {
    Transform* t = c.transform();
    scale = t->lossyScale();
    if (!rb) {
        pos = t->position();
        rot = t->rotation();
    } else if (rb->gameObject() == c.gameObject()) {
        pos = Vec3::Zero();
        rot = Quat::Identity();
    } else {
        Vec3 p;
        Quat q = Quat::Identity();
        Transform* bt = rb->transform();
        // Climbs from the collider to just below the body, applying scale, rotation and offset at
        // each level. Without rotation, a collider at x = 3 under a parent at x = 1 with scale 2
        // lands at 2 * 3 + 1 = 7; a body scale of 2 then makes it 14.
        for (Transform* x = t; x && x != bt; x = x->parent()) {
            p = x->localRotation() * Vec3::Scale(x->localScale(), p) + x->localPosition();
            q = x->localRotation() * q;
        }
        pos = Vec3::Scale(bt->lossyScale(), p);
        rot = q;
    }
    return Finite(pos) && Finite(rot) && Finite(scale);
}

// Leaves owner_ as it is; the callers decide what it becomes.
void Physics3DWorldImpl::DetachFromOwner(Collider& c) {
    RigidBody* rb = c.owner_;
    if (!rb) return;
    std::erase(rb->colliders_, &c);
}

// Takes the collider's part out of the world. A body whose shape held it gets its new shape at
// once, before the old one goes.
void Physics3DWorldImpl::DropNative(Collider& c) {
    if (!c.native_) {
        DetachFromOwner(c);
        return;
    }
    // Holding the old part in a local keeps its shape alive until this method returns, after the
    // body has been rebuilt without it. The collider already counts as having no part by then.
    std::unique_ptr<ColliderNative> old = std::move(c.native_);
    if (old->object) {
        RemoveObject(*old->object);
        WakeBodiesIn(old->aabbMin, old->aabbMax);
    }
    RigidBody* rb = c.owner_;
    DetachFromOwner(c);
    // Only a part without its own object was inside the body's shape, so only then does the body
    // need a new one.
    if (rb && !old->object && rb->native_) RebuildBodyShape(*rb);
}

// Builds (or rebuilds) the collider's part. A part that a body's shape held stays alive until
// that shape is rebuilt at the end of the pass (the graveyard), so nothing points at freed shapes.
void Physics3DWorldImpl::BuildCollider(Collider& c) {
    // Everything is worked out before the old part is touched. A failure drops the old part and
    // leaves the collider without one, but still records the owner, so that CheckCollider can tell
    // a later change of body from a retry.
    RigidBody* rb = ResolveOwner(c);
    Vec3 pos;
    Quat rot;
    Vec3 scale;
    bool usable = ComputeFrame(c, rb, pos, rot, scale);
    ShapeBuilder builder(scale);
    if (!usable) {
        builder.Fail("its position, rotation or scale is not a number");
    } else {
        c.BuildShape(builder);
        if (builder.error.empty() && builder.concave && rb && !rb->kinematic_)
            builder.Fail("a mesh on a dynamic body must be convex");
    }
    c.stamp_ = c.transform()->changeStamp();
    if (!builder.error.empty()) {
        // CheckCollider may queue a broken collider again and again, so the same reason is logged
        // only when it differs from the last one.
        if (builder.error != c.lastError_) {
            Log::Error(c.GetType().name + " on '" + c.gameObject()->name() + "': " + builder.error +
                           "; it has no shape and takes no part in physics",
                       &c);
        }
        c.lastError_ = builder.error;
        DropNative(c);
        c.owner_ = rb;
        return;
    }
    c.lastError_.clear();
    if (rb && !rb->native_) {  // carried by a body that is out of the world
        DropNative(c);
        c.owner_ = rb;
        return;
    }

    auto n = std::make_unique<ColliderNative>();
    n->shape = std::move(builder.shape);
    n->meshVertices = std::move(builder.meshVertices);
    n->meshIndices = std::move(builder.meshIndices);
    n->meshData = std::move(builder.meshData);
    n->concave = builder.concave;
    n->volume = builder.volume;
    n->scale = scale;
    n->localPos = pos;
    n->localRot = rot;
    n->centre = ToBt(builder.center);
    // The shape's centre offset is turned along with the collider. With position (1, 0, 0), a
    // quarter turn about z and centre (0, 2, 0), the shape sits at (-1, 0, 0).
    n->local = MakeTransform(pos, rot) * btTransform(btQuaternion::getIdentity(), n->centre);
    n->shape->setUserPointer(&c);
    n->tag.collider = &c;
    n->tag.body = rb;

    std::unique_ptr<ColliderNative> old = std::move(c.native_);
    RigidBody* previous = c.owner_;
    if (old) {
        if (old->object) {
            RemoveObject(*old->object);
        } else {
            // The body's shape still points at the old part here, so the part is parked instead of
            // freed. A part with its own object has just left the world and can go when this
            // method ends.
            if (previous && previous->native_) MarkBodyShapeDirty(*previous);
            graveyard_.push_back(std::move(old));
        }
    }
    if (previous != rb) DetachFromOwner(c);
    c.owner_ = rb;
    // The collider may already be in the list when only its shape changed, and it must not be
    // listed twice.
    if (rb && std::find(rb->colliders_.begin(), rb->colliders_.end(), &c) == rb->colliders_.end())
        rb->colliders_.push_back(&c);

    if (rb && !IsFollower(c, rb)) {
        n->tag.kind = NativeKind::Body;
        c.native_ = std::move(n);
        MarkBodyShapeDirty(*rb);
        return;
    }
    // Zero mass makes Bullet flag the object as static; a follower has that flag swapped for the
    // kinematic one below.
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, n->shape.get());
    n->object = std::make_unique<btRigidBody>(info);
    btRigidBody& o = *n->object;
    int flags = o.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (c.isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (rb) flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
    o.setCollisionFlags(flags);
    o.setFriction(c.friction_);
    o.setRestitution(c.bounciness_);
    // The tag lives inside the heap-allocated native part, so this pointer stays valid when n is
    // moved into the collider.
    o.setUserPointer(&n->tag);
    n->tag.kind = rb ? NativeKind::Follower : NativeKind::Static;
    btTransform pose = rb ? BodyPose(*rb) * n->local : n->local;
    o.setWorldTransform(pose);
    o.setInterpolationWorldTransform(pose);
    c.native_ = std::move(n);
    AddObject(o);
    o.getCollisionShape()->getAabb(pose, c.native_->aabbMin, c.native_->aabbMax);
    // A static collider that appears (or comes back) under sleeping bodies wakes them.
    if (!rb) WakeBodiesIn(c.native_->aabbMin, c.native_->aabbMax);
}

void Physics3DWorldImpl::WakeBodiesIn(const btVector3& mn, const btVector3& mx) {
    struct Wake final : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
            const NativeTag* t = Physics3DWorldImpl::TagOf(o);
            // Only dynamic bodies are woken; statics and followers found in the box are passed
            // over.
            if (t && t->kind == NativeKind::Body && !o->isStaticOrKinematicObject()) o->activate(true);
            return true;
        }
    } wake;
    broadphase.aabbTest(mn, mx, wake);
}

// Expects a collider that has its own object. An unchanged pose returns early, so sleeping bodies
// are not woken for nothing.
void Physics3DWorldImpl::PlaceStatic(Collider& c, const btTransform& pose) {
    ColliderNative& n = *c.native_;
    btRigidBody& o = *n.object;
    if (NearlyEqual(o.getWorldTransform(), pose)) return;
    btVector3 oldMin = n.aabbMin;
    btVector3 oldMax = n.aabbMax;
    o.setWorldTransform(pose);
    o.setInterpolationWorldTransform(pose);
    UpdateAabb(&o);
    o.getCollisionShape()->getAabb(pose, n.aabbMin, n.aabbMax);
    // Bodies asleep on its old place or under its new one look again.
    btVector3 mn = oldMin;
    btVector3 mx = oldMax;
    mn.setMin(n.aabbMin);
    mx.setMax(n.aabbMax);
    // One box covers both places and the gap between them: a move from x 0..1 to x 5..6 wakes
    // bodies anywhere in x 0..6.
    WakeBodiesIn(mn, mx);
}

// Does the least work that brings the collider up to date. A new owner, a missing part or a new
// scale queues a full rebuild, while a mere change of pose is applied in place where the collider
// has its own object.
void Physics3DWorldImpl::CheckCollider(Collider& c) {
    c.stamp_ = c.transform()->changeStamp();
    if (c.dirty_) return;
    RigidBody* rb = ResolveOwner(c);
    if (rb != c.owner_) {
        MarkColliderDirty(c);
        return;
    }
    if (!c.native_) {
        // Out of the world: a bad pose or shape may have been mended, a body may have come back.
        if (!rb || rb->native_) MarkColliderDirty(c);
        return;
    }
    Vec3 pos;
    Quat rot;
    Vec3 scale;
    if (!ComputeFrame(c, rb, pos, rot, scale)) {
        if (c.lastError_.empty())
            Log::Error(c.GetType().name + " on '" + c.gameObject()->name() +
                           "' has a position, rotation or scale that is not a number; it stays where it was",
                       &c);
        // Any non-empty text here keeps the message from repeating on the next check; a successful
        // build clears it.
        c.lastError_ = "pose";
        return;
    }
    ColliderNative& n = *c.native_;
    // The scale is baked into the shape's dimensions, so a new scale needs a new shape.
    if (!(scale == n.scale)) {
        MarkColliderDirty(c);
        return;
    }
    if (pos == n.localPos && rot == n.localRot) return;
    n.localPos = pos;
    n.localRot = rot;
    n.local = MakeTransform(pos, rot) * btTransform(btQuaternion::getIdentity(), n.centre);
    if (!rb) {
        PlaceStatic(c, n.local);
    } else if (n.object) {
        // A follower moved on its body: it moves as a kinematic part would.
        btTransform pose = BodyPose(*rb) * n.local;
        n.object->setWorldTransform(pose);
        // Bullet derives a kinematic object's velocity from the gap between its interpolation and
        // world transforms. On a kinematic body the gap is left open, on a dynamic one it is
        // closed so the shift adds no velocity.
        if (!rb->kinematic_) n.object->setInterpolationWorldTransform(pose);
        UpdateAabb(n.object.get());
    } else {
        // The part sits inside the body's shape, where its place is fixed until that shape is
        // rebuilt.
        MarkColliderDirty(c);
    }
}

// ---- what the queries of a collider need --------------------------------------------------------

bool Physics3DWorldImpl::ShapeOf(Collider& c, const btCollisionShape*& shape, btTransform& pose) {
    SyncCollider(c);
    if (!c.native_) return false;
    shape = c.native_->shape.get();
    if (c.native_->object)
        pose = c.native_->object->getWorldTransform();
    else
        pose = BodyPose(*c.owner_) * c.native_->local;
    return true;
}

Bounds Physics3DWorldImpl::ColliderBounds(Collider& c) {
    const btCollisionShape* shape = nullptr;
    btTransform pose;
    if (!ShapeOf(c, shape, pose)) return Bounds();
    btVector3 mn;
    btVector3 mx;
    shape->getAabb(pose, mn, mx);
    Bounds b;
    b.SetMinMax(FromBt(mn), FromBt(mx));
    return b;
}

namespace {

// Finds which corner, edge or face region p falls in, from dot products with two edges. For a =
// (0,0,0), b = (1,0,0), c = (0,1,0) and p = (0.5,-1,0), vc is -1 and the result is (0.5,0,0) on
// edge ab.
Vec3 ClosestOnTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c) {
    Vec3 ab = b - a;
    Vec3 ac = c - a;
    Vec3 ap = p - a;
    float d1 = Vec3::Dot(ab, ap);
    float d2 = Vec3::Dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    Vec3 bp = p - b;
    float d3 = Vec3::Dot(ab, bp);
    float d4 = Vec3::Dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    Vec3 cp = p - c;
    float d5 = Vec3::Dot(ab, cp);
    float d6 = Vec3::Dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // Here p lies over the face. The sum equals the squared length of the triangle's normal, which
    // AddMesh requires to be above 1e-12. With the same triangle, p = (0.25,0.25,1) gives
    // (0.25,0.25,0).
    float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

}  // namespace

bool physics3d_detail::ClosestOnShape(const btCollisionShape& shape, const btTransform& pose, Vec3 point,
                                      Vec3& closest) {
    // The work is done in the shape's own frame and the result is moved back at the end. The pose
    // has no scale, so distances are the same in both.
    btVector3 local = pose.invXform(ToBt(point));
    btVector3 result = local;
    bool inside = true;
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            // With half extents of 1, the point (3, 0.5, 0) is clamped to (1, 0.5, 0); a point
            // that clamping leaves unchanged is inside.
            result.setValue(std::clamp(local.x(), -h.x(), h.x()), std::clamp(local.y(), -h.y(), h.y()),
                            std::clamp(local.z(), -h.z(), h.z()));
            inside = result == local;
            break;
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            float r = static_cast<const btSphereShape&>(shape).getRadius();
            // Testing this first also keeps a point at the very centre from being normalized,
            // which would divide by zero.
            inside = local.length2() <= r * r;
            if (!inside) result = local.normalized() * r;
            break;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            // The X and Z capsules derive from btCapsuleShape and report the same shape type, so
            // one cast serves the three axes.
            const auto& cap = static_cast<const btCapsuleShape&>(shape);
            int axis = cap.getUpAxis();
            float half = cap.getHalfHeight();
            btVector3 seg(0, 0, 0);
            // The nearest point on the core segment turns the rest into a sphere test. For an
            // upright capsule with radius 0.5 and half height 0.5, the point (2, 0.2, 0) gives seg
            // (0, 0.2, 0) and the result (0.5, 0.2, 0).
            seg[axis] = std::clamp(local[axis], -half, half);
            btVector3 d = local - seg;
            float r = cap.getRadius();
            inside = d.length2() <= r * r;
            if (!inside) result = seg + d.normalized() * r;
            break;
        }
        case CONVEX_HULL_SHAPE_PROXYTYPE: {
            // The query point becomes a sphere of radius zero, so the hull test is an ordinary
            // distance query between two convex shapes.
            btSphereShape dot(0.0f);
            btVoronoiSimplexSolver simplex;
            btGjkPairDetector gjk(&static_cast<const btConvexHullShape&>(shape), &dot, &simplex, nullptr);
            btGjkPairDetector::ClosestPointInput in;
            in.m_transformA.setIdentity();
            in.m_transformB.setIdentity();
            in.m_transformB.setOrigin(local);
            btPointCollector out;
            gjk.getClosestPoints(in, out, nullptr);
            // Inside (or on) the hull the point is its own closest point.
            inside = !(out.m_hasResult && out.m_distance > 0.0f);
            // The collector holds the point on the second shape, the dot, and a normal towards the
            // hull; going the distance along it reaches the hull's surface.
            if (!inside) result = out.m_pointInWorld + out.m_normalOnBInWorld * out.m_distance;
            break;
        }
        default: {
            inside = false;
            if (!shape.isConcave()) break;
            // The nearest point of the nearest triangle (a mesh has no inside).
            struct Nearest final : btTriangleCallback {
                Vec3 p;
                Vec3 best;
                float bestSq = mathf::kInfinity;
                void processTriangle(btVector3* t, int, int) override {
                    Vec3 q = ClosestOnTriangle(p, FromBt(t[0]), FromBt(t[1]), FromBt(t[2]));
                    float d = (q - p).SqrMagnitude();
                    if (d < bestSq) {
                        bestSq = d;
                        best = q;
                    }
                }
            } nearest;
            nearest.p = FromBt(local);
            btVector3 big(1e9f, 1e9f, 1e9f);
            // The huge box brings in triangles from the whole mesh, so the cost grows with the
            // triangle count.
            static_cast<const btConcaveShape&>(shape).processAllTriangles(&nearest, -big, big);
            if (std::isfinite(nearest.bestSq)) result = ToBt(nearest.best);
            break;
        }
    }
    // An inside point is returned as given, without the rounding of a trip through the local
    // frame.
    closest = inside ? point : FromBt(pose * result);
    return inside;
}

Vec3 Physics3DWorldImpl::ClosestPoint(Collider& c, Vec3 point) {
    const btCollisionShape* shape = nullptr;
    btTransform pose;
    // A point that is not finite, or a collider without a shape, gives the input back, so callers
    // cannot tell these cases from a point inside.
    if (!Finite(point) || !ShapeOf(c, shape, pose)) return point;
    Vec3 closest;
    ClosestOnShape(*shape, pose, point, closest);
    return closest;
}

}  // namespace engine
