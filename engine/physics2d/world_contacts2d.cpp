// Contact pairs (one per collider pair), the library's callbacks, and the dispatch of enter, stay
// and exit calls after each step.
#include <algorithm>
#include <cmath>

#include "engine/core/engine_impl.h"
#include "engine/core/log.h"
#include "engine/physics2d/world_impl.h"

namespace engine {

using namespace physics2d_detail;

namespace {

// A missing body, or one whose reference has gone null, counts as standing still, so the relative
// velocity is then just that of the other side.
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

// Looks at the same two objects that Deliver collects from: the collider's own and, if it differs,
// the one carrying its rigidbody. When both are one object it is scanned once.
bool HasReceivers(const Collider2D& c, const Rigidbody2D* owner) {
    if (HasReceivers(*c.gameObject())) return true;
    return owner && owner->gameObject() != c.gameObject() && HasReceivers(*owner->gameObject());
}

// `need` is the hook bit the event's handler needs: a stay goes only to types that override it.
void CollectFrom(GameObject& go, uint32_t need, std::vector<Ref<Component>>& out) {
    if (!go.activeInHierarchy()) return;
    for (const auto& c : go.components()) {
        // Kept as Ref, not as a raw pointer, because an earlier receiver in the list may destroy a
        // later one; Deliver asks each Ref again before calling.
        if ((c->GetType().hooks & need) && c->awoken() && !c->isDestroyPending()) out.emplace_back(c.get());
    }
}

}  // namespace

ContactPair2D* Physics2DWorldImpl::FindPair(const Collider2D& a, const Collider2D& b) const {
    auto it = pairIndex_.find(PairKey(a, b));
    return it == pairIndex_.end() ? nullptr : it->second;
}

// A new pair is entered in four places: pairs_ owns it, pairIndex_ finds it by key, and both
// colliders list it. RemovePair must undo the last three together.
ContactPair2D* Physics2DWorldImpl::GetOrCreatePair(Collider2D& a, Collider2D& b) {
    uint64_t key = PairKey(a, b);
    auto it = pairIndex_.find(key);
    if (it != pairIndex_.end()) return it->second;
    auto owned = std::make_unique<ContactPair2D>();
    ContactPair2D* p = owned.get();
    p->key = key;
    // The lower serial becomes `a` whatever the argument order: serials 7 and 3 give a = 3 and b =
    // 7 both ways. Normals and event sides are expressed in terms of this order.
    p->a = a.serial_ < b.serial_ ? &a : &b;
    p->b = a.serial_ < b.serial_ ? &b : &a;
    pairs_.push_back(std::move(owned));
    pairIndex_.emplace(key, p);
    a.pairs_.push_back(p);
    b.pairs_.push_back(p);
    return p;
}

// Unlinks the pair at once but only marks the object dead. It stays in pairs_ until CompactPairs,
// because queued events may still point at it and BuildStepEvents may be walking the list. The
// same two colliders can get a fresh pair in the meantime.
void Physics2DWorldImpl::RemovePair(ContactPair2D& p, bool owesExit) {
    if (p.dead) return;
    p.dead = true;
    ++deadPairs_;
    pairIndex_.erase(p.key);
    std::erase(p.a->pairs_, &p);
    std::erase(p.b->pairs_, &p);
    // A pair whose enter never went out leaves silently. The exit carries references to colliders
    // and owners and no pair pointer, so it does not depend on the dead pair.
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
    // A copy, since RemovePair erases from c.pairs_ while this loop runs.
    std::vector<ContactPair2D*> list = c.pairs_;
    for (ContactPair2D* p : list) RemovePair(*p, true);
    // Outside a dispatch the exits just wait in the queue for the next Flush.
    if (flushing_) DeliverExitsOf(c);
}

void Physics2DWorldImpl::DeliverExitsOf(const Collider2D& c) {
    // Starts behind the event being dispatched, which is already in hand. The size is read again
    // each round because handlers can queue more exits; exits that BuildStepEvents queued earlier
    // for this collider are picked up too.
    for (size_t i = flushIndex_ + 1; i < events_.size(); ++i) {
        PendingContactEvent& queued = events_[i];
        if (queued.delivered || queued.kind != PendingContactEvent::Kind::Exit) continue;
        if (queued.a.Get() != &c && queued.b.Get() != &c) continue;
        // Set before the call, so neither a nested run of this loop nor Flush sends the same exit
        // again.
        queued.delivered = true;
        PendingContactEvent ev = queued;  // delivery may add events and move the list
        Deliver(ev);
    }
}

// Counts piece contacts, not collider pairs: two pieces of one collider landing on a one-piece
// floor give one pair with boxCount 2, and lifting one piece leaves 1, still touching.
void Physics2DWorldImpl::BeginContact(b2Contact* contact) {
    Collider2D* ca = ColliderOf(contact->GetFixtureA());
    Collider2D* cb = ColliderOf(contact->GetFixtureB());
    if (!ca || !cb || ca == cb) return;
    ContactPair2D* p = GetOrCreatePair(*ca, *cb);
    // The trigger flag is taken when the pair goes from apart to touching; further pieces that
    // join do not change it here.
    if (p->boxCount == 0 && !p->own)
        p->trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    ++p->boxCount;
}

// Reaching zero does not remove the pair; BuildStepEvents does. A contact that ends and begins
// again before then therefore continues as a stay, with no exit and enter between. If RemovePair
// already unlinked the pair, FindPair gives null and nothing happens.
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

// Box2D calls this for joints it destroys along with a body. The pointers must be dropped here or
// they would dangle; marking the joint dirty queues it to be looked at again.
void Physics2DWorldImpl::SayGoodbye(b2Joint* joint) {
    if (auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer)) {
        j->joint_ = nullptr;
        j->bodyA_ = j->bodyB_ = nullptr;
        MarkJointDirty(*j);
    }
}

// Called when a body's destruction takes its fixtures with it, so the collider does not keep
// pointers to freed ones.
void Physics2DWorldImpl::SayGoodbye(b2Fixture* fixture) {
    if (Collider2D* c = ColliderOf(fixture)) std::erase(c->fixtures_, fixture);
}

// Whether anything on the collider's side hears contacts; asked once per collider and step.
bool Physics2DWorldImpl::HasReceiversThisStep(Collider2D& c) {
    // The answer is cached under the pass number that BuildStepEvents raises, so a floor in fifty
    // pairs has its components scanned once, not fifty times.
    if (c.receiverPass_ != eventPass_) {
        c.receiverPass_ = eventPass_;
        c.hasReceivers_ = HasReceivers(c, c.owner_);
    }
    return c.hasReceivers_;
}

void Physics2DWorldImpl::BuildStepEvents() {
    using Kind = PendingContactEvent::Kind;
    ++eventPass_;
    // RemovePair never shrinks pairs_, so the index stays valid while pairs end inside the loop.
    for (size_t i = 0; i < pairs_.size(); ++i) {
        ContactPair2D* p = pairs_[i].get();
        if (p->dead) continue;
        bool touching = p->touching();
        Kind kind;
        if (touching) {
            // Every step while touching, sleeping bodies included: games read "still on it" here.
            kind = p->reported ? Kind::Stay : Kind::Enter;
        } else {
            // Queued without asking for receivers; Deliver returns early if it finds none.
            RemovePair(*p, true);
            continue;
        }
        if (!HasReceiversThisStep(*p->a) && !HasReceiversThisStep(*p->b)) {
            // An enter nobody can hear still counts as reported. A component that starts listening
            // while the colliders touch therefore gets stays and the exit, but no late enter.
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
        // `reported` is left for Deliver to set, so a pair that dies while its enter is still
        // queued owes no exit.
        ev.pair = p;
        events_.push_back(std::move(ev));
    }
}

void Physics2DWorldImpl::FlushIfIdle() {
    if (!flushing_) Flush();
}

// Events added by handlers land at the end of the same list and go out in this run, as the size is
// read each round. A call from inside a handler returns at once.
void Physics2DWorldImpl::Flush() {
    if (flushing_) return;
    flushing_ = true;
    for (flushIndex_ = 0; flushIndex_ < events_.size(); ++flushIndex_) {
        if (events_[flushIndex_].delivered) continue;
        PendingContactEvent ev = events_[flushIndex_];
        Deliver(ev);
    }
    events_.clear();
    flushIndex_ = 0;
    flushing_ = false;
    // Comes after the queue is cleared, because queued enters and stays hold raw pointers to pairs
    // that this frees.
    CompactPairs();
}

void Physics2DWorldImpl::CompactPairs() {
    if (deadPairs_ == 0) return;
    // Must run before the next line: ownPairs_ only borrows pointers, and testing `dead` after
    // pairs_ had freed them would read released memory.
    std::erase_if(ownPairs_, [](ContactPair2D* p) { return p->dead; });
    std::erase_if(pairs_, [](const std::unique_ptr<ContactPair2D>& p) { return p->dead; });
    deadPairs_ = 0;
}

void Physics2DWorldImpl::ComputePoints(const ContactPair2D& p, std::vector<ContactPoint2D>& out) const {
    out.clear();
    if (p.boxCount > 0 && p.a->body_) {
        for (b2ContactEdge* e = p.a->body_->GetContactList(); e; e = e->next) {
            b2Contact* ct = e->contact;
            // Box2D lists a contact as soon as the bounding boxes overlap, so those whose shapes
            // do not meet are skipped.
            if (!ct->IsTouching() || !ct->IsEnabled()) continue;
            Collider2D* ca = ColliderOf(ct->GetFixtureA());
            Collider2D* cb = ColliderOf(ct->GetFixtureB());
            // The body may carry several colliders and touch many others, so both ends must match.
            // Box2D's normal runs from fixture A to fixture B; if fixture A belongs to p.b, (0, 1)
            // is turned into (0, -1) to run from a to b.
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

// Re-entered only for the exits of a collider that a handler takes out of the world.
void Physics2DWorldImpl::Deliver(const PendingContactEvent& ev) {
    using Kind = PendingContactEvent::Kind;
    Collider2D* a = ev.a.Get();
    Collider2D* b = ev.b.Get();
    if (!a || !b) return;
    if (ev.kind != Kind::Exit) {
        if (!ev.pair || ev.pair->dead) return;
        // Set before any handler runs, so a handler that ends the pair makes RemovePair queue the
        // exit that is now owed.
        if (ev.kind == Kind::Enter) ev.pair->reported = true;
    }
    Rigidbody2D* ownerA = ev.ownerA.Get();
    Rigidbody2D* ownerB = ev.ownerB.Get();
    const uint32_t need = ev.kind != Kind::Stay ? kHookContacts2D
                          : ev.trigger          ? kHookTriggerStay2D
                                                : kHookCollisionStay2D;
    auto collect = [need](Collider2D& self, Rigidbody2D* body, std::vector<Ref<Component>>& out) {
        out.clear();
        CollectFrom(*self.gameObject(), need, out);
        if (body && body->gameObject() != self.gameObject()) CollectFrom(*body->gameObject(), need, out);
    };
    // Each nesting level has its own buffers, so an exit sent from inside a handler cannot
    // overwrite the lists the outer call is walking. They are held by pointer so that growing
    // delivery_ leaves the outer `buf` valid.
    if (deliveryDepth_ == delivery_.size()) delivery_.push_back(std::make_unique<DeliveryBuffers2D>());
    DeliveryBuffers2D& buf = *delivery_[deliveryDepth_];
    struct Nest {
        size_t& depth;
        explicit Nest(size_t& d) : depth(d) { ++depth; }
        ~Nest() { --depth; }
        Nest(const Nest&) = delete;
        Nest& operator=(const Nest&) = delete;
    } nest(deliveryDepth_);
    // Both lists are fixed before the first call; a component added by a handler does not hear
    // this event.
    collect(*a, ownerA, buf.receiversA);
    collect(*b, ownerB, buf.receiversB);
    if (buf.receiversA.empty() && buf.receiversB.empty()) return;
    buf.points.clear();
    if (ev.kind != Kind::Exit && !ev.trigger) ComputePoints(*ev.pair, buf.points);

    // An exit caused while this pair's enter is still going out skips who has not heard it.
    const EnterInProgress2D* cut = nullptr;
    if (ev.kind == Kind::Exit) {
        for (auto it = entering_.rbegin(); it != entering_.rend(); ++it) {
            if (it->a == a && it->b == b) {
                // The pointer holds during this exit, since nested deliveries are exits too and
                // push nothing on entering_.
                cut = &*it;
                break;
            }
        }
    }
    // Pops the entry on each way out of the function; for stays and exits `stack` is null and
    // nothing is popped.
    struct Entering {
        std::vector<EnterInProgress2D>* stack = nullptr;
        ~Entering() {
            if (stack) stack->pop_back();
        }
    } entering;
    if (ev.kind == Kind::Enter) {
        entering_.push_back({a, b, &buf, false, 0});
        entering.stack = &entering_;
    }

    // One side: the receiver `self` hears about `other`; `sign` turns the a->b normals round.
    // Every part is looked up again before each call: an earlier receiver may have removed a
    // collider or a body at once (DestroyImmediate), and no call may see it afterwards.
    // A pair that ends while its enter or stay goes out reaches nobody after that.
    auto side = [&](const Ref<Collider2D>& selfRef, const Ref<Collider2D>& otherRef,
                    const Ref<Rigidbody2D>& selfBodyRef, const Ref<Rigidbody2D>& otherBodyRef, float sign,
                    const std::vector<Ref<Component>>& receivers, bool sideB) {
        if (receivers.empty()) return;
        Collision2D& col = buf.collision;
        if (!ev.trigger) {
            col.relativeVelocity = BodyVelocity(otherBodyRef.Get()) - BodyVelocity(selfBodyRef.Get());
            // Copied afresh from buf.points for each side, so the sign is applied once: an a->b
            // normal of (0, 1) reads (0, -1) for a's receivers and (0, 1) for b's.
            col.contacts.assign(buf.points.begin(), buf.points.end());
            for (auto& cp : col.contacts) cp.normal = cp.normal * sign;
            col.contactCount = static_cast<int>(col.contacts.size());
        }
        for (size_t i = 0; i < receivers.size(); ++i) {
            Collider2D* self = selfRef.Get();
            Collider2D* other = otherRef.Get();
            if (!self || !other) return;
            if (ev.kind != Kind::Exit && ev.pair->dead) return;
            Component* comp = receivers[i].Get();
            if (!comp || comp->isDestroyPending()) continue;
            // With three receivers on side A and the second one ending the pair, index is 1 and
            // Heard covers two entries: the first two get the exit, the third and all of side B do
            // not.
            if (cut && !cut->Heard(comp, sideB)) continue;
            if (ev.kind == Kind::Enter) {
                // Recorded before the call, so the receiver now being called counts as having
                // heard the enter.
                entering_.back().onSideB = sideB;
                entering_.back().index = i;
            }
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
    side(ev.a, ev.b, ev.ownerA, ev.ownerB, -1.0f, buf.receiversA, false);
    // Must follow side a: Heard takes onSideB to mean that all of side A's list has been gone
    // through.
    side(ev.b, ev.a, ev.ownerB, ev.ownerA, 1.0f, buf.receiversB, true);
}

}  // namespace engine
