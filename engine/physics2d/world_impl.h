// The 2D world's internals, shared by the module's sources. Not for game code (it sees Box2D).
#pragma once

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/event.h"
#include "engine/physics2d/physics2d.h"

namespace engine {

// Two colliders that touch (or touched during the step). Reported once per collider pair,
// however many convex pieces meet.
struct ContactPair2D {
    uint64_t key = 0;
    Collider2D* a = nullptr;  // the older collider
    Collider2D* b = nullptr;
    int boxCount = 0;  // touching piece contacts kept by the simulation
    bool own = false;  // touching in the kinematic pass
    uint32_t ownPass = 0;
    bool trigger = false;
    bool reported = false;  // enter went out, so an exit is owed
    bool dead = false;
    std::vector<ContactPoint2D> ownPoints;  // kinematic pass; normals from a towards b

    bool touching() const { return boxCount > 0 || own; }
};

struct Physics2DWorldImpl;

namespace physics2d_detail {

inline b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}

struct Pose2 {
    Vec2 p;
    float angle = 0;  // radians
    bool tilted = false;
};

// The 2D pose a transform stands for: its x/y position and its turn about z.
Pose2 PoseOf(const Transform& t);
// The library aborts on positions that are not numbers; such a pose is refused (and logged).
bool Usable(const Pose2& pose, const Component& who);
// Equal up to rounding (collider frames recomputed from a moved hierarchy).
bool SameFrame(Vec2 a, Vec2 b);
// Wakes the body and every body it has a contact with.
void WakeAround(b2Body* b);
// The world, or null before first use and after shutdown.
Physics2DWorldImpl* FindWorld();

struct CollectFixtures final : b2QueryCallback {
    std::vector<b2Fixture*>* out = nullptr;
    bool ReportFixture(b2Fixture* f) override {
        out->push_back(f);
        return true;
    }
};

// What a joint kind gets to make its library joint: its own body (B), the connected body or the
// world's ground (A) and the anchors in each body's local space.
class JointBuilder {
  public:
    JointBuilder(b2World& world, b2Body& ownBody, b2Body& otherBody, Joint2D& joint)
        : own(ownBody), other(otherBody), world_(world), joint_(joint) {}

    b2Body& own;
    b2Body& other;
    b2Vec2 anchorOwn{0.0f, 0.0f};
    b2Vec2 anchorOther{0.0f, 0.0f};
    float referenceAngle() const { return own.GetAngle() - other.GetAngle(); }
    // Fills in the bodies, the collision flag and the owner, and makes the joint.
    b2Joint* Make(b2JointDef& def) const {
        def.bodyA = &other;
        def.bodyB = &own;
        def.collideConnected = joint_.enableCollision();
        def.userData.pointer = reinterpret_cast<uintptr_t>(&joint_);
        return world_.CreateJoint(&def);
    }

  private:
    b2World& world_;
    Joint2D& joint_;
};

struct ShapeDesc {
    enum class Kind { Circle, Polygon, Edge } kind = Kind::Circle;
    Vec2 center;
    float radius = 0;
    std::vector<Vec2> points;  // polygon corners (counter-clockwise) or the edge's two ends
};

// Maps collider-local geometry into the carrying body's frame and collects the pieces.
class ShapeBuilder {
  public:
    ShapeBuilder(Vec2 o, Vec2 ex, Vec2 ey) : o_(o), ex_(ex), ey_(ey) {}

    Vec2 ToBody(Vec2 local) const { return o_ + ex_ * local.x + ey_ * local.y; }
    // Length of the local x and y axes in the body frame (the lossy scale).
    Vec2 AxisScale() const { return {ex_.Magnitude(), ey_.Magnitude()}; }
    float RadiusScale() const { return std::max(ex_.Magnitude(), ey_.Magnitude()); }

    void AddCircle(Vec2 localCenter, float bodyRadius);
    // A closed outline in local space; concave outlines are split.
    void AddOutline(const std::vector<Vec2>& localPoints);
    // An open line in local space.
    void AddEdges(const std::vector<Vec2>& localPoints);
    void Fail(std::string reason);

    std::vector<ShapeDesc> shapes;
    std::string error;

  private:
    Vec2 o_, ex_, ey_;
};

}  // namespace physics2d_detail

struct PendingContactEvent {
    enum class Kind { Enter, Stay, Exit } kind = Kind::Enter;
    bool trigger = false;
    Ref<Collider2D> a, b;
    Ref<Rigidbody2D> ownerA, ownerB;
    ContactPair2D* pair = nullptr;  // for enter and stay
    bool delivered = false;         // went out early (its collider left during the dispatch)
};

// What one delivery works with; one set per nesting level, kept to save allocations.
struct DeliveryBuffers2D {
    std::vector<Ref<Component>> receiversA, receiversB;
    std::vector<ContactPoint2D> points;
    Collision2D collision;
};

// An enter on its way out (side A's receivers, then side B's): an exit that a handler causes
// meanwhile reaches only the receivers that heard the enter.
struct EnterInProgress2D {
    const Collider2D* a = nullptr;
    const Collider2D* b = nullptr;
    const DeliveryBuffers2D* buf = nullptr;
    bool onSideB = false;
    size_t index = 0;  // the receiver being called

    bool Heard(const Component* c, bool sideB) const {
        if (sideB && !onSideB) return false;
        const auto& list = sideB ? buf->receiversB : buf->receiversA;
        size_t reached = sideB == onSideB ? std::min(index + 1, list.size()) : list.size();
        for (size_t i = 0; i < reached; ++i) {
            if (list[i].Get() == c) return true;
        }
        return false;
    }
};

struct Physics2DWorldImpl final : b2ContactListener, b2ContactFilter, b2DestructionListener {
    Physics2DWorldImpl();
    ~Physics2DWorldImpl() override;
    Physics2DWorldImpl(const Physics2DWorldImpl&) = delete;
    Physics2DWorldImpl& operator=(const Physics2DWorldImpl&) = delete;

    // ---- settings
    Vec2 gravity{0.0f, -9.81f};
    bool autoSimulation = true;
    int velocityIterations = 8;
    int positionIterations = 3;
    std::array<uint32_t, 32> layerMasks{};
    std::unordered_set<uint64_t> ignoredPairs;
    void ResetSettings();
    void RefilterAll();
    void Refilter(Collider2D& c);
    void IgnorePair(Collider2D& a, Collider2D& b, bool ignore);
    void RequestNewContacts();

    // ---- bodies, colliders, joints, effectors (component hooks)
    void OnBodyEnabled(Rigidbody2D& rb);
    void OnBodyDisabled(Rigidbody2D& rb);
    // From the destructor: no events, no look at the (dying) hierarchy.
    void ReleaseBody(Rigidbody2D& rb);
    void ApplyBodySettings(Rigidbody2D& rb);
    void UpdateMass(Rigidbody2D& rb);
    void RegisterCollider(Collider2D& c);
    void UnregisterCollider(Collider2D& c);
    void ForgetCollider(Collider2D& c);  // from the destructor: no events
    void MarkColliderDirty(Collider2D& c);
    // Ends the collider's contacts now and rebuilds it later (trigger flag changes).
    void HardRebuild(Collider2D& c);
    void RegisterJoint(Joint2D& j);
    void UnregisterJoint(Joint2D& j);
    void MarkJointDirty(Joint2D& j);
    void RegisterEffector(PointEffector2D& e);
    void UnregisterEffector(PointEffector2D& e);
    void OnLayerChanged(GameObject& go);

    // ---- the step
    bool Step(float dt);
    // Structural changes and moved transforms into the world.
    void Sync();
    // Just what one collider needs to be current.
    void SyncCollider(Collider2D& c);
    bool inStep = false;
    bool dispatching() const { return flushing_; }

    // ---- queries
    std::vector<RaycastHit2D> Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t mask, bool all);
    std::vector<Collider2D*> Overlap(const b2Shape& shape, uint32_t mask, bool firstOnly);
    std::vector<Collider2D*> OverlapPoint(Vec2 p, uint32_t mask, bool firstOnly);
    std::vector<Collider2D*> CollectOverlaps(const b2AABB& box, uint32_t mask, bool firstOnly,
                                             const std::function<bool(b2Fixture&)>& touches);
    bool ColliderContains(const Collider2D& c, Vec2 p) const;
    bool queriesHitTriggers = true;
    bool queriesStartInColliders = true;

    // ---- contacts
    bool Allowed(const Collider2D& a, const Collider2D& b) const;
    static uint64_t PairKey(const Collider2D& a, const Collider2D& b);
    ContactPair2D* FindPair(const Collider2D& a, const Collider2D& b) const;

    // b2ContactListener / b2ContactFilter / b2DestructionListener
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;

    static Collider2D* ColliderOf(const b2Fixture* f) {
        return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
    }
    static Rigidbody2D* OwnerOf(const b2Body* b) {
        return reinterpret_cast<Rigidbody2D*>(const_cast<b2Body*>(b)->GetUserData().pointer);
    }

    b2World world;
    b2Body* ground = nullptr;

  private:
    // Removes an item that knows its place in the list (worldIndex_).
    template <class T>
    static void SwapRemove(std::vector<T*>& list, T* item, int& index) {
        if (index >= 0 && index < static_cast<int>(list.size()) && list[static_cast<size_t>(index)] == item) {
            T* last = list.back();
            list[static_cast<size_t>(index)] = last;
            last->worldIndex_ = index;
            list.pop_back();
        }
        index = -1;
    }
    void CreateBody(Rigidbody2D& rb);
    void DestroyBody(Rigidbody2D& rb);
    void MarkSubtreeDirty(GameObject& go);
    Rigidbody2D* ResolveOwner(const Collider2D& c) const;
    void BuildCollider(Collider2D& c);
    void DestroyFixtures(Collider2D& c);
    void DestroyStaticBody(Collider2D& c);
    void ProcessDirty();
    void ProcessColliders();
    void ProcessJoints();
    void SyncTransforms();
    void TeleportBody(Rigidbody2D& rb);
    // A static body that moved or got new shapes wakes the bodies its shapes now overlap: the
    // library leaves pairs of sleeping and static bodies alone, so they would never begin.
    void WakeOverlapping(b2Body& staticBody);
    void CheckCollider(Collider2D& c);
    void ComputeFrame(const Collider2D& c, const Rigidbody2D* rb, Vec2& o, Vec2& ex, Vec2& ey) const;
    void WriteBack();
    void ApplyMoves(float dt);
    void RestoreMoves();
    void ApplyEffectors(float dt);
    void KinematicPass();
    void TouchOwn(Collider2D& ca, Collider2D& cb, bool trigger, const b2WorldManifold* wm, int pointCount,
                  const b2Manifold* m);
    void TryCreateJoint(Joint2D& j);
    void DestroyJoint(Joint2D& j);
    void DestroyJointsOf(Rigidbody2D& rb);

    ContactPair2D* GetOrCreatePair(Collider2D& a, Collider2D& b);
    void RemovePair(ContactPair2D& p, bool owesExit);
    void EndPairsOf(Collider2D& c);
    // During a dispatch: the queued exits naming a collider that leaves the world go out now,
    // while both sides are still there.
    void DeliverExitsOf(const Collider2D& c);
    void BuildStepEvents();
    void FlushIfIdle();
    void Flush();
    void Deliver(const PendingContactEvent& ev);
    void CompactPairs();
    void ComputePoints(const ContactPair2D& p, std::vector<ContactPoint2D>& out) const;

    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    std::vector<Joint2D*> joints_;
    std::vector<PointEffector2D*> effectors_;
    std::vector<Ref<Collider2D>> dirtyColliders_;
    std::vector<Ref<Joint2D>> dirtyJoints_;
    std::vector<Ref<Rigidbody2D>> massDirty_;

    std::vector<std::unique_ptr<ContactPair2D>> pairs_;
    std::unordered_map<uint64_t, ContactPair2D*> pairIndex_;
    std::vector<ContactPair2D*> ownPairs_;
    std::vector<ContactPair2D*> ownTouched_;
    uint32_t ownPass_ = 0;
    uint32_t eventPass_ = 0;
    bool HasReceiversThisStep(Collider2D& c);
    std::vector<PendingContactEvent> events_;
    bool flushing_ = false;
    size_t flushIndex_ = 0;  // the event the running dispatch is at
    size_t deadPairs_ = 0;
    std::vector<b2Fixture*> scratchFixtures_;
    // Effector buffers, kept to save allocations in every step.
    std::vector<Collider2D*> effectorColliders_;
    std::vector<b2Body*> effectorBodies_;
    // Delivery nests when a handler takes a collider out of the world at once.
    std::vector<std::unique_ptr<DeliveryBuffers2D>> delivery_;
    size_t deliveryDepth_ = 0;
    std::vector<EnterInProgress2D> entering_;
    EventToken layerToken_;
};

}  // namespace engine
