// One selectable character model under a racer: its id, mesh, and the inner object (first child)
// whose body is shifted sideways into the racer's lane.
#pragma once

#include "engine/anim/animator.h"
#include "engine/core/core.h"
#include "engine/core/render/render.h"
#include "engine/core/single_instance.h"
#include "engine/physics3d/physics3d.h"

namespace runner {

class AnimController;

class CharacterBase : public engine::Component {
    ENGINE_COMPONENT(CharacterBase, "Runner.CharacterBase")

  public:
    int characterId = 0;
    engine::Ref<AnimController> animController;
    engine::Ref<engine::Renderer> meshRenderer;
    engine::Ref<engine::GameObject> InnerGameObject;
    engine::Ref<engine::RigidBody> _rigidbody;
    float _positionOffset = 0.0f;

    float PositionOffset() const { return _positionOffset; }
    void SetPositionOffset(float offset);
    void ResetPlayer();
    engine::Animator* Animator() const { return animator_.Get(); }

    void Reflect(engine::Reflector& r) override;

  protected:
    void Awake() override;
    void Update() override;

  private:
    engine::Ref<engine::Animator> animator_;
};

}  // namespace runner
