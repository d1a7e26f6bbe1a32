// The step: changes and moved transforms in, simulate, poses out, the kinematic contacts the
// library leaves out, then the step's contact events.
#include <algorithm>
#include <cmath>

#include "engine/core/engine_impl.h"
#include "engine/core/log.h"
#include "engine/physics2d/world_impl.h"

namespace engine {

using namespace physics2d_detail;

namespace {

// Contact manifold of two shapes, whichever way round the library wants them; false when apart.
bool CollideShapes(b2Manifold& m, const b2Shape* sa, const b2Transform& xa, const b2Shape* sb,
                   const b2Transform& xb, bool& flipped) {
    // The library's collide functions take edge before polygon before circle, so shapes are
    // ordered by rank. A circle (2) against an edge (0) is swapped and flipped becomes true,
    // telling the caller that the manifold's first shape is sb.
    auto rank = [](b2Shape::Type t) { return t == b2Shape::e_edge ? 0 : (t == b2Shape::e_polygon ? 1 : 2); };
    flipped = false;
    const b2Transform* pa = &xa;
    const b2Transform* pb = &xb;
    if (rank(sa->GetType()) > rank(sb->GetType())) {
        std::swap(sa, sb);
        std::swap(pa, pb);
        flipped = true;
    }
    // Two edges match none of the branches below, so this zero is what makes them report no
    // contact.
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

}  // namespace

void Physics2DWorldImpl::ProcessDirty() {
    ProcessColliders();
    ProcessJoints();
}

void Physics2DWorldImpl::ProcessColliders() {
    // Clearing dirty_ before the build lets a collider be queued again meanwhile, and indexing
    // copes with a list that grows during the loop. Entries whose collider is gone come back null,
    // and unregistered ones only lose their flag.
    for (size_t i = 0; i < dirtyColliders_.size(); ++i) {
        Collider2D* c = dirtyColliders_[i].Get();
        if (!c) continue;
        c->dirty_ = false;
        if (c->registered_) BuildCollider(*c);
    }
    dirtyColliders_.clear();
    // Masses come after all queued builds, so UpdateMass works from finished shapes.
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
        // The old joint goes first, even when TryCreateJoint then gives up. A joint whose setup
        // became invalid is thus removed, not left running.
        DestroyJoint(*j);
        TryCreateJoint(*j);
    }
    dirtyJoints_.clear();
}

void Physics2DWorldImpl::SyncTransforms() {
    for (Rigidbody2D* rb : bodies_) {
        // A stamp differing from the stored one means the transform changed since the world last
        // took note of it. WriteBack stores the new stamps after its own writes, so simulated
        // motion isn't mistaken for a teleport here.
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
    // Second pass for colliders that the transform check has queued, so that the joints below meet
    // finished bodies.
    ProcessColliders();
    // Joints last: their anchors are taken from the bodies' current poses.
    ProcessJoints();
}

// A narrower Sync for one collider: all queued builds run, but only this collider's transform and
// its body's are checked, and joints are left alone.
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
        // The comparison is exact: a body that didn't move keeps its transform and stamp
        // untouched.
        if (p.x == rb->lastPos_.x && p.y == rb->lastPos_.y && a == rb->lastAngle_) continue;
        Transform* t = rb->transform();
        // The simulation knows only x and y, so the object's depth is carried over.
        float z = t->position().z;
        Quat q;
        // A tilted body keeps its x and y angles and takes only z from the simulation. Otherwise
        // the quaternion is built directly from the half angle: for a = pi/2, z and w are both
        // about 0.707.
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
        // Colliders can sit on child objects, whose stamps change along with the body's transform,
        // so theirs must be refreshed too.
        for (Collider2D* c : rb->colliders_) c->stamp_ = c->transform()->changeStamp();
    }
}

void Physics2DWorldImpl::ApplyMoves(float dt) {
    for (Rigidbody2D* rb : bodies_) {
        if (!rb->hasMovePosition_ && !rb->hasMoveRotation_) continue;
        b2Body* b = rb->body_;
        // Both velocities are saved even if only one is replaced, because RestoreMoves writes both
        // back.
        rb->savedVelocity_ = FromB2(b->GetLinearVelocity());
        rb->savedAngularVelocity_ = b->GetAngularVelocity();
        rb->moveApplied_ = true;
        if (rb->hasMovePosition_)
            b->SetLinearVelocity(ToB2((rb->movePosition_ - FromB2(b->GetPosition())) / dt));
        if (rb->hasMoveRotation_) {
            // The difference is taken in degrees and converted: from 10 to 40 degrees is 30, or
            // about 0.524 radians, which over 0.02 seconds gives about 26.2 radians per second.
            float delta =
                mathf::DeltaAngle(b->GetAngle() * mathf::kRad2Deg, rb->moveRotation_) * mathf::kDeg2Rad;
            b->SetAngularVelocity(delta / dt);
        }
        // The library wakes a body only for a nonzero velocity, so a request to stay in place
        // needs this call.
        b->SetAwake(true);
    }
}

void Physics2DWorldImpl::RestoreMoves() {
    for (Rigidbody2D* rb : bodies_) {
        if (!rb->moveApplied_) continue;
        b2Body* b = rb->body_;
        // Only kinematic bodies are snapped. A dynamic body may have been stopped by a contact on
        // the way, and its solved position stands.
        if (b->GetType() == b2_kinematicBody && rb->hasMovePosition_) {
            // Land exactly on the asked position, not a rounding away from it.
            b2Vec2 p = ToB2(rb->movePosition_);
            if (p.x != b->GetPosition().x || p.y != b->GetPosition().y) b->SetTransform(p, b->GetAngle());
        }
        b->SetLinearVelocity(ToB2(rb->savedVelocity_));
        b->SetAngularVelocity(rb->savedAngularVelocity_);
        // Clearing the requests makes a move last for one step.
        rb->moveApplied_ = rb->hasMovePosition_ = rb->hasMoveRotation_ = false;
    }
}

void Physics2DWorldImpl::TouchOwn(Collider2D& ca, Collider2D& cb, bool trigger, const b2WorldManifold* wm,
                                  int pointCount, const b2Manifold* m) {
    ContactPair2D* p = GetOrCreatePair(ca, cb);
    // The first touch of a pair in this pass resets its points; later fixture pairs of the same
    // two colliders add to them. The trigger flag is set only when the contact starts here, so it
    // holds while the contact lasts.
    if (p->ownPass != ownPass_) {
        p->ownPass = ownPass_;
        p->ownPoints.clear();
        if (!p->own) p->trigger = trigger;
        p->own = true;
        ownTouched_.push_back(p);
    }
    if (!wm) return;
    // The pair may store the two colliders in the opposite order to this call. The normal is
    // turned to match the pair's order, whichever body found the contact.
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
    // A new pass number makes the ownPass of every existing pair stale at once, without visiting
    // them.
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
                // Two kinematic bodies find each other from both sides, so only the visit from the
                // lower serial counts: for serials 3 and 7, the pair is kept while rb is 3 and
                // dropped while rb is 7. Static bodies aren't visited by the outer loop and need
                // no such rule.
                if (gb->GetType() == b2_kinematicBody && (!rb2 || rb2->serial_ < rb->serial_)) continue;
                Collider2D* cb = ColliderOf(g);
                if (!cb || cb == ca) continue;
                bool trigger = f->IsSensor() || g->IsSensor();
                // Solid contacts need fullKinematicContacts_ on at least one of the bodies;
                // triggers are reported regardless.
                if (!trigger && !rb->fullKinematicContacts_ && !(rb2 && rb2->fullKinematicContacts_))
                    continue;
                if (!Allowed(*ca, *cb)) continue;
                bool jointed = false;
                // Same rule as the library's own pairs: one joint that forbids collision between
                // its bodies is enough to suppress the contact.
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
                // The manifold is expressed in the order the shapes were collided, so transforms
                // and radii must be passed in that order. The resulting normal points from g to f
                // and is negated to run from ca to cb, as TouchOwn expects.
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
    // ownPairs_ still holds the previous pass here. Pairs not touched this time lose their own
    // contact, then the swap makes this pass's list the baseline for the next one.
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
    // inStep stays set until after Flush, so a Step called from there is refused as well.
    if (inStep) {
        Log::Error("Physics2D: a step cannot run inside another step or its contact handlers");
        return false;
    }
    // The negated test rejects NaN together with zero and negative times.
    if (!(dt > 0.0f)) return false;
    inStep = true;
    Sync();
    ApplyEffectors(dt);
    ApplyMoves(dt);
    world.Step(dt, velocityIterations, positionIterations);
    // Must precede WriteBack, so that transforms receive the exact position of a finished
    // kinematic move.
    RestoreMoves();
    WriteBack();
    // Picks up transforms whose stamps still differ after the write-back. The kinematic pass then
    // tests settled poses and rebuilt shapes, and the events are built from its result.
    SyncTransforms();
    ProcessDirty();
    KinematicPass();
    BuildStepEvents();
    Flush();
    inStep = false;
    return true;
}

}  // namespace engine
