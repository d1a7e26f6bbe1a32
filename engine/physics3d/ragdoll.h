// A ragdoll utility: the bones are the rigid bodies of `skeletonRoot` and below (below its own
// object when none is set; its own body, if any, is never a bone). Off, the bones are kinematic and follow
// their transforms (the animation); on, they go dynamic with gravity and their colliders on; off again, they
// stop and turn kinematic.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/physics3d/rigidbody3d.h"

namespace engine {

class Ragdoll : public Component {
    ENGINE_COMPONENT(Ragdoll, "Engine.Ragdoll")

  public:
    Ref<Transform> skeletonRoot;

    const std::vector<Ref<RigidBody>>& bones() const { return bones_; }
    bool isRagdoll() const { return on_; }
    void EnableRagdoll();
    void DisableRagdoll();
    // Finds the bones again (after the skeleton changed).
    void CollectBones();

    void Reflect(Reflector& r) override {
        Component::Reflect(r);
        r("skeletonRoot", skeletonRoot);
    }

  protected:
    void Awake() override;

  private:
    void SetBones(bool dynamic);
    std::vector<Ref<RigidBody>> bones_;
    bool on_ = false;
};

}  // namespace engine
