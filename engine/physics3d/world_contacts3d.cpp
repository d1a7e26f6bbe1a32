// Contacts: read from the library's manifolds after each step, kept per collider pair, dispatched
// after the step pair by pair in the order the pairs first touched, side a (the older collider)
// then side b.
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <cmath>

#include "engine/core/engine_impl.h"
#include "engine/core/game_object.h"
#include "engine/physics3d/world_impl.h"

namespace engine {

using namespace physics3d_detail;

namespace {

// Closer than this counts as touching.
constexpr float kTouchDistance = 0.01f;

bool Hears(const Component& c) {
    return (c.GetType().hooks & kHookContacts3D) && c.awoken() && !c.isDestroyPending();
}

bool HasReceivers(const GameObject& go) {
    if (!go.activeInHierarchy()) return false;
    for (const auto& c : go.components()) {
        if (Hears(*c)) return true;
    }
    return false;
}

void CollectFrom(GameObject& go, std::vector<Ref<Component>>& out) {
    if (!go.activeInHierarchy()) return;
    for (const auto& c : go.components()) {
        if (Hears(*c)) out.emplace_back(c.get());
    }
}

Vec3 BodyVelocity(const RigidBody* rb) {
    return rb ? rb->velocity() : Vec3{};
}

}  // namespace

// ---- pairs --------------------------------------------------------------------------------------

// A collider mostly touches a few others at a time: its own short list beats the hash then.
ContactPair* Physics3DWorldImpl::FindPair(const Collider& a, const Collider& b) const {
    const Collider& fewer = a.pairs_.size() <= b.pairs_.size() ? a : b;
    if (fewer.pairs_.size() > 8) {
        auto it = pairIndex_.find(PairKey(a, b));
        return it == pairIndex_.end() ? nullptr : it->second;
    }
    const Collider* other = &fewer == &a ? &b : &a;
    for (ContactPair* p : fewer.pairs_) {
        if (p->a == other || p->b == other) return p;
    }
    return nullptr;
}

ContactPair* Physics3DWorldImpl::GetOrCreatePair(Collider& a, Collider& b) {
    if (ContactPair* found = FindPair(a, b)) return found;
    auto owned = std::make_unique<ContactPair>();
    ContactPair* p = owned.get();
    p->key = PairKey(a, b);
    p->a = a.serial_ < b.serial_ ? &a : &b;
    p->b = a.serial_ < b.serial_ ? &b : &a;
    p->trigger = a.isTrigger_ || b.isTrigger_;
    pairs_.push_back(std::move(owned));
    pairIndex_.emplace(p->key, p);
    a.pairs_.push_back(p);
    b.pairs_.push_back(p);
    return p;
}

void Physics3DWorldImpl::RemovePair(ContactPair& p, bool owesExit) {
    if (p.dead) return;
    p.dead = true;
    ++deadPairs_;
    pairIndex_.erase(p.key);
    std::erase(p.a->pairs_, &p);
    std::erase(p.b->pairs_, &p);
    if (!owesExit || !p.reported) return;
    PendingContactEvent3D ev;
    ev.kind = PendingContactEvent3D::Kind::Exit;
    ev.trigger = p.trigger;
    ev.a = p.a;
    ev.b = p.b;
    ev.ownerA = p.a->owner_;
    ev.ownerB = p.b->owner_;
    ev.toA = p.enteredA;
    ev.toB = p.enteredB;
    exitsNow_.push_back(std::move(ev));
    if (batchDepth_ == 0) DeliverExits();
}

void Physics3DWorldImpl::EndPairsOf(Collider& c) {
    Batch batch(*this);
    std::vector<ContactPair*> list = c.pairs_;
    for (ContactPair* p : list) RemovePair(*p, true);
    // Exits of this step that name the collider and are still queued go out now, while it exists.
    for (PendingContactEvent3D& ev : events_) {
        if (ev.done || ev.kind != PendingContactEvent3D::Kind::Exit) continue;
        if (ev.a.Get() != &c && ev.b.Get() != &c) continue;
        ev.done = true;
        PendingContactEvent3D now = ev;
        now.done = false;
        exitsNow_.push_back(std::move(now));
    }
}

void Physics3DWorldImpl::CompactPairs() {
    if (deadPairs_ == 0) return;
    std::erase_if(pairs_, [](const std::unique_ptr<ContactPair>& p) { return p->dead; });
    deadPairs_ = 0;
}

// ---- collecting -----------------------------------------------------------------------------------

// Whether anything on the collider's side hears contacts; asked once per collider and step.
bool Physics3DWorldImpl::HasReceiversThisStep(Collider& c) {
    if (c.receiverPass_ != eventPass_) {
        c.receiverPass_ = eventPass_;
        RigidBody* owner = c.owner_;
        c.hasReceivers_ = HasReceivers(*c.gameObject()) || (owner && owner->gameObject() != c.gameObject() &&
                                                            HasReceivers(*owner->gameObject()));
    }
    return c.hasReceivers_;
}

// `point` is one point of the manifold, or -1 for all of them; `ca` stands on the manifold's body 0.
// Only pairs someone hears are kept (a receiver that appears during a contact hears it begin).
void Physics3DWorldImpl::Touch(Collider& ca, Collider& cb, const btPersistentManifold& m, int point) {
    if (!HasReceiversThisStep(ca) && !HasReceiversThisStep(cb)) return;
    ContactPair* p = GetOrCreatePair(ca, cb);
    if (p->touchPass != touchPass_) {
        p->touchPass = touchPass_;
        p->points.clear();
    }
    if (p->trigger) return;
    // The library's normals point from body 1 towards body 0; the pair keeps them towards a.
    float sign = p->a == &ca ? 1.0f : -1.0f;
    int first = point < 0 ? 0 : point;
    int last = point < 0 ? m.getNumContacts() : point + 1;
    for (int i = first; i < last; ++i) {
        const btManifoldPoint& mp = m.getContactPoint(i);
        if (mp.getDistance() > kTouchDistance) continue;
        ContactPoint cp;
        cp.point = FromBt((mp.m_positionWorldOnA + mp.m_positionWorldOnB) * 0.5f);
        cp.normal = FromBt(mp.m_normalWorldOnB) * sign;
        cp.separation = mp.getDistance();
        cp.impulse = mp.getAppliedImpulse();
        p->points.push_back(cp);
    }
}

namespace {

// One convex piece of a library object, where it stands.
struct Part {
    Collider* collider;
    const btConvexShape* shape;
    btTransform pose;
};
using Parts = std::array<Part, 8>;

// False when a piece is not convex (a mesh) or there are too many of them.
bool PartsOf(const btCollisionObject& o, Parts& out, int& n) {
    const NativeTag* t = Physics3DWorldImpl::TagOf(&o);
    n = 0;
    if (!t) return false;
    const btCollisionShape* s = o.getCollisionShape();
    if (t->collider) {
        if (!s->isConvex()) return false;
        out[0] = {t->collider, static_cast<const btConvexShape*>(s), o.getWorldTransform()};
        n = 1;
        return true;
    }
    const auto* compound = static_cast<const btCompoundShape*>(s);
    if (compound->getNumChildShapes() > static_cast<int>(out.size())) return false;
    for (int i = 0; i < compound->getNumChildShapes(); ++i) {
        const btCollisionShape* child = compound->getChildShape(i);
        if (!child->isConvex()) return false;
        out[static_cast<size_t>(n++)] = {static_cast<Collider*>(child->getUserPointer()),
                                         static_cast<const btConvexShape*>(child),
                                         o.getWorldTransform() * compound->getChildTransform(i)};
    }
    return true;
}

// How far apart the two shapes' surfaces are (a distance test, no penetration depth); at most 0
// when they overlap. `away` (when asked) is the way from y towards x.
float Gap(const btConvexShape& x, const btTransform& px, const btConvexShape& y, const btTransform& py,
          btVector3* away = nullptr) {
    btVector3 guess = py.getOrigin() - px.getOrigin();
    if (guess.fuzzyZero()) guess.setValue(1, 0, 0);
    btGjkEpaSolver2::sResults r;
    if (btGjkEpaSolver2::Distance(&x, px, &y, py, guess, r)) {
        if (away) *away = r.normal;
        return r.distance - x.getMargin() - y.getMargin();
    }
    return r.status == btGjkEpaSolver2::sResults::Penetrating ? 0.0f : mathf::kInfinity;
}

// Whether `x`, moved in a straight line by `way` to where it stands, touched `y` on the way. The
// distance of two convex shapes along a straight motion is a convex function of the time, so each
// step along its tangent stays short of the first touch, and once it stops falling it never
// reaches zero.
bool TouchedOnTheWay(const Part& x, const btVector3& way, const Part& y) {
    constexpr int kMaxSteps = 32;
    btTransform at = x.pose;
    float t = 0.0f;
    for (int i = 0; i < kMaxSteps; ++i) {
        at.setOrigin(x.pose.getOrigin() - way * (1.0f - t));
        btVector3 away(0, 0, 0);
        float gap = Gap(*x.shape, at, *y.shape, y.pose, &away);
        if (gap <= kTouchDistance) return true;
        float closing = -way.dot(away);
        if (!std::isfinite(gap) || !(closing > 0.0f)) return false;
        t += gap / closing;
        if (t >= 1.0f) return false;
    }
    return false;
}

}  // namespace

// A pair with a trigger needs no contact points: a distance test tells whether the shapes
// overlap. It runs in every step, asleep or not, for every pair the broad phase holds. False
// leaves the pair to the library (a mesh among the shapes).
bool Physics3DWorldImpl::TestTriggerPair(const btCollisionObject& a, const btCollisionObject& b) {
    Parts pa;
    Parts pb;
    int na = 0;
    int nb = 0;
    if (!PartsOf(a, pa, na) || !PartsOf(b, pb, nb)) return false;
    for (int i = 0; i < na; ++i) {
        for (int k = 0; k < nb; ++k) {
            const Part& x = pa[static_cast<size_t>(i)];
            const Part& y = pb[static_cast<size_t>(k)];
            if ((na > 1 || nb > 1) && !Allowed(*x.collider, *y.collider)) continue;
            if (Gap(*x.shape, x.pose, *y.shape, y.pose) <= kTouchDistance)
                triggerTouches_.emplace_back(x.collider, y.collider);
        }
    }
    return true;
}

// The broad phase knows only where a body ended its step; a fast kinematic body (a transform
// tween) may have crossed a trigger on the way. Its followers are tested along the straight way
// from where the step's motion began, against the others where they stand now. The cost is per
// moved follower and the candidates its way's bounds meet.
void Physics3DWorldImpl::SweepKinematicTriggers() {
    if (sweepers_.empty()) return;
    std::vector<Ref<Collider>> list;
    list.swap(sweepers_);
    const uint32_t step = sweepStep_;
    if (++sweepStep_ == 0) sweepStep_ = 1;
    struct Candidates final : btBroadphaseAabbCallback {
        std::vector<const btCollisionObject*> found;
        bool process(const btBroadphaseProxy* proxy) override {
            found.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            return true;
        }
    } near;
    for (const Ref<Collider>& ref : list) {
        Collider* c = ref.Get();
        if (!c || !c->registered_ || !c->native_ || !c->native_->object) continue;
        ColliderNative& cn = *c->native_;
        if (cn.sweepStep != step) continue;
        cn.sweepStep = 0;
        const btRigidBody& o = *cn.object;
        if (!o.getBroadphaseHandle() || !o.getCollisionShape()->isConvex()) continue;
        Part self{c, static_cast<const btConvexShape*>(o.getCollisionShape()), o.getWorldTransform()};
        btVector3 way = self.pose.getOrigin() - cn.sweepFrom.getOrigin();
        float length = way.length();
        if (!(length > kTouchDistance) || !std::isfinite(length)) continue;
        btTransform from = self.pose;
        from.setOrigin(cn.sweepFrom.getOrigin());
        btVector3 mn, mx, mn1, mx1;
        self.shape->getAabb(from, mn, mx);
        self.shape->getAabb(self.pose, mn1, mx1);
        mn.setMin(mn1);
        mx.setMax(mx1);
        near.found.clear();
        broadphase.aabbTest(mn, mx, near);
        for (const btCollisionObject* other : near.found) {
            if (other == &o || !MayPair(o, *other)) continue;
            if (!((o.getCollisionFlags() | other->getCollisionFlags()) &
                  btCollisionObject::CF_NO_CONTACT_RESPONSE))
                continue;
            Parts parts;
            int n = 0;
            if (!PartsOf(*other, parts, n)) continue;
            for (int k = 0; k < n; ++k) {
                const Part& y = parts[static_cast<size_t>(k)];
                if (n > 1 && !Allowed(*c, *y.collider)) continue;
                if (TouchedOnTheWay(self, way, y)) triggerTouches_.emplace_back(c, y.collider);
            }
        }
    }
}

void Physics3DWorldImpl::CollectContacts() {
    ++touchPass_;
    ++eventPass_;
    SweepKinematicTriggers();
    for (const auto& [a, b] : triggerTouches_) {
        if (HasReceiversThisStep(*a) || HasReceiversThisStep(*b))
            GetOrCreatePair(*a, *b)->touchPass = touchPass_;
    }
    triggerTouches_.clear();
    int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        int n = m->getNumContacts();
        if (n == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        const NativeTag* t0 = TagOf(o0);
        const NativeTag* t1 = TagOf(o1);
        if (!t0 || !t1) continue;
        if (t0->collider && t1->collider) {
            for (int k = 0; k < n; ++k) {
                if (m->getContactPoint(k).getDistance() <= kTouchDistance) {
                    Touch(*t0->collider, *t1->collider, *m, -1);
                    break;
                }
            }
            continue;
        }
        // A compound: each point names the child it came from.
        for (int k = 0; k < n; ++k) {
            const btManifoldPoint& mp = m->getContactPoint(k);
            if (mp.getDistance() > kTouchDistance) continue;
            Collider* ca = ColliderAt(o0, mp.m_index0);
            Collider* cb = ColliderAt(o1, mp.m_index1);
            // The broad phase judged the objects; a compound's children are judged here.
            if (ca && cb && ca != cb && Allowed(*ca, *cb)) Touch(*ca, *cb, *m, k);
        }
    }
}

void Physics3DWorldImpl::BuildStepEvents() {
    using Kind = PendingContactEvent3D::Kind;
    for (size_t i = 0; i < pairs_.size(); ++i) {
        ContactPair* p = pairs_[i].get();
        if (p->dead) continue;
        auto queue = [&](Kind kind) {
            PendingContactEvent3D& ev = events_.emplace_back();
            ev.kind = kind;
            ev.trigger = p->trigger;
            ev.a = p->a;
            ev.b = p->b;
            ev.ownerA = p->a->owner_;
            ev.ownerB = p->b->owner_;
            return &ev;
        };
        if (p->touchPass != touchPass_) {
            if (p->reported) {
                PendingContactEvent3D* ev = queue(Kind::Exit);
                ev->toA = p->enteredA;
                ev->toB = p->enteredB;
            }
            RemovePair(*p, false);
            continue;
        }
        // Touched this step, so someone listens (see Touch).
        Kind kind = p->reported ? Kind::Stay : Kind::Enter;
        p->reported = true;
        queue(kind)->pair = p;
    }
}

// ---- dispatching ----------------------------------------------------------------------------------

void Physics3DWorldImpl::Flush() {
    ++flushDepth_;
    for (size_t i = 0; i < events_.size(); ++i) {
        if (events_[i].done) continue;
        events_[i].done = true;
        PendingContactEvent3D ev = events_[i];
        Deliver(ev);
    }
    events_.clear();
    --flushDepth_;
    CompactPairs();
}

void Physics3DWorldImpl::DeliverExits() {
    while (!exitsNow_.empty()) {
        PendingContactEvent3D ev = std::move(exitsNow_.front());
        exitsNow_.pop_front();
        Deliver(ev);
    }
}

// Receivers are looked up at delivery; every part is looked up again before each call, since an
// earlier receiver may have removed a collider or a body at once.
void Physics3DWorldImpl::Deliver(PendingContactEvent3D& ev) {
    using Kind = PendingContactEvent3D::Kind;
    Collider* a = ev.a.Get();
    Collider* b = ev.b.Get();
    if (!a || !b) return;
    if (ev.kind != Kind::Exit && (!ev.pair || ev.pair->dead)) return;
    ++deliverDepth_;
    if (buffers_.size() < static_cast<size_t>(deliverDepth_))
        buffers_.push_back(std::make_unique<DeliveryBuffers>());
    DeliveryBuffers& buf = *buffers_[static_cast<size_t>(deliverDepth_ - 1)];
    auto collect = [](Collider& self, RigidBody* body, std::vector<Ref<Component>>& out) {
        out.clear();
        CollectFrom(*self.gameObject(), out);
        if (body && body->gameObject() != self.gameObject()) CollectFrom(*body->gameObject(), out);
    };
    collect(*a, ev.ownerA.Get(), buf.receiversA);
    collect(*b, ev.ownerB.Get(), buf.receiversB);

    // One side: `self` hears about `other`; `sign` turns the pair's b->a normals round for b.
    auto side = [&](const Ref<Collider>& selfRef, const Ref<Collider>& otherRef,
                    const Ref<RigidBody>& selfBody, const Ref<RigidBody>& otherBody, bool isA,
                    const std::vector<Ref<Component>>& receivers) {
        if (ev.kind != Kind::Exit) {
            if (ev.pair->dead) return;
            if (ev.kind == Kind::Enter) (isA ? ev.pair->enteredA : ev.pair->enteredB) = true;
        } else if (!(isA ? ev.toA : ev.toB)) {
            return;
        }
        if (receivers.empty()) return;
        Collision& col = buf.collision;
        if (!ev.trigger) {
            col.relativeVelocity = BodyVelocity(otherBody.Get()) - BodyVelocity(selfBody.Get());
            col.contacts.clear();
            if (ev.kind != Kind::Exit) col.contacts.assign(ev.pair->points.begin(), ev.pair->points.end());
            if (!isA) {
                for (auto& cp : col.contacts) cp.normal = -cp.normal;
            }
            col.contactCount = static_cast<int>(col.contacts.size());
        }
        for (const auto& r : receivers) {
            Collider* self = selfRef.Get();
            Collider* other = otherRef.Get();
            if (!self || !other) return;
            Component* comp = r.Get();
            if (!comp || comp->isDestroyPending() || !comp->gameObject()->activeInHierarchy()) continue;
            if (ev.trigger) {
                detail::Guarded(*comp, [&] {
                    if (ev.kind == Kind::Enter)
                        comp->OnTriggerEnter(*other);
                    else if (ev.kind == Kind::Stay)
                        comp->OnTriggerStay(*other);
                    else
                        comp->OnTriggerExit(*other);
                });
                continue;
            }
            col.collider = other;
            col.otherCollider = self;
            col.rigidBody = otherBody.Get();
            col.otherRigidBody = selfBody.Get();
            col.gameObject = other->gameObject();
            col.transform = other->transform();
            detail::Guarded(*comp, [&] {
                if (ev.kind == Kind::Enter)
                    comp->OnCollisionEnter(col);
                else if (ev.kind == Kind::Stay)
                    comp->OnCollisionStay(col);
                else
                    comp->OnCollisionExit(col);
            });
        }
    };
    side(ev.a, ev.b, ev.ownerA, ev.ownerB, true, buf.receiversA);
    side(ev.b, ev.a, ev.ownerB, ev.ownerA, false, buf.receiversB);
    --deliverDepth_;
}

}  // namespace engine
