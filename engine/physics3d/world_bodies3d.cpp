// Bodies in the world: their library bodies, shapes and mass, poses in and out, moves and forces.
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics3d/world_impl.h"

namespace engine {

using namespace physics3d_detail;

namespace {

void LogBadPose(const RigidBody& rb) {
    Log::Error("RigidBody on '" + rb.gameObject()->name() +
                   "' has a position or rotation that is not a number; its body keeps its last pose",
               &rb);
}

bool SamePose(const btTransform& a, const btTransform& b) {
    // Compares exactly, without a tolerance, so even a rounding difference counts as another pose.
    return a.getOrigin() == b.getOrigin() && a.getBasis() == b.getBasis();
}

// Sets an object's pose; `motion` lets the library derive a kinematic object's velocity from it.
void SetPose(btRigidBody& o, const btTransform& t, bool motion) {
    // The library derives a kinematic object's velocity from the way between its interpolation
    // pose and its world pose. With motion the old interpolation pose stays as the start; without
    // it both are made equal and the velocity comes out as zero.
    if (o.isStaticOrKinematicObject()) {
        o.setWorldTransform(t);
        if (!motion) o.setInterpolationWorldTransform(t);
    } else {
        // Also recomputes the inertia tensor in world axes for the new orientation.
        o.setCenterOfMassTransform(t);
    }
}

// The angular velocity that turns `from` into `to` in dt (the short way).
btVector3 TurnVelocity(const btQuaternion& from, const btQuaternion& to, float dt) {
    btQuaternion d = to * from.inverse();
    // q and -q are the same rotation; a negative w means the long way round, so 270 degrees
    // becomes 90 the other way.
    if (d.w() < 0) d = -d;
    btVector3 axis(d.x(), d.y(), d.z());
    float s = axis.length();
    if (s < 1e-7f) return btVector3(0, 0, 0);
    // s is the sine of half the angle and w its cosine. A quarter turn gives 0.707 for both, so
    // the angle is 1.571, and with dt = 0.02 the speed is about 78.5 radians per second.
    float angle = 2.0f * std::atan2(s, d.w());
    return axis / s * (angle / dt);
}

}  // namespace

// The library body stands at the object's pose times the offset, so the inverse offset leads back
// to the object. With an offset of (0, 1, 0) and an unrotated library body at (0, 5, 0), the
// object is at (0, 4, 0). The body must have its native part.
btTransform Physics3DWorldImpl::BodyPose(const RigidBody& rb) {
    const BodyNative& n = *rb.native_;
    return n.plain ? n.body->getWorldTransform() : n.body->getWorldTransform() * n.offsetInverse;
}

// ---- in and out of the world ------------------------------------------------------------------

void Physics3DWorldImpl::OnBodyEnabled(RigidBody& rb) {
    if (!rb.native_ && rb.enabled() && rb.gameObject()->activeInHierarchy()) {
        CreateBody(rb);
        // Joints without a library side may have been waiting for this body, so they get another
        // try.
        for (Joint* j : joints_) {
            if (!j->native_) MarkJointDirty(*j);
        }
    }
    // Registered colliders on this object and below may now belong to this body, so they are
    // marked for another look.
    MarkSubtreeDirty(*rb.gameObject());
}

void Physics3DWorldImpl::OnBodyDisabled(RigidBody& rb) {
    Batch batch(*this);
    if (rb.native_) DestroyBody(rb);
    // Colliders that rested on this body (in or out of the world) look for a new carrier.
    for (Collider* c : colliders_) {
        if (c->owner_ != &rb) continue;
        c->owner_ = nullptr;
        MarkColliderDirty(*c);
    }
    if (rb.gameObject()->activeInHierarchy()) MarkSubtreeDirty(*rb.gameObject());
}

// The destructor's way out. Unlike DestroyBody it saves no velocities, ends no pairs and wakes no
// neighbours. Joints go first, because the library's constraints refer to the body.
void Physics3DWorldImpl::ReleaseBody(RigidBody& rb) {
    if (rb.native_) {
        DestroyJointsOf(rb);
        RemoveObject(*rb.native_->body);
        for (Collider* c : rb.colliders_) {
            if (c->native_ && c->native_->object) RemoveObject(*c->native_->object);
            c->native_.reset();
        }
        rb.colliders_.clear();
        rb.native_.reset();
        SwapRemove(bodies_, &rb, rb.worldIndex_);
    }
    // A collider can name this body as its owner even after the body left the world; the pointer
    // must not outlive the body.
    for (Collider* c : colliders_) {
        if (c->owner_ != &rb) continue;
        c->owner_ = nullptr;
        MarkColliderDirty(*c);
    }
    std::erase_if(dirtyBodies_, [&rb](const Ref<RigidBody>& r) { return r.Get() == &rb; });
}

void Physics3DWorldImpl::CreateBody(RigidBody& rb) {
    Transform* t = rb.transform();
    Vec3 p = t->position();
    Quat q = t->rotation();
    if (!Finite(p) || !Finite(q)) {
        LogBadPose(rb);
        p = Vec3::Zero();
        q = Quat::Identity();
    }
    auto n = std::make_unique<BodyNative>();
    n->tag.kind = NativeKind::Body;
    n->tag.body = &rb;
    n->tag.pairs = false;
    // Mass and shape are placeholders: ApplyBodySettings below sets the mass, and RebuildBodyShape
    // later puts in the colliders' shape.
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, &emptyShape);
    n->body = std::make_unique<btRigidBody>(info);
    btRigidBody& o = *n->body;
    o.setUserPointer(&n->tag);
    o.setCollisionFlags(o.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    o.setSleepingThresholds(0.1f, 0.1f);
    btTransform pose = MakeTransform(p, q);
    o.setWorldTransform(pose);
    // Both poses start out equal, so the library sees no motion in the placement.
    o.setInterpolationWorldTransform(pose);
    n->inertia = btVector3(0.1f, 0.1f, 0.1f);
    rb.native_ = std::move(n);
    rb.worldIndex_ = static_cast<int>(bodies_.size());
    bodies_.push_back(&rb);
    // The body now matches its transform; stamp and pose are noted so that later changes can be
    // told from this state.
    rb.stamp_ = t->changeStamp();
    rb.lastPos_ = p;
    rb.lastRot_ = q;
    // Needs native_ to be set, since it returns at once without it.
    ApplyBodySettings(rb);
    if (!rb.kinematic_) {
        o.setLinearVelocity(ToBt(rb.velocity_));
        o.setAngularVelocity(ToBt(rb.angularVelocity_));
    }
    // It enters the library's world with its shape, so bodies made together keep their order.
    MarkBodyShapeDirty(rb);
}

void Physics3DWorldImpl::DestroyBody(RigidBody& rb) {
    BodyNative& n = *rb.native_;
    btRigidBody& o = *n.body;
    // Keeps the velocity for the time out of the world, and CreateBody gives it back. A kinematic
    // body's velocity is only derived from its moves, so it is not kept.
    if (!rb.kinematic_) {
        rb.velocity_ = FromBt(o.getLinearVelocity());
        rb.angularVelocity_ = FromBt(o.getAngularVelocity());
    }
    // The library's constraints refer to the body, so they must go before it does.
    DestroyJointsOf(rb);
    btVector3 mn;
    btVector3 mx;
    // The bounds are read while the shape and pose are still there; they are needed at the end to
    // wake the neighbours.
    o.getCollisionShape()->getAabb(o.getWorldTransform(), mn, mx);
    RemoveObject(o);
    // A copy, so that changes to the body's own list during the loop do not disturb it.
    std::vector<Collider*> attached = rb.colliders_;
    for (Collider* c : attached) {
        EndPairsOf(*c);
        if (c->native_ && c->native_->object) {
            RemoveObject(*c->native_->object);
            WakeBodiesIn(c->native_->aabbMin, c->native_->aabbMax);
        }
        c->native_.reset();
        MarkColliderDirty(*c);
    }
    rb.colliders_.clear();
    // Bodies resting on it look again.
    if (n.tag.pairs) WakeBodiesIn(mn, mx);
    rb.native_.reset();
    rb.hasMovePosition_ = rb.hasMoveRotation_ = rb.hasPending_ = false;
    rb.shapeDirty_ = false;
    SwapRemove(bodies_, &rb, rb.worldIndex_);
}

void Physics3DWorldImpl::MarkSubtreeDirty(GameObject& go) {
    for (Collider* c : go.GetComponentsInChildren<Collider>(false)) {
        if (c->registered_) MarkColliderDirty(*c);
    }
}

void Physics3DWorldImpl::MarkBodyShapeDirty(RigidBody& rb) {
    // A body already marked is not listed again; RebuildBodyShape takes the mark off.
    if (rb.shapeDirty_) return;
    rb.shapeDirty_ = true;
    dirtyBodies_.emplace_back(&rb);
}

// ---- shape, mass and settings ---------------------------------------------------------------------

// The body's shape from its solid colliders: the collider's own shape when there is one (the body's
// frame then sits on it), a compound about the centre of mass when there are several.
void Physics3DWorldImpl::RebuildBodyShape(RigidBody& rb) {
    rb.shapeDirty_ = false;
    BodyNative& n = *rb.native_;
    btRigidBody& o = *n.body;
    // The object's pose is read with the old offset and set again below with the new one, so the
    // object stays in place while the library body's origin moves to the new centre of mass.
    btTransform bodyPose = BodyPose(rb);
    btTransform oldOffset = n.offset;
    std::vector<Collider*> solid;
    for (Collider* c : rb.colliders_) {
        // Colliders with an object of their own are placed by PlaceFollowers and add neither shape
        // nor mass here.
        if (c->native_ && !c->native_->object) solid.push_back(c);
    }
    // Out of the library's world while shape, mass and pose change, so that it holds no bounds or
    // contacts of the old shape. AddObject brings it back.
    RemoveObject(o);
    std::unique_ptr<btCompoundShape> compound;
    btCollisionShape* shape = &emptyShape;
    n.offset.setIdentity();
    n.tag.collider = nullptr;
    n.tag.pairs = !solid.empty();
    n.inertia = btVector3(0.1f, 0.1f, 0.1f);  // a sphere of radius 0.5, per unit of mass
    if (solid.size() == 1) {
        ColliderNative& cn = *solid[0]->native_;
        shape = cn.shape.get();
        n.offset = cn.local;
        n.tag.collider = solid[0];
        cn.shape->calculateLocalInertia(1.0f, n.inertia);
    } else if (!solid.empty()) {
        float total = 0;
        btVector3 com(0, 0, 0);
        for (Collider* c : solid) total += c->native_->volume;
        for (Collider* c : solid) {
            // Weights follow the volume: volumes 3 and 1 weigh 0.75 and 0.25, so with centres at x
            // = 0 and x = 4 the centre of mass is at x = 1. If the total volume is zero, the
            // colliders count equally.
            float w = total > 0 ? c->native_->volume / total : 1.0f / static_cast<float>(solid.size());
            com += c->native_->local.getOrigin() * w;
        }
        compound = std::make_unique<btCompoundShape>(true, static_cast<int>(solid.size()));
        btMatrix3x3 sum(0, 0, 0, 0, 0, 0, 0, 0, 0);
        for (Collider* c : solid) {
            ColliderNative& cn = *c->native_;
            btTransform childPose = cn.local;
            // Children are placed relative to the centre of mass: in the example above they end up
            // at x = -1 and x = 3.
            childPose.setOrigin(cn.local.getOrigin() - com);
            compound->addChildShape(childPose, cn.shape.get());
            float m = total > 0 ? cn.volume / total : 1.0f / static_cast<float>(solid.size());
            btVector3 own(0, 0, 0);
            // A concave shape is not asked for an inertia; its own part stays zero and just its
            // distance term below counts.
            if (!cn.concave) cn.shape->calculateLocalInertia(m, own);
            const btMatrix3x3& r = childPose.getBasis();
            // Turns the child's principal moments into the body's axes: R * diag(own) * transposed
            // R.
            btMatrix3x3 rotated = r.scaled(own) * r.transpose();
            const btVector3& d = childPose.getOrigin();
            // Parallel axis term, m * (d.d * I - d * dT). A share of 0.25 at (3, 0, 0) adds 2.25
            // about y and z and nothing about x; with a share of 0.75 at (-1, 0, 0) the sum is 3
            // about y and z.
            btMatrix3x3 shift(d.dot(d) - d.x() * d.x(), -d.x() * d.y(), -d.x() * d.z(), -d.y() * d.x(),
                              d.dot(d) - d.y() * d.y(), -d.y() * d.z(), -d.z() * d.x(), -d.z() * d.y(),
                              d.dot(d) - d.z() * d.z());
            for (int i = 0; i < 3; ++i) sum[i] += rotated[i] + shift[i] * m;
        }
        n.inertia = btVector3(sum[0][0], sum[1][1], sum[2][2]);
        n.offset.setOrigin(com);
        shape = compound.get();
    }
    // The new shape goes in before the old compound is freed on the next line; the other way round
    // the library body would point to a deleted shape.
    o.setCollisionShape(shape);
    n.compound = std::move(compound);
    n.com = FromBt(n.offset.getOrigin());
    n.offsetInverse = n.offset.inverse();
    n.plain = SamePose(n.offset, btTransform::getIdentity());
    SetPose(o, bodyPose * n.offset, false);
    // Must follow the new shape, because the mass uses the new inertia and the continuous
    // detection uses the new bounds.
    ApplyBodySettings(rb);
    AddObject(o);
    if (!rb.kinematic_) o.activate(true);
    if (!SamePose(oldOffset, n.offset)) {
        // Joint frames are kept in the library body's frame, which moved.
        for (Joint* j : joints_) {
            if (j->native_ && (j->bodyA_ == &rb || j->bodyB_ == &rb)) {
                DestroyJoint(*j);
                MarkJointDirty(*j);
            }
        }
    }
}

void Physics3DWorldImpl::UpdateMass(RigidBody& rb) {
    btRigidBody& o = *rb.native_->body;
    if (rb.kinematic_) {
        // A mass of 0 makes the library flag the body as static; the flag is exchanged for the
        // kinematic one, or its motion would not be taken into account.
        o.setMassProps(0.0f, btVector3(0, 0, 0));
        o.setCollisionFlags((o.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                            btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        btVector3 inertia = rb.hasCustomInertia_ ? ToBt(rb.customInertia_) : rb.native_->inertia * rb.mass_;
        o.setMassProps(rb.mass_, inertia);
    }
    // setMassProps changes just the local inertia; the tensor in world axes, which PrepareBodies
    // uses for torques, is brought up to date here.
    o.updateInertiaTensor();
}

void Physics3DWorldImpl::ApplyBodySettings(RigidBody& rb) {
    if (!rb.native_) return;
    btRigidBody& o = *rb.native_->body;
    bool kinematic = rb.kinematic_;
    if (kinematic != o.isKinematicObject()) {
        // A broadphase handle shows that the object is in the library's world. The library sorts
        // bodies into moving and non-moving ones when they are added, so a switch has to take the
        // body out and add it again.
        bool inWorld = o.getBroadphaseHandle() != nullptr;
        if (inWorld) RemoveObject(o);
        if (kinematic) {
            o.setCollisionFlags(o.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            o.setLinearVelocity(btVector3(0, 0, 0));
            o.setAngularVelocity(btVector3(0, 0, 0));
        } else {
            o.setCollisionFlags(o.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
            // Starts awake with a fresh sleep timer, so the body begins to fall at once.
            o.forceActivationState(ACTIVE_TAG);
            o.setDeactivationTime(0);
        }
        UpdateMass(rb);
        // Makes both poses equal, so the switch itself does not look like motion.
        o.setInterpolationWorldTransform(o.getWorldTransform());
        if (inWorld) AddObject(o);
        // Kinematic bodies carry every collider as a part of its own; dynamic ones in their shape.
        for (Collider* c : rb.colliders_) MarkColliderDirty(*c);
        MarkSubtreeDirty(*rb.gameObject());
        MarkBodyShapeDirty(rb);
    } else {
        UpdateMass(rb);
    }
    // Without this flag the library would put its own world gravity on the body whenever it is
    // added, over the value set next.
    o.setFlags(o.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // The library stores gravity as a force worked out from the current mass, so this must come
    // after UpdateMass.
    o.setGravity(kinematic || !rb.useGravity_ ? btVector3(0, 0, 0) : ToBt(gravity));
    uint32_t f = rb.constraints_;
    o.setLinearFactor(btVector3((f & kFreezePositionX) ? 0.0f : 1.0f, (f & kFreezePositionY) ? 0.0f : 1.0f,
                                (f & kFreezePositionZ) ? 0.0f : 1.0f));
    o.setAngularFactor(btVector3((f & kFreezeRotationX) ? 0.0f : 1.0f, (f & kFreezeRotationY) ? 0.0f : 1.0f,
                                 (f & kFreezeRotationZ) ? 0.0f : 1.0f));
    // The factors hold back new changes only; speed already present on an axis that has just been
    // frozen is taken out here.
    o.setLinearVelocity(o.getLinearVelocity() * o.getLinearFactor());
    o.setAngularVelocity(o.getAngularVelocity() * o.getAngularFactor());
    // The library damps by (1 - d)^dt per step: d is chosen so that this is 1 / (1 + drag * dt).
    float dt = dampingStep > 0 ? dampingStep : Time::fixedDeltaTime();
    auto damping = [dt](float drag) {
        // With a drag of 2 and dt = 0.02 a step should scale by 1 / 1.04 = 0.9615. Then d = 1 -
        // 0.9615^50, about 0.859, and (1 - d)^0.02 is 0.9615 again.
        return drag > 0 ? 1.0f - std::pow(1.0f / (1.0f + drag * dt), 1.0f / dt) : 0.0f;
    };
    o.setDamping(damping(rb.drag_), damping(rb.angularDrag_));
    float radius = 0;
    if (rb.collisionDetection_ == CollisionDetection::Continuous && !kinematic && rb.native_->tag.pairs) {
        btVector3 mn;
        btVector3 mx;
        o.getCollisionShape()->getAabb(btTransform::getIdentity(), mn, mx);
        btVector3 ext = (mx - mn) * 0.5f;
        // The smallest half extent decides. Half extents of 2, 0.1 and 2 give 0.1: a step longer
        // than 0.05 is swept with a sphere of radius 0.09. A radius of 0 switches the sweep off.
        radius = std::min({ext.x(), ext.y(), ext.z()});
    }
    o.setCcdMotionThreshold(radius > 0 ? radius * 0.5f : 0.0f);
    o.setCcdSweptSphereRadius(radius > 0 ? radius * 0.9f : 0.0f);
}

// ---- poses in and out -----------------------------------------------------------------------------

void Physics3DWorldImpl::PlaceFollowers(RigidBody& rb, bool motion) {
    btTransform base = BodyPose(rb);
    bool sweeps = motion && rb.collisionDetection_ == CollisionDetection::Continuous;
    for (Collider* c : rb.colliders_) {
        ColliderNative* cn = c->native_.get();
        // Colliders without an object of their own are part of the body's shape and move with it.
        if (!cn || !cn->object) continue;
        // The first motion towards the next step keeps where the way starts; a teleport has none.
        if (!sweeps) {
            cn->sweepStep = 0;
        } else if (cn->sweepStep != sweepStep_) {
            cn->sweepFrom = cn->object->getWorldTransform();
            cn->sweepStep = sweepStep_;
            sweepers_.emplace_back(c);
        }
        SetPose(*cn->object, base * cn->local, motion);
        UpdateAabb(cn->object.get());
    }
}

// The transform moved: the body follows. For a kinematic body that is motion (the library derives
// its velocity); a dynamic body keeps its velocity.
void Physics3DWorldImpl::TeleportBody(RigidBody& rb, bool asMotion) {
    Transform* t = rb.transform();
    // Noted even if the pose turns out bad, so that pose counts as seen until the transform
    // changes again.
    rb.stamp_ = t->changeStamp();
    Vec3 p = t->position();
    Quat q = t->rotation();
    if (!Finite(p) || !Finite(q)) {
        LogBadPose(rb);
        return;
    }
    if (p == rb.lastPos_ && q == rb.lastRot_) return;  // placed where it was
    rb.lastPos_ = p;
    rb.lastRot_ = q;
    BodyNative& n = *rb.native_;
    bool motion = asMotion && rb.kinematic_;
    SetPose(*n.body, MakeTransform(p, q) * n.offset, motion);
    // The bounds follow at once, so the broadphase has the body at its new place before the next
    // step.
    UpdateAabb(n.body.get());
    if (!rb.kinematic_) n.body->activate(true);
    PlaceFollowers(rb, motion);
}

void Physics3DWorldImpl::WakeUp(RigidBody& rb) {
    if (rb.native_ && !rb.kinematic_) rb.native_->body->activate(true);
}

void Physics3DWorldImpl::WriteBack() {
    for (RigidBody* rb : bodies_) {
        // A kinematic body's transform leads; its moves are written back by FinishMoves.
        if (rb->kinematic_) continue;
        btRigidBody& o = *rb->native_->body;
        if (!o.isActive()) continue;
        // Contacts and joints may have spun the body past its limit during the step.
        ClampAngular(*rb);
        btTransform pose = BodyPose(*rb);
        Vec3 p = FromBt(pose.getOrigin());
        Quat q = FromBt(pose.getRotation());
        if (p == rb->lastPos_ && q == rb->lastRot_) continue;
        Transform* t = rb->transform();
        t->SetPositionAndRotation(p, q);
        rb->lastPos_ = p;
        rb->lastRot_ = q;
        // Read after the write, so that this write is not taken for a move made from outside. The
        // attached colliders' stamps are renewed for the same reason, as their transforms moved
        // along.
        rb->stamp_ = t->changeStamp();
        for (Collider* c : rb->colliders_) c->stamp_ = c->transform()->changeStamp();
        PlaceFollowers(*rb, false);
    }
}

void Physics3DWorldImpl::QueueForStep(RigidBody& rb) {
    if (rb.queued_) return;
    // Stays set until FinishMoves, so a body with several forces and a move is listed once.
    rb.queued_ = true;
    stepQueue_.emplace_back(&rb);
}

void Physics3DWorldImpl::ClampAngular(RigidBody& rb) {
    btRigidBody& o = *rb.native_->body;
    float max = std::fabs(rb.maxAngularVelocity_);
    btVector3 w = o.getAngularVelocity();
    float len = w.length();
    // Shortens the spin and keeps its axis: with a limit of 7, a length of 14 is halved.
    if (len > max) o.setAngularVelocity(len > 0 ? w * (max / len) : btVector3(0, 0, 0));
}

// Before the library steps: the forces gathered since the last step, and the moves (only the
// bodies that have any are queued).
void Physics3DWorldImpl::PrepareBodies(float dt) {
    // Damping is worked out for one length of step, so a new dt means applying the settings again.
    if (dt != dampingStep) {
        dampingStep = dt;
        for (RigidBody* rb : bodies_) ApplyBodySettings(*rb);
    }
    for (const Ref<RigidBody>& ref : stepQueue_) {
        RigidBody* rb = ref.Get();
        // The body may have been destroyed or have left the world since it was queued.
        if (!rb || !rb->native_) continue;
        BodyNative& n = *rb->native_;
        btRigidBody& o = *n.body;
        bool moves = rb->hasMovePosition_ || rb->hasMoveRotation_;
        if (rb->kinematic_) {
            rb->hasPending_ = false;
            if (!moves) continue;
            btTransform pose = BodyPose(*rb);
            if (rb->hasMovePosition_) pose.setOrigin(ToBt(rb->movePosition_));
            if (rb->hasMoveRotation_) pose.setRotation(ToBt(rb->moveRotation_));
            // Placed at its target before the step, as motion: a move of 0.1 with dt = 0.02 shows
            // as a speed of 5, which contacts can see.
            SetPose(o, pose * n.offset, true);
            UpdateAabb(&o);
            PlaceFollowers(*rb, true);
            continue;
        }
        if (rb->hasPending_) {
            // Per-second values are scaled by dt, at-once values go in whole: an acceleration of
            // 10 and a change of 1 with dt = 0.02 add 1.2. Torques also pass through the inverse
            // inertia, while angular accelerations skip it.
            btVector3 dv = ToBt(rb->pendingAcceleration_ * dt + rb->pendingVelocityChange_);
            btVector3 dw =
                o.getInvInertiaTensorWorld() * ToBt(rb->pendingTorque_ * dt + rb->pendingTorqueImpulse_) +
                ToBt(rb->pendingAngularAcceleration_ * dt + rb->pendingAngularChange_);
            o.setLinearVelocity(o.getLinearVelocity() + dv * o.getLinearFactor());
            o.setAngularVelocity(o.getAngularVelocity() + dw * o.getAngularFactor());
            rb->pendingAcceleration_ = rb->pendingVelocityChange_ = Vec3::Zero();
            rb->pendingTorque_ = rb->pendingTorqueImpulse_ = Vec3::Zero();
            rb->pendingAngularAcceleration_ = rb->pendingAngularChange_ = Vec3::Zero();
            rb->hasPending_ = false;
            o.activate(true);
            // Limits the spin before the library integrates it, not just after the step.
            ClampAngular(*rb);
        }
        if (!moves) continue;
        // Taken after the forces above, so the body keeps what they gave it. Whatever the step
        // does to the velocity of a moved part is replaced by this value in FinishMoves.
        rb->savedVelocity_ = FromBt(o.getLinearVelocity());
        rb->savedAngularVelocity_ = FromBt(o.getAngularVelocity());
        btTransform pose = BodyPose(*rb);
        // The speed that covers the way in one step: a target 1 unit away with dt = 0.02 needs 50.
        if (rb->hasMovePosition_) o.setLinearVelocity((ToBt(rb->movePosition_) - pose.getOrigin()) / dt);
        if (rb->hasMoveRotation_)
            o.setAngularVelocity(TurnVelocity(pose.getRotation(), ToBt(rb->moveRotation_), dt));
        o.activate(true);
    }
}

// After the library stepped: moves land exactly on their targets; a dynamic body gets its own
// velocity back, a kinematic body's transform takes the pose.
void Physics3DWorldImpl::FinishMoves() {
    for (const Ref<RigidBody>& ref : stepQueue_) {
        RigidBody* rb = ref.Get();
        if (!rb) continue;
        // Cleared for bodies with forces alone too, or they could not be queued for a later step.
        rb->queued_ = false;
        if (!rb->native_ || (!rb->hasMovePosition_ && !rb->hasMoveRotation_)) continue;
        BodyNative& n = *rb->native_;
        btRigidBody& o = *n.body;
        btTransform pose = BodyPose(*rb);
        // Only the part that was moved is replaced; after a position move alone the simulated
        // rotation stays.
        if (rb->hasMovePosition_) pose.setOrigin(ToBt(rb->movePosition_));
        if (rb->hasMoveRotation_) pose.setRotation(ToBt(rb->moveRotation_));
        if (rb->kinematic_) {
            Transform* t = rb->transform();
            rb->lastPos_ = FromBt(pose.getOrigin());
            rb->lastRot_ = FromBt(pose.getRotation());
            t->SetPositionAndRotation(rb->lastPos_, rb->lastRot_);
            // Recorded after the write, so the body's own move does not come back as a new change
            // of the transform.
            rb->stamp_ = t->changeStamp();
            for (Collider* c : rb->colliders_) c->stamp_ = c->transform()->changeStamp();
        } else {
            // Contacts and damping may have held the body short of its target, so the target pose
            // is set outright.
            o.setCenterOfMassTransform(pose * n.offset);
            if (rb->hasMovePosition_) o.setLinearVelocity(ToBt(rb->savedVelocity_));
            if (rb->hasMoveRotation_) o.setAngularVelocity(ToBt(rb->savedAngularVelocity_));
            UpdateAabb(&o);
        }
        rb->hasMovePosition_ = rb->hasMoveRotation_ = false;
    }
    stepQueue_.clear();
}

}  // namespace engine
