// The base of a character model's movement animations, one per move type: readiness, the run
// blend it reports, and the cross-fade of its animator layer against the one in charge.
#pragma once

#include "engine/anim/animator.h"
#include "engine/core/core.h"
#include "engine/physics3d/physics3d.h"
#include "runner/track/stage_script.h"

namespace runner {

class ActorControllerBase;
class AnimController;

class AnimationBase : public engine::Component, public engine::AnimatorMoveHandler {
    ENGINE_COMPONENT(AnimationBase, "Runner.AnimationBase")

  public:
    static constexpr float kCrossFadeSeconds = 0.5f;

    engine::Ref<engine::Animator> anim;
    int totalIndexCount = 13;
    engine::Ref<engine::RigidBody> rigid;
    engine::Ref<ActorControllerBase> control;
    engine::Ref<AnimController> animControl;
    MoveType moveType = MoveType::run;
    float startDuration = 0.0f;
    float endDuration = 0.0f;
    float forward = 0.0f;
    int layerIndex = 0;
    bool isReady = false;

    virtual void Move();
    virtual void Stop();
    virtual void StartAnim() {}
    virtual void EndAnim(bool /*resetFoward*/) {}
    // A jump request (swing and trampoline); the others have none.
    virtual void Jump() {}
    // The layer cross-fade every start runs, on physics steps.
    engine::Routine ChangeAnim();
    // The racer's body: still and kinematic (no body: nothing).
    void ResetRigid();
    void OnAnimatorMove(engine::Animator&) override {}

    void Reflect(engine::Reflector& r) override;

  protected:
    void Awake() override;
    // The racer's object (the model's parent) and its stage.
    engine::Transform* RacerTransform() const;
    StageScript* Stage() const;
    // Puts the given object back onto the stage path at the point nearest to it.
    void SnapToPath(engine::Transform* target);
    bool InMotionState() const;
    // Ready once the start has run for `startDuration`.
    engine::Routine StartWait();
};

}  // namespace runner
