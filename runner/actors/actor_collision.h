// A racer of the bonus crowd: its formation triggers ("MovePoint", "BonusSuccess") reported to the
// formation controller, and its walk to a formation place.
#pragma once

#include "engine/core/core.h"

namespace runner {

class ActorControllerBase;

class ActorCollision : public engine::Component {
    ENGINE_COMPONENT(ActorCollision, "Runner.ActorCollision")

  public:
    static constexpr float kArrivedDistance = 0.15f;
    static constexpr float kRunStep = 0.04f;

    float turnSpeed = 2.3f;
    float moveSpeed = 2.0f;
    float forward = 0.0f;

    // One frame of the walk to the target: faster up to a full run, turning towards it at most
    // turnSpeed radians a second; nothing once within 0.15 of it.
    void MoveToTarget(engine::Vec3 target);
    void OnTrigger(engine::Collider& other);

    void Reflect(engine::Reflector& r) override;

  protected:
    void Start() override;
};

}  // namespace runner
