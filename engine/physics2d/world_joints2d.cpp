// The world side of 2D joints: which joints exist, and making them once both bodies are in the
// world (each kind builds its own library joint).
#include <algorithm>
#include <cmath>

#include "engine/core/engine_impl.h"
#include "engine/core/log.h"
#include "engine/physics2d/world_impl.h"

namespace engine {

using namespace physics2d_detail;

// The registered_ flag makes a second call a no-op, so joints_ holds a joint once. Creation is
// left to ProcessJoints.
void Physics2DWorldImpl::RegisterJoint(Joint2D& j) {
    if (j.registered_) return;
    j.registered_ = true;
    joints_.push_back(&j);
    MarkJointDirty(j);
}

void Physics2DWorldImpl::UnregisterJoint(Joint2D& j) {
    if (!j.registered_) return;
    // A queued joint may stay in dirtyJoints_ after this; ProcessJoints skips it because
    // registered_ is now false.
    DestroyJoint(j);
    j.registered_ = false;
    std::erase(joints_, &j);
}

void Physics2DWorldImpl::MarkJointDirty(Joint2D& j) {
    if (j.dirty_) return;
    j.dirty_ = true;
    dirtyJoints_.emplace_back(&j);
}

void Physics2DWorldImpl::DestroyJoint(Joint2D& j) {
    if (j.joint_) world.DestroyJoint(j.joint_);
    j.joint_ = nullptr;
    j.bodyA_ = j.bodyB_ = nullptr;
}

void Physics2DWorldImpl::DestroyJointsOf(Rigidbody2D& rb) {
    for (Joint2D* j : joints_) {
        // Joints tied to the ground have a null bodyB_ and match through bodyA_ alone. Neither
        // call below changes joints_, so the loop stays valid.
        if (j->joint_ && (j->bodyA_ == &rb || j->bodyB_ == &rb)) {
            DestroyJoint(*j);
            MarkJointDirty(*j);
        }
    }
}

void Physics2DWorldImpl::TryCreateJoint(Joint2D& j) {
    Rigidbody2D* own = j.GetComponent<Rigidbody2D>();
    if (!own) {
        // warned_ limits the log to one error until the setup passes both checks, which resets it.
        if (!j.warned_)
            Log::Error(
                j.GetType().name + " on '" + j.gameObject()->name() + "' needs a Rigidbody2D on its object",
                &j);
        j.warned_ = true;
        return;
    }
    Rigidbody2D* other = j.connectedBody_.Get();
    if (other == own) {
        if (!j.warned_)
            Log::Error(j.GetType().name + " on '" + j.gameObject()->name() + "' is connected to its own body",
                       &j);
        j.warned_ = true;
        return;
    }
    j.warned_ = false;
    // Nothing here queues the joint again, so a retry needs another MarkJointDirty.
    if (!own->body_ || (other && !other->body_)) return;  // waits for both bodies
    JointBuilder builder(world, *own->body_, other ? *other->body_ : *ground, j);
    j.PlaceAnchors(builder);
    j.joint_ = j.CreateNative(builder);
    if (!j.joint_) return;
    // Recorded only once the native joint exists, because DestroyJointsOf finds joints by these
    // pointers.
    j.bodyA_ = own;
    j.bodyB_ = other;
}

}  // namespace engine
