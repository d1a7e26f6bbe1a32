// The 3D world's internals, shared by the module's sources. Not for game code (it sees Bullet).
//
// How components map onto the library:
// - a dynamic body is one library body whose shape holds its solid colliders (the collider's own
//   shape when there is one, a compound otherwise); its trigger colliders follow it as objects of
//   their own;
// - a kinematic body is a library body without a shape (joints hold on to it), and every one of
//   its colliders is a kinematic object of its own that follows it, so the library derives each
//   one's velocity from its motion;
// - a collider without a body is a static object of its own.
// Every pair but static-static is handed to the library's narrow phase (the kinematic pairs its
// default filter would drop included); contacts are read from the contact manifolds after the step.
#pragma once

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/event.h"
#include "engine/physics3d/physics3d.h"

namespace engine {

class Mesh;

// Two colliders that touch (or touched during the step). One per collider pair, however many
// manifolds and points the library keeps for them.
struct ContactPair {
    uint64_t key = 0;
    Collider* a = nullptr;  // the older collider
    Collider* b = nullptr;
    bool trigger = false;
    bool reported = false;  // the enter went out (or was due with nobody listening)
    bool enteredA = false;  // side a heard the enter, so it is owed an exit
    bool enteredB = false;
    bool dead = false;
    uint32_t touchPass = 0;            // the last step it touched in
    std::vector<ContactPoint> points;  // normals from b towards a
};

namespace physics3d_detail {

inline btVector3 ToBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline Vec3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
inline btTransform MakeTransform(Vec3 p, Quat q) {
    return btTransform(ToBt(q.Normalized()), ToBt(p));
}
bool Finite(Vec3 v);
bool Finite(Quat q);

enum class NativeKind : uint8_t { Body, Follower, Static };

// What a library object stands for (its user pointer).
struct NativeTag {
    NativeKind kind = NativeKind::Static;
    RigidBody* body = nullptr;     // the carrying body (body objects and followers)
    Collider* collider = nullptr;  // the one collider the object stands for; null for a compound
    bool pairs = true;             // false: a body object without solid colliders
};

// Builds a collider's shape in its own frame, sizes scaled by the transform's lossy scale.
class ShapeBuilder {
  public:
    explicit ShapeBuilder(Vec3 scale) : scale_(scale) {}
    Vec3 scale() const { return scale_; }

    void AddBox(Vec3 center, Vec3 size);
    void AddSphere(Vec3 center, float radius);
    // `height` counts the caps; axis 0, 1, 2 = x, y, z.
    void AddCapsule(Vec3 center, float radius, float height, int axis);
    void AddMesh(const Mesh* mesh, bool convex);
    void Fail(std::string reason);

    std::unique_ptr<btCollisionShape> shape;
    Vec3 center;  // where the shape's origin sits in the collider's frame (scaled)
    std::vector<btScalar> meshVertices;
    std::vector<int> meshIndices;
    std::unique_ptr<btTriangleIndexVertexArray> meshData;
    bool concave = false;
    float volume = 0;
    std::string error;

  private:
    Vec3 scale_;
};

// A collider's part in the world.
struct ColliderNative {
    NativeTag tag;
    std::unique_ptr<btCollisionShape> shape;
    std::vector<btScalar> meshVertices;
    std::vector<int> meshIndices;
    std::unique_ptr<btTriangleIndexVertexArray> meshData;
    bool concave = false;
    float volume = 0;
    // Own library object: static colliders and followers; none inside a body's shape.
    std::unique_ptr<btRigidBody> object;
    // The shape's frame in the carrying body's frame (for a static collider: in the world).
    btTransform local = btTransform::getIdentity();
    Vec3 scale;     // the lossy scale the shape was built for
    Vec3 localPos;  // the collider's transform in the body's frame (its world pose when static)
    Quat localRot;
    btVector3 centre{0, 0, 0};  // the shape's origin in the collider's frame
    btVector3 aabbMin{0, 0, 0}, aabbMax{0, 0, 0};
    // A follower of a continuous kinematic body: where it stood when the step's motion began
    // (valid while sweepStep is the world's current sweep step).
    btTransform sweepFrom = btTransform::getIdentity();
    uint32_t sweepStep = 0;
};

// A body's part in the world.
struct BodyNative {
    NativeTag tag;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;        // several solid colliders, or none
    btTransform offset = btTransform::getIdentity();  // the library body's frame in the body's frame
    btTransform offsetInverse = btTransform::getIdentity();
    bool plain = true;           // the offset is the identity
    btVector3 inertia{0, 0, 0};  // computed principal moments
    Vec3 com;                    // centre of mass in the body's frame
};

// What a joint kind needs to make its constraint: both bodies and the joint frame in each.
struct JointFrames {
    btRigidBody* a = nullptr;
    btRigidBody* b = nullptr;  // the library's fixed body for a joint to the world
    btTransform frameA = btTransform::getIdentity();
    btTransform frameB = btTransform::getIdentity();
};

struct NativeJoint {
    std::unique_ptr<btTypedConstraint> constraint;
};

// The point itself when it is inside the shape (true), else the nearest point of its surface.
bool ClosestOnShape(const btCollisionShape& shape, const btTransform& pose, Vec3 point, Vec3& closest);

}  // namespace physics3d_detail

struct PendingContactEvent3D {
    enum class Kind { Enter, Stay, Exit } kind = Kind::Enter;
    bool trigger = false;
    bool done = false;
    Ref<Collider> a, b;
    Ref<RigidBody> ownerA, ownerB;
    bool toA = true, toB = true;  // exits: the sides that heard the enter
    ContactPair* pair = nullptr;  // enter and stay
};

struct Physics3DWorldImpl {
    Physics3DWorldImpl();
    ~Physics3DWorldImpl();
    Physics3DWorldImpl(const Physics3DWorldImpl&) = delete;
    Physics3DWorldImpl& operator=(const Physics3DWorldImpl&) = delete;

    // ---- settings and filtering (physics_world3d.cpp)
    Vec3 gravity = Physics::kDefaultGravity;
    bool autoSimulation = true;
    int solverIterations = 10;
    std::array<uint32_t, 32> layerMasks{};
    std::unordered_set<uint64_t> ignoredPairs;
    void ResetSettings();
    void SetGravity(Vec3 g);
    void SetSolverIterations(int n);
    bool Allowed(const Collider& a, const Collider& b) const;
    static uint64_t PairKey(const Collider& a, const Collider& b);
    static uint64_t BodyPairKey(const RigidBody& a, const RigidBody& b);
    bool MayPair(const btCollisionObject& a, const btCollisionObject& b) const;
    void IgnorePair(Collider& a, Collider& b, bool ignore);
    void RefilterAll();
    void Refilter(Collider& c);
    void OnLayerChanged(GameObject& go);
    static physics3d_detail::NativeTag* TagOf(const btCollisionObject* o) {
        return static_cast<physics3d_detail::NativeTag*>(o->getUserPointer());
    }
    // The collider behind a library object, for a compound its child `index`.
    static Collider* ColliderAt(const btCollisionObject* o, int index);
    static Collider* ColliderOf(const btCollisionObjectWrapper* w);

    // ---- bodies (world_bodies3d.cpp)
    void OnBodyEnabled(RigidBody& rb);
    void OnBodyDisabled(RigidBody& rb);
    // From the destructor: no events, no look at the (dying) hierarchy.
    void ReleaseBody(RigidBody& rb);
    void ApplyBodySettings(RigidBody& rb);
    void MarkBodyShapeDirty(RigidBody& rb);
    void TeleportBody(RigidBody& rb, bool asMotion);
    void WakeUp(RigidBody& rb);
    // The body has forces or moves for the next step.
    void QueueForStep(RigidBody& rb);
    // The body's pose in the world as the library holds it.
    static btTransform BodyPose(const RigidBody& rb);

    // ---- colliders (world_colliders3d.cpp)
    void RegisterCollider(Collider& c);
    void UnregisterCollider(Collider& c);
    void ForgetCollider(Collider& c);  // from the destructor: no events
    void MarkColliderDirty(Collider& c);
    // Ends the collider's contacts now and rebuilds it later (trigger flag changes).
    void HardRebuild(Collider& c);
    // The collider's library shape and its world transform; false without a shape.
    bool ShapeOf(Collider& c, const btCollisionShape*& shape, btTransform& world);
    Bounds ColliderBounds(Collider& c);
    Vec3 ClosestPoint(Collider& c, Vec3 point);

    // ---- joints (world_joints3d.cpp)
    void RegisterJoint(Joint& j);
    void UnregisterJoint(Joint& j);
    void MarkJointDirty(Joint& j);
    void ApplyJointLive(Joint& j);

    // ---- the step (world_step3d.cpp)
    bool Step(float dt);
    // Structural changes and moved transforms into the world.
    void Sync();
    // Just what one collider needs to be current.
    void SyncCollider(Collider& c);
    bool inStep = false;
    float dampingStep = 0;  // the step the bodies' damping was converted for

    // ---- queries (world_queries3d.cpp)
    std::vector<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float distance, uint32_t mask, bool all);
    std::vector<RaycastHit> Sweep(const btConvexShape& shape, Vec3 origin, Quat rotation, Vec3 direction,
                                  float distance, uint32_t mask, bool all);
    std::vector<Collider*> Overlap(btCollisionShape& shape, const btTransform& pose, uint32_t mask);
    bool Penetration(Collider& a, const btTransform& poseA, Collider& b, const btTransform& poseB,
                     Vec3& direction, float& distance);

    // ---- contacts (world_contacts3d.cpp)
    ContactPair* FindPair(const Collider& a, const Collider& b) const;
    // From the library's dispatch: the overlap test of a pair with a trigger.
    bool TestTriggerPair(const btCollisionObject& a, const btCollisionObject& b);
    bool dispatching() const { return flushDepth_ > 0 || deliverDepth_ > 0; }

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btEmptyShape emptyShape;  // the shape of bodies without solid colliders

  private:
    // Structural changes end contacts; their exits go out once the change is complete (still
    // before any collider involved can be freed).
    struct Batch {
        explicit Batch(Physics3DWorldImpl& w) : world(w) { ++world.batchDepth_; }
        ~Batch() {
            if (--world.batchDepth_ == 0) world.DeliverExits();
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        Physics3DWorldImpl& world;
    };
    struct PairFilter final : btOverlapFilterCallback {
        const Physics3DWorldImpl* owner = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
    };

    template <class T>
    static void SwapRemove(std::vector<T*>& list, T* item, int& index);
    void AddObject(btRigidBody& o);
    // Bounds of a moved object, for the broad phase (and the queries) to see the move.
    void UpdateAabb(btCollisionObject* o);
    void RemoveObject(btRigidBody& o);
    void ReAdd(btRigidBody& o);

    // bodies
    void CreateBody(RigidBody& rb);
    void DestroyBody(RigidBody& rb);
    void RebuildBodyShape(RigidBody& rb);
    void UpdateMass(RigidBody& rb);
    void PlaceFollowers(RigidBody& rb, bool asMotion);
    void MarkSubtreeDirty(GameObject& go);
    void WriteBack();
    void PrepareBodies(float dt);
    void FinishMoves();
    void ClampAngular(RigidBody& rb);

    // colliders
    RigidBody* ResolveOwner(const Collider& c) const;
    void BuildCollider(Collider& c);
    void DropNative(Collider& c);
    void DetachFromOwner(Collider& c);
    void CheckCollider(Collider& c);
    bool ComputeFrame(const Collider& c, const RigidBody* rb, Vec3& pos, Quat& rot, Vec3& scale) const;
    bool IsFollower(const Collider& c, const RigidBody* rb) const;
    void PlaceStatic(Collider& c, const btTransform& pose);
    void WakeBodiesIn(const btVector3& mn, const btVector3& mx);

    // joints
    void TryCreateJoint(Joint& j);
    void DestroyJoint(Joint& j);
    void DestroyJointsOf(RigidBody& rb);
    // Counts a joint that keeps the two bodies from colliding (delta +1) or lets go (-1).
    void Link(RigidBody& a, RigidBody& b, int delta);

    // the step
    void ProcessColliders();
    void ProcessJoints();
    void SyncTransforms();

    // contacts
    void CollectContacts();
    // The trigger pairs a continuous kinematic body met along the way of its step.
    void SweepKinematicTriggers();
    void Touch(Collider& ca, Collider& cb, const btPersistentManifold& m, int point);
    ContactPair* GetOrCreatePair(Collider& a, Collider& b);
    // Forgets the pair; with owesExit the sides that heard its enter hear its exit now.
    void RemovePair(ContactPair& p, bool owesExit);
    void EndPairsOf(Collider& c);
    bool HasReceiversThisStep(Collider& c);
    void BuildStepEvents();
    void Flush();
    void Deliver(PendingContactEvent3D& ev);
    void DeliverExits();
    void CompactPairs();

    PairFilter filter_;
    // Parts a body's shape may still point at until the body's shape is rebuilt.
    std::vector<std::unique_ptr<physics3d_detail::ColliderNative>> graveyard_;
    // Bodies held by a joint that does not let them collide, with the number of such joints.
    std::unordered_map<uint64_t, int> linkedBodies_;
    std::vector<RigidBody*> bodies_;
    std::vector<Collider*> colliders_;
    std::vector<Joint*> joints_;
    std::vector<Ref<Collider>> dirtyColliders_;
    std::vector<Ref<RigidBody>> dirtyBodies_;
    std::vector<Ref<Joint>> dirtyJoints_;
    std::vector<Ref<RigidBody>> stepQueue_;  // bodies with forces or moves for the next step

    std::vector<std::unique_ptr<ContactPair>> pairs_;  // in the order they first touched
    std::unordered_map<uint64_t, ContactPair*> pairIndex_;
    std::vector<std::pair<Collider*, Collider*>> triggerTouches_;  // overlapping trigger pairs of the step
    std::vector<Ref<Collider>> sweepers_;  // followers of continuous kinematic bodies moved for this step
    uint32_t sweepStep_ = 1;
    uint32_t touchPass_ = 0;
    uint32_t eventPass_ = 0;
    std::vector<PendingContactEvent3D> events_;
    std::deque<PendingContactEvent3D> exitsNow_;  // ended by structural changes, not yet delivered
    int batchDepth_ = 0;
    int deliverDepth_ = 0;
    int flushDepth_ = 0;
    size_t deadPairs_ = 0;
    // Delivery buffers, one set per nesting level (exits delivered from inside a handler nest).
    struct DeliveryBuffers {
        std::vector<Ref<Component>> receiversA, receiversB;
        Collision collision;
    };
    std::vector<std::unique_ptr<DeliveryBuffers>> buffers_;
    EventToken layerToken_;
};

}  // namespace engine
