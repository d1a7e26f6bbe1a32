// The world side of 2D bodies: entering and leaving the world, settings, mass, teleports.
#include <algorithm>
#include <cmath>

#include "engine/core/engine_impl.h"
#include "engine/core/log.h"
#include "engine/physics2d/world_impl.h"

namespace engine {

using namespace physics2d_detail;

void Physics2DWorldImpl::OnBodyEnabled(Rigidbody2D& rb) {
    // The test for an existing body makes repeated calls harmless. SetSimulated and OnEnable both
    // come through here, so each condition is checked again.
    if (!rb.body_ && rb.simulated_ && rb.enabled() && rb.gameObject()->activeInHierarchy()) {
        CreateBody(rb);
        // A joint without a live Box2D joint may have been waiting for this body, so each of those
        // is queued for another try.
        for (Joint2D* j : joints_) {
            if (!j->joint_) MarkJointDirty(*j);
        }
    }
    // Runs even if no body was created: ResolveOwner goes by the component's presence, so
    // colliders below may have a new owner either way.
    MarkSubtreeDirty(*rb.gameObject());
}

void Physics2DWorldImpl::OnBodyDisabled(Rigidbody2D& rb) {
    // Saves the velocities and detaches the live colliders but leaves their owner_ set, which is
    // how the loop below finds them.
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
    // Comes last because DestroyBody queues the body for a mass update while it drops the
    // fixtures; the entry must not outlive the body.
    std::erase_if(massDirty_, [&rb](const Ref<Rigidbody2D>& r) { return r.Get() == &rb; });
}

void Physics2DWorldImpl::CreateBody(Rigidbody2D& rb) {
    Pose2 pose = PoseOf(*rb.transform());
    // A new body has no earlier pose to keep, so it starts at the origin unturned.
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
    // ApplyBodySettings repeats this sleep rule for live bodies; the two must stay the same.
    bd.allowSleep = rb.sleepMode_ != RigidbodySleepMode2D::NeverSleep &&
                    !(rb.bodyType_ == RigidbodyType2D::Kinematic && rb.fullKinematicContacts_);
    bd.awake = rb.sleepMode_ != RigidbodySleepMode2D::StartAsleep;
    bd.fixedRotation = rb.freezeRotation_;
    bd.bullet = rb.collisionDetection_ == CollisionDetectionMode2D::Continuous;
    bd.gravityScale = rb.gravityScale_;
    // Leads from a Box2D body back to its component.
    bd.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    rb.body_ = world.CreateBody(&bd);
    rb.tilted_ = pose.tilted;
    // Stamp and pose are recorded as matched, so the body is not teleported for the transform it
    // was just built from.
    rb.stamp_ = rb.transform()->changeStamp();
    rb.lastPos_ = pose.p;
    rb.lastAngle_ = pose.angle;
    // Must equal the body's place in bodies_, because DestroyBody hands it to SwapRemove.
    rb.worldIndex_ = static_cast<int>(bodies_.size());
    bodies_.push_back(&rb);
    // The flag keeps a body from being queued twice. The mass is left for later, since the
    // colliders have not been attached yet.
    if (!rb.massDirty_) {
        rb.massDirty_ = true;
        massDirty_.emplace_back(&rb);
    }
}

void Physics2DWorldImpl::DestroyBody(Rigidbody2D& rb) {
    b2Body* b = rb.body_;
    // Read before the body is destroyed, so CreateBody can resume with the same motion.
    rb.velocity_ = FromB2(b->GetLinearVelocity());
    rb.angularVelocity_ = b->GetAngularVelocity();
    // A copy, because DestroyFixtures erases each collider from rb.colliders_ during the loop.
    std::vector<Collider2D*> attached = rb.colliders_;
    for (Collider2D* c : attached) {
        EndPairsOf(*c);
        DestroyFixtures(*c);
        c->body_ = nullptr;
        MarkColliderDirty(*c);
    }
    // Box2D deletes the joints of a body along with it, so they are let go first, while their
    // pointers are still valid.
    DestroyJointsOf(rb);
    world.DestroyBody(b);
    rb.body_ = nullptr;
    rb.colliders_.clear();
    // A pending MovePosition or MoveRotation is dropped and does not carry over to a later body.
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
    // Has to be last: changing the type or the fixed rotation makes Box2D recompute the mass from
    // the fixtures, which would overwrite the configured one.
    UpdateMass(rb);
}

// Lets Box2D derive mass, centre and inertia from the fixtures, then scales them to the configured
// mass unless useAutoMass is on. A centred 2 by 1 box of density 1 has mass 2 and inertia 0.83;
// with mass_ 6 the factor is 3 and the inertia becomes 2.5. The centre stays where the shapes put
// it.
void Physics2DWorldImpl::UpdateMass(Rigidbody2D& rb) {
    b2Body* b = rb.body_;
    if (!b || b->GetType() != b2_dynamicBody) return;
    b->ResetMassData();
    if (rb.useAutoMass_) return;
    b2MassData md;
    b->GetMassData(&md);
    float m = std::max(rb.mass_, 1e-4f);
    // Without mass from fixtures there is nothing to scale, so the body becomes a point mass at
    // its origin that torque does not turn.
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
    // Taken before the pose is checked, so a bad pose is reported once per change and not again
    // for the same stamp.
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
    // A moved static body does not wake what it now touches, so sleepers at the new place are
    // woken by hand. Other types are awake after WakeAround and wake their contacts in the step.
    if (rb.body_->GetType() == b2_staticBody) WakeOverlapping(*rb.body_);
}

// Finds neighbours by bounding box, so a body that is near without touching may wake too. Bodies
// are woken after the queries are done, and one found twice does no harm. The scratch list is
// shared and is left empty for the next user.
void Physics2DWorldImpl::WakeOverlapping(b2Body& staticBody) {
    CollectFixtures query;
    query.out = &scratchFixtures_;
    scratchFixtures_.clear();
    for (b2Fixture* f = staticBody.GetFixtureList(); f; f = f->GetNext()) {
        for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) world.QueryAABB(&query, f->GetAABB(i));
    }
    for (b2Fixture* g : scratchFixtures_) {
        if (g->GetBody()->GetType() != b2_staticBody) g->GetBody()->SetAwake(true);
    }
    scratchFixtures_.clear();
}

}  // namespace engine
