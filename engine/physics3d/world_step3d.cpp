// One step: changes and moved transforms in, forces and moves, the library's step, poses out,
// contacts collected and dispatched.
#include "engine/core/log.h"
#include "engine/physics3d/world_impl.h"

namespace engine {

// Drains the collider queue, then the body queue. The index loops read the size again on each
// pass, so entries appended during a rebuild are handled in the same call.
void Physics3DWorldImpl::ProcessColliders() {
    for (size_t i = 0; i < dirtyColliders_.size(); ++i) {
        Collider* c = dirtyColliders_[i].Get();
        if (!c) continue;
        c->dirty_ = false;
        if (c->registered_) BuildCollider(*c);
    }
    dirtyColliders_.clear();
    for (size_t i = 0; i < dirtyBodies_.size(); ++i) {
        RigidBody* rb = dirtyBodies_[i].Get();
        if (rb && rb->shapeDirty_ && rb->native_) RebuildBodyShape(*rb);
    }
    dirtyBodies_.clear();
    graveyard_.clear();
}

void Physics3DWorldImpl::ProcessJoints() {
    for (size_t i = 0; i < dirtyJoints_.size(); ++i) {
        Joint* j = dirtyJoints_[i].Get();
        if (!j) continue;
        // Cleared before the rebuild so that MarkJointDirty can queue the joint again.
        j->dirty_ = false;
        if (!j->registered_) continue;
        DestroyJoint(*j);
        TryCreateJoint(*j);
    }
    dirtyJoints_.clear();
}

// A stamp that differs from the stored one means the transform changed since it was last taken
// over. Bodies are handled before colliders.
void Physics3DWorldImpl::SyncTransforms() {
    for (size_t i = 0; i < bodies_.size(); ++i) {
        RigidBody* rb = bodies_[i];
        if (rb->transform()->changeStamp() != rb->stamp_) TeleportBody(*rb, true);
    }
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider* c = colliders_[i];
        if (c->transform()->changeStamp() != c->stamp_) CheckCollider(*c);
    }
}

void Physics3DWorldImpl::Sync() {
    // Runs again after SyncTransforms to build whatever the transform checks have queued.
    ProcessColliders();
    SyncTransforms();
    ProcessColliders();
    // Joints last: their frames are taken from the bodies' current poses.
    ProcessJoints();
}

// Brings one collider and its owning body up to date without walking the whole world. Joints are
// left for the next full Sync.
void Physics3DWorldImpl::SyncCollider(Collider& c) {
    ProcessColliders();
    if (!c.registered_) return;
    if (RigidBody* rb = c.owner_) {
        if (rb->native_ && rb->transform()->changeStamp() != rb->stamp_) TeleportBody(*rb, true);
    }
    if (c.transform()->changeStamp() != c.stamp_) CheckCollider(c);
    ProcessColliders();
}

bool Physics3DWorldImpl::Step(float dt) {
    if (inStep || dispatching()) {
        Log::Error("Physics: a step cannot run inside another step or its contact handlers");
        return false;
    }
    // The negated test rejects NaN as well as zero and negative times.
    if (!(dt > 0.0f)) return false;
    // Stays set until after Flush, so a handler that calls Step from there is refused above.
    inStep = true;
    Sync();
    PrepareBodies(dt);
    // A single step of exactly dt; no interpolation, no motion states.
    world.stepSimulation(dt, 0);
    FinishMoves();
    WriteBack();
    CollectContacts();
    BuildStepEvents();
    Flush();
    inStep = false;
    return true;
}

}  // namespace engine
