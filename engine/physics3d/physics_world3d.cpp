// The system, the library world and its settings, and which pairs may meet.
#include "engine/physics3d/physics_world3d.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/physics3d/world_impl.h"

namespace engine {

using namespace physics3d_detail;

namespace {

// The library's compound and contact hooks are global; one engine (so one world) runs at a time.
Physics3DWorldImpl* g_world = nullptr;

// Bullet asks this for each pair of shapes once a compound is involved. MayPair lets a compound
// through when just one child may meet the other side, so the forbidden children are sorted out
// here.
bool ChildPairAllowed(const btCollisionShape* s0, const btCollisionShape* s1) {
    auto* c0 = static_cast<const Collider*>(s0->getUserPointer());
    auto* c1 = static_cast<const Collider*>(s1->getUserPointer());
    if (!c0 || !c1 || !g_world) return true;  // a query's own shape
    return g_world->Allowed(*c0, *c1);
}

// Friction and bounciness per collider, also for the children of a compound.
bool CombineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                      const btCollisionObjectWrapper* w1, int, int) {
    const Collider* c0 = Physics3DWorldImpl::ColliderOf(w0);
    const Collider* c1 = Physics3DWorldImpl::ColliderOf(w1);
    // With only one collider known, the values Bullet combined itself stay.
    if (c0 && c1) {
        // Frictions of 0.4 and 0.9 give 0.6, and a frictionless side makes the whole contact
        // frictionless. For bounciness the larger value wins.
        cp.m_combinedFriction = std::sqrt(c0->friction() * c1->friction());
        cp.m_combinedRestitution = std::max(c0->bounciness(), c1->bounciness());
    }
    return true;
}

// Trigger pairs take the world's own overlap test; every other pair the library's narrow phase.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    // One trigger in the pair is enough. When TestTriggerPair returns false the pair goes on to
    // Bullet's own narrow phase.
    if (g_world &&
        ((o0->getCollisionFlags() | o1->getCollisionFlags()) & btCollisionObject::CF_NO_CONTACT_RESPONSE) &&
        g_world->TestTriggerPair(*o0, *o1))
        return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

}  // namespace

bool physics3d_detail::Finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The quaternion need not have unit length, but one shorter than about 1e-6 has no usable
// direction and fails, as all zeros does.
bool physics3d_detail::Finite(Quat q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w) &&
           (q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w) > 1e-12f;
}

// ---- the system -------------------------------------------------------------------------------

PhysicsWorld3D::PhysicsWorld3D() : impl_(std::make_unique<Physics3DWorldImpl>()) {}
// Defined here because destroying impl_ needs the complete Physics3DWorldImpl type.
PhysicsWorld3D::~PhysicsWorld3D() = default;

PhysicsWorld3D& PhysicsWorld3D::Get() {
    return Engine::Get().GetSystem<PhysicsWorld3D>();
}

// For callers that may run without an engine or before the system exists: they get null, where Get
// expects a running engine.
PhysicsWorld3D* PhysicsWorld3D::Find() {
    if (!Engine::isRunning()) return nullptr;
    return Engine::Get().FindSystem<PhysicsWorld3D>();
}

void PhysicsWorld3D::OnFixedStep(float dt) {
    // With auto-simulation off the frame loop leaves the world alone, and Physics::Simulate does
    // the stepping.
    if (impl_->autoSimulation) impl_->Step(dt);
}

// ---- the world --------------------------------------------------------------------------------

Physics3DWorldImpl::Physics3DWorldImpl() {
    filter_.owner = this;
    world.getPairCache()->setOverlapFilterCallback(&filter_);
    // Every object this world moves gets its bounds updated by hand.
    world.setForceUpdateAllAabbs(false);
    // Bullet's global hooks carry no user data, so they find their world through g_world.
    g_world = this;
    gCompoundChildShapePairCallback = ChildPairAllowed;
    gCompoundCompoundChildShapePairCallback = ChildPairAllowed;
    gContactAddedCallback = CombineMaterials;
    dispatcher.setNearCallback(NearCallback);
    ResetSettings();
    // The handler captures this, so the token is kept for the destructor to remove it.
    layerToken_ = GameObject::layerChanged().Add([this](GameObject& go) { OnLayerChanged(go); });
}

Physics3DWorldImpl::~Physics3DWorldImpl() {
    // Goes first, so no layer change can call into a world that is being taken down.
    GameObject::layerChanged().Remove(layerToken_);
    // Components are gone before systems; whatever is left only needs to leave the library.
    for (Joint* j : std::vector<Joint*>(joints_)) UnregisterJoint(*j);
    // Backwards, since each removal shortens the array; counting up would skip objects.
    for (int i = world.getNumCollisionObjects() - 1; i >= 0; --i)
        world.removeCollisionObject(world.getCollisionObjectArray()[i]);
    // Clears the hooks only while they still belong to this world, so a world created later keeps
    // its own.
    if (g_world == this) {
        g_world = nullptr;
        gCompoundChildShapePairCallback = nullptr;
        gCompoundCompoundChildShapePairCallback = nullptr;
        gContactAddedCallback = nullptr;
    }
}

// Fills the matrix without refiltering; a caller with live pairs has to call RefilterAll
// afterwards. ignoredPairs is left as it is.
void Physics3DWorldImpl::ResetSettings() {
    SetGravity(Physics::kDefaultGravity);
    autoSimulation = true;
    SetSolverIterations(10);
    layerMasks.fill(0xFFFFFFFFu);
}

void Physics3DWorldImpl::SetGravity(Vec3 g) {
    gravity = g;
    world.setGravity(ToBt(g));
    // Bullet bodies each carry their own gravity, so the world's value alone would not reach those
    // already in it.
    for (RigidBody* rb : bodies_) ApplyBodySettings(*rb);
}

void Physics3DWorldImpl::SetSolverIterations(int n) {
    // Zero and negative counts become 1.
    solverIterations = std::max(n, 1);
    world.getSolverInfo().m_numIterations = solverIterations;
}

// Removes in constant time by moving the last entry into the gap, so the list order is not kept:
// taking A out of [A, B, C] leaves [C, B], with C's worldIndex_ now 0. `index` must be the item's
// own stored index. It is reset last because, when the item is itself the last entry, the move
// writes the old index back into it. An index of -1 skips the removal, so a second call does
// nothing.
template <class T>
void Physics3DWorldImpl::SwapRemove(std::vector<T*>& list, T* item, int& index) {
    if (index >= 0 && index < static_cast<int>(list.size()) && list[static_cast<size_t>(index)] == item) {
        T* last = list.back();
        list[static_cast<size_t>(index)] = last;
        last->worldIndex_ = index;
        list.pop_back();
    }
    index = -1;
}
// The template's body is in this source file, so other files link against these two
// instantiations.
template void Physics3DWorldImpl::SwapRemove<RigidBody>(std::vector<RigidBody*>&, RigidBody*, int&);
template void Physics3DWorldImpl::SwapRemove<Collider>(std::vector<Collider*>&, Collider*, int&);

void Physics3DWorldImpl::AddObject(btRigidBody& o) {
    // The group and mask are unused: the pair filter decides.
    world.addRigidBody(&o);
    // A kinematic body is moved by code, not by forces, and must not fall asleep between moves.
    if (o.isKinematicObject()) o.setActivationState(DISABLE_DEACTIVATION);
    world.updateSingleAabb(&o);
}

void Physics3DWorldImpl::UpdateAabb(btCollisionObject* o) {
    // An object without a broadphase handle is not in the world and has no bounds to update.
    if (o->getBroadphaseHandle()) world.updateSingleAabb(o);
}

void Physics3DWorldImpl::RemoveObject(btRigidBody& o) {
    if (o.getBroadphaseHandle()) world.removeRigidBody(&o);
}

// Taking an object out and back in drops its pairs and lets the filter judge them again.
void Physics3DWorldImpl::ReAdd(btRigidBody& o) {
    if (!o.getBroadphaseHandle()) return;
    world.removeRigidBody(&o);
    AddObject(o);
    // A sleeping body may have just lost the contact it rested on. Without the wake-up it would
    // hang in the air.
    if (!o.isStaticOrKinematicObject()) o.activate(true);
}

// ---- filtering --------------------------------------------------------------------------------

uint64_t Physics3DWorldImpl::PairKey(const Collider& a, const Collider& b) {
    uint32_t x = a.serial_;
    uint32_t y = b.serial_;
    if (x > y) std::swap(x, y);
    return (uint64_t{x} << 32) | y;
}

bool Physics3DWorldImpl::Allowed(const Collider& a, const Collider& b) const {
    int la = a.gameObject()->layer();
    int lb = b.gameObject()->layer();
    // Reads only the first collider's row, which relies on every change to layerMasks keeping the
    // matrix symmetric.
    if (((layerMasks[static_cast<size_t>(la)] >> lb) & 1u) == 0) return false;
    // The two flags spare most pairs the set lookup. Lifting an ignore leaves them set, which
    // costs a lookup but does not change the answer.
    if (a.hasIgnores_ && b.hasIgnores_ && ignoredPairs.count(PairKey(a, b))) return false;
    return true;
}

// An object that stands for one collider ignores the index. For a compound the index picks the
// child, and one out of range gives null.
Collider* Physics3DWorldImpl::ColliderAt(const btCollisionObject* o, int index) {
    const NativeTag* t = TagOf(o);
    if (!t) return nullptr;
    if (t->collider) return t->collider;
    const btCollisionShape* s = o->getCollisionShape();
    if (!s->isCompound()) return nullptr;
    const auto* compound = static_cast<const btCompoundShape*>(s);
    if (index < 0 || index >= compound->getNumChildShapes()) return nullptr;
    return static_cast<Collider*>(compound->getChildShape(index)->getUserPointer());
}

Collider* Physics3DWorldImpl::ColliderOf(const btCollisionObjectWrapper* w) {
    // A compound's child and a whole shape carry their collider; a mesh's triangle does not, but
    // its object stands for the mesh collider.
    if (auto* c = static_cast<Collider*>(w->getCollisionShape()->getUserPointer())) return c;
    const NativeTag* t = TagOf(w->getCollisionObject());
    return t ? t->collider : nullptr;
}

// Bullet calls this when the bounds of two objects begin to overlap, in place of its group and
// mask test.
bool Physics3DWorldImpl::PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0,
                                                             btBroadphaseProxy* p1) const {
    return owner->MayPair(*static_cast<const btCollisionObject*>(p0->m_clientObject),
                          *static_cast<const btCollisionObject*>(p1->m_clientObject));
}

// The object-level filter, with the cheap tests first. Objects without a tag or with pairing off
// never pair, nor do two static ones or two of the same body.
bool Physics3DWorldImpl::MayPair(const btCollisionObject& a, const btCollisionObject& b) const {
    const NativeTag* ta = TagOf(&a);
    const NativeTag* tb = TagOf(&b);
    if (!ta || !tb || !ta->pairs || !tb->pairs) return false;
    if (ta->kind == NativeKind::Static && tb->kind == NativeKind::Static) return false;
    if (ta->body && ta->body == tb->body) return false;
    // Linked bodies are those a joint keeps from colliding.
    if (ta->body && tb->body && linkedBodies_.count(BodyPairKey(*ta->body, *tb->body))) return false;
    // One collider on each side for most objects; a compound passes when any child may meet.
    auto each = [](const btCollisionObject& o, const NativeTag& t, auto&& fn) {
        if (t.collider) return fn(*t.collider);
        const auto* compound = static_cast<const btCompoundShape*>(o.getCollisionShape());
        for (int i = 0; i < compound->getNumChildShapes(); ++i) {
            if (fn(*static_cast<const Collider*>(compound->getChildShape(i)->getUserPointer()))) return true;
        }
        return false;
    };
    // Tries the children of one side against those of the other and stops at the first allowed
    // pair: compounds of 2 and 3 children need at most 6 checks. An empty compound pairs with
    // nothing.
    return each(a, *ta, [&](const Collider& ca) {
        return each(b, *tb, [&](const Collider& cb) { return Allowed(ca, cb); });
    });
}

uint64_t Physics3DWorldImpl::BodyPairKey(const RigidBody& a, const RigidBody& b) {
    uint32_t x = a.serial_;
    uint32_t y = b.serial_;
    if (x > y) std::swap(x, y);
    return (uint64_t{x} << 32) | y;
}

// Ends the contacts the rules now forbid, then has the broadphase judge the collider's object
// afresh.
void Physics3DWorldImpl::Refilter(Collider& c) {
    Batch batch(*this);
    // A copy, because RemovePair may edit the collider's own list during the loop.
    std::vector<ContactPair*> list = c.pairs_;
    for (ContactPair* p : list) {
        if (!p->dead && !Allowed(*p->a, *p->b)) RemovePair(*p, true);
    }
    if (!c.native_) return;
    // A collider either has its own library object or is part of its owner's body. In the second
    // case the whole body is re-added, and the pairs of its other colliders are judged again too.
    if (c.native_->object) {
        ReAdd(*c.native_->object);
    } else if (c.owner_ && c.owner_->native_) {
        ReAdd(*c.owner_->native_->body);
    }
}

void Physics3DWorldImpl::RefilterAll() {
    Batch batch(*this);
    for (size_t i = 0; i < pairs_.size(); ++i) {
        ContactPair* p = pairs_[i].get();
        if (!p->dead && !Allowed(*p->a, *p->b)) RemovePair(*p, true);
    }
    // Collected first, because ReAdd removes and appends objects and so reorders the array being
    // read.
    std::vector<btRigidBody*> all;
    for (int i = 0; i < world.getNumCollisionObjects(); ++i) {
        if (btRigidBody* o = btRigidBody::upcast(world.getCollisionObjectArray()[i])) all.push_back(o);
    }
    for (btRigidBody* o : all) ReAdd(*o);
}

void Physics3DWorldImpl::IgnorePair(Collider& a, Collider& b, bool ignore) {
    uint64_t key = PairKey(a, b);
    // Ignoring a pair twice, or lifting an ignore that is not there, changes nothing and skips the
    // refilter.
    bool changed = ignore ? ignoredPairs.insert(key).second : ignoredPairs.erase(key) > 0;
    if (!changed) return;
    // Set before refiltering, since Allowed looks at ignoredPairs only when both flags are on.
    if (ignore) {
        a.hasIgnores_ = true;
        b.hasIgnores_ = true;
    }
    Batch batch(*this);
    Refilter(a);
    Refilter(b);
}

void Physics3DWorldImpl::OnLayerChanged(GameObject& go) {
    Batch batch(*this);
    // Allowed reads the layer from the game object each time, so there is no stored copy to
    // update, only old decisions to revisit.
    for (Collider* c : go.GetComponents<Collider>()) {
        if (c->registered_) Refilter(*c);
    }
}

}  // namespace engine
