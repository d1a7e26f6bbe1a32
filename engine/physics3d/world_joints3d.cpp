// Joints in the world: made once both bodies are in, rebuilt when either body's shape moves its
// frame, gone when either body leaves.
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics3d/world_impl.h"

namespace engine {

using namespace physics3d_detail;

// Only queues the joint. The native constraint is made when ProcessJoints next drains the queue,
// and registered_ keeps a repeated call from listing the joint twice.
void Physics3DWorldImpl::RegisterJoint(Joint& j) {
    if (j.registered_) return;
    j.registered_ = true;
    joints_.push_back(&j);
    MarkJointDirty(j);
}

// A queue entry may outlive this call, and ProcessJoints skips it because registered_ is already
// false.
void Physics3DWorldImpl::UnregisterJoint(Joint& j) {
    if (!j.registered_) return;
    DestroyJoint(j);
    j.registered_ = false;
    std::erase(joints_, &j);
}

void Physics3DWorldImpl::MarkJointDirty(Joint& j) {
    if (j.dirty_) return;
    j.dirty_ = true;
    dirtyJoints_.emplace_back(&j);
}

// Counts, per body pair, the joints that switch off collision between the two. With two such
// joints the count goes 0, 1, 2, and only the step from 0 to 1 re-adds the objects. On removal,
// only the step from 1 to 0 does.
void Physics3DWorldImpl::Link(RigidBody& a, RigidBody& b, int delta) {
    uint64_t key = BodyPairKey(a, b);
    int& count = linkedBodies_[key];
    int before = count;
    int after = count + delta;
    count = after;
    // Erasing ends the life of the count reference, so the test below works on the copies before
    // and after.
    if (after <= 0) linkedBodies_.erase(key);
    if ((before > 0) == (after > 0)) return;
    // The pair filter judges their objects again.
    for (RigidBody* rb : {&a, &b}) {
        if (!rb->native_) continue;
        ReAdd(*rb->native_->body);
        for (Collider* c : rb->colliders_) {
            if (c->native_ && c->native_->object) ReAdd(*c->native_->object);
        }
    }
}

void Physics3DWorldImpl::DestroyJoint(Joint& j) {
    if (j.native_) {
        // The world holds a plain pointer to the constraint, so it must let go before the native
        // joint is freed.
        world.removeConstraint(j.native_->constraint.get());
        j.native_.reset();
        if (j.linked_) Link(*j.bodyA_, *j.bodyB_, -1);
        j.linked_ = false;
    }
    j.bodyA_ = j.bodyB_ = nullptr;
}

// Queues what it destroys, so a joint that is still registered gets another attempt with the
// bodies as they are then.
void Physics3DWorldImpl::DestroyJointsOf(RigidBody& rb) {
    for (Joint* j : joints_) {
        if (j->native_ && (j->bodyA_ == &rb || j->bodyB_ == &rb)) {
            DestroyJoint(*j);
            MarkJointDirty(*j);
        }
    }
}

void Physics3DWorldImpl::TryCreateJoint(Joint& j) {
    RigidBody* own = j.GetComponent<RigidBody>();
    auto refuse = [&j](const std::string& why) {
        if (!j.warned_) Log::Error(j.GetType().name + " on '" + j.gameObject()->name() + "' " + why, &j);
        j.warned_ = true;
    };
    if (!own) return refuse("needs a RigidBody on its object");
    RigidBody* other = j.connectedBody_.Get();
    if (other == own) return refuse("is connected to its own body");
    if (!own->native_ || (other && !other->native_)) return;  // waits for both bodies
    Transform* ot = own->transform();
    Vec3 pivot = ot->TransformPoint(j.anchor_);
    Vec3 x = ot->TransformDirection(j.axis_).Normalized();
    Vec3 y = ot->TransformDirection(j.SecondaryAxis());
    if (!Finite(pivot) || !Finite(x) || !Finite(y))
        return refuse("has an anchor or axis that is not a number");
    if (x == Vec3::Zero()) x = ot->TransformDirection(Vec3::Right());
    // Removes the part of y that lies along x. With x = (1,0,0) and y = (1,1,0) the dot product is
    // 1 and y becomes (0,1,0).
    y = y - x * Vec3::Dot(y, x);
    if (y.SqrMagnitude() < 1e-8f) {
        // The two axes were parallel, so a world axis well away from x stands in. For x = (0,1,0)
        // that is Right.
        Vec3 any = std::fabs(x.y) < 0.9f ? Vec3::Up() : Vec3::Right();
        y = any - x * Vec3::Dot(any, x);
    }
    y = y.Normalized();
    Vec3 z = Vec3::Cross(x, y);
    // Bullet takes the matrix row by row, which puts x, y and z in the columns.
    btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
    j.warned_ = false;

    JointFrames f;
    f.a = own->native_->body.get();
    f.frameA = f.a->getWorldTransform().inverse() * btTransform(basis, ToBt(pivot));
    if (other) {
        Transform* tt = other->transform();
        if (j.autoConfigure_) j.connectedAnchor_ = tt->InverseTransformPoint(pivot);
        f.b = other->native_->body.get();
        f.frameB = f.b->getWorldTransform().inverse() *
                   btTransform(basis, ToBt(tt->TransformPoint(j.connectedAnchor_)));
    } else {
        if (j.autoConfigure_) j.connectedAnchor_ = pivot;
        f.b = &btTypedConstraint::getFixedBody();
        f.frameB = btTransform(basis, ToBt(j.connectedAnchor_));
    }
    std::unique_ptr<NativeJoint> made = j.CreateNative(f);
    if (!made || !made->constraint) return;
    // False leaves Bullet's own collision switch for linked bodies alone, since Link handles that
    // per pair.
    world.addConstraint(made->constraint.get(), false);
    j.native_ = std::move(made);
    j.bodyA_ = own;
    j.bodyB_ = other;
    ApplyJointLive(j);
    if (other && !j.enableCollision_) {
        j.linked_ = true;
        Link(*own, *other, +1);
    }
}

void Physics3DWorldImpl::ApplyJointLive(Joint& j) {
    if (!j.native_) return;
    j.UpdateNative(*j.native_);
    WakeUp(*j.bodyA_);
    if (j.bodyB_) WakeUp(*j.bodyB_);
}

}  // namespace engine
