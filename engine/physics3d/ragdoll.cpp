/*
 * Gathers the rigid bodies under a root at Awake and switches them as a group between kinematic
 * with colliders off and dynamic with gravity and colliders on.
 */
#include "engine/physics3d/ragdoll.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics3d/collider3d.h"

namespace engine {

void Ragdoll::Awake() {
    CollectBones();
    SetBones(false);
}

void Ragdoll::CollectBones() {
    bones_.clear();
    RigidBody* own = GetComponent<RigidBody>();
    const Component* from = this;
    if (Transform* root = skeletonRoot.Get()) from = root;
    for (RigidBody* b : from->GetComponentsInChildren<RigidBody>(true))
        if (b != own) bones_.emplace_back(b);
}

void Ragdoll::SetBones(bool dynamic) {
    for (auto& ref : bones_) {
        RigidBody* b = ref.Get();
        if (!b) continue;
        // Velocities are cleared before the switch, because SetVelocity does not reach the library
        // body of a body that is already kinematic.
        if (!dynamic) {
            b->SetVelocity({});
            b->SetAngularVelocity({});
        }
        b->SetIsKinematic(!dynamic);
        b->SetUseGravity(true);
        for (Collider* c : b->gameObject()->GetComponents<Collider>()) c->SetEnabled(dynamic);
    }
}

void Ragdoll::EnableRagdoll() {
    on_ = true;
    SetBones(true);
}

void Ragdoll::DisableRagdoll() {
    on_ = false;
    SetBones(false);
}

}  // namespace engine
