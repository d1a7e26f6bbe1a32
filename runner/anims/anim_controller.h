// A character model's animation state machine: one animation in charge, switched when the track
// asks for another move type (the old one ends over its time, the new one starts over its own),
// the movement gate, turning, the ragdoll switch and the dances.
#pragma once

#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/core.h"
#include "engine/physics3d/physics3d.h"
#include "runner/track/stage_script.h"

namespace runner {

class ActorControllerBase;
class AnimationBase;

class AnimController : public engine::Component {
    ENGINE_COMPONENT(AnimController, "Runner.AnimController")

  public:
    static constexpr int LAYERCOUNT = 13;
    static constexpr float kPelvisPushFactor = 0.55f;

    MoveType currentMoveType = MoveType::run;
    engine::Ref<engine::Animator> anim;
    std::vector<engine::Ref<AnimationBase>> anims;
    engine::Ref<engine::Ragdoll> ragdollUtility;
    engine::Ref<engine::RigidBody> pelvis;
    engine::Vec3 pelvisLocalPosition;
    bool isRagdollActive = false;
    engine::Ref<AnimationBase> currentAnim;
    engine::Ref<engine::RigidBody> rigid;
    engine::Ref<engine::RigidBody> innerRigid;
    engine::Ref<engine::CapsuleCollider> innerCapsule;
    engine::Ref<ActorControllerBase> actor;
    engine::Vec3 _lastMovementDirection = engine::Vec3::Forward();
    bool isStoping = false;

    void Move(const MovementData& movementData, ActorControllerBase& mover);
    void ChangeAnimTo(MoveType newMoveType);
    void SetTurn(engine::Vec3 lookPosition);
    static float DotVertical(engine::Vec3 a, engine::Vec3 b);
    void UpdateLayer(int activeLayerIndex);
    void AddRagdollForce(engine::Vec3 force);
    void EnableRagdoll(engine::Vec3 force);
    void DisableRagdoll();
    void SetInnerState(bool state);
    void ResetRigid();
    void ResetBoolVariables();
    void ReSpawnPlayer(MoveType moveType);
    void ResetAnim();
    void StartDance(int danceId);
    void StartLoseDance() { StartDance(engine::Random::Range(15, 20)); }
    void Stop() { isStoping = true; }
    float GetAnimForward() const;
    float GetForward() const { return anim ? anim->GetFloat("Forward") : 0.0f; }
    void UpdateForward(float value) {
        if (anim) anim->SetFloat("Forward", value);
    }
    AnimationBase* AnimFor(MoveType type) const;

    void Reflect(engine::Reflector& r) override;

  protected:
    void Awake() override;
    void Update() override;

  private:
    engine::Routine ChangeAnim(MoveType newMoveType);
    engine::Routine RagdollTimeout();
};

}  // namespace runner
