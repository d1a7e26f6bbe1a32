/*
 * Gives the movement animations their common parts: references to the racer's components, a
 * default blend, a start timer and the layer cross-fade. A subclass's StartAnim usually runs
 * ChangeAnim and StartWait side by side, so the fade and the readiness delay are independent of
 * each other. The path helpers go through the racer's controller to its current stage and do
 * nothing when either is missing.
 */
#include "runner/anims/animation_base.h"

#include "runner/actors/actor_controller_base.h"
#include "runner/anims/anim_controller.h"

namespace runner {

void AnimationBase::Awake() {
    control = GetComponentInParent<ActorControllerBase>();
    rigid = GetComponentInParent<engine::RigidBody>();
    anim = GetComponent<engine::Animator>();
    animControl = GetComponent<AnimController>();
    if (anim) anim->applyRootMotion = true;
}

void AnimationBase::Move() {
    forward = 1.0f;
    if (anim) anim->SetFloat("Forward", 1.0f);
}

void AnimationBase::Stop() {
    forward = 0.0f;
    if (anim) anim->SetFloat("Forward", 0.0f);
}

void AnimationBase::ResetRigid() {
    engine::RigidBody* body = rigid.Get();
    if (!body) return;
    body->SetVelocity({});
    body->SetAngularVelocity({});
    body->SetIsKinematic(true);
}

engine::Routine AnimationBase::StartWait() {
    co_await engine::WaitForSeconds{startDuration};
    isReady = true;
}

engine::Routine AnimationBase::ChangeAnim() {
    if (!anim) {
        // The animator gets one more chance after a physics step; without it the fade is given up.
        co_await engine::WaitForFixedUpdate{};
        anim = GetComponent<engine::Animator>();
        if (!anim) co_return;
    }
    const int layers = std::min(totalIndexCount, anim->layerCount());
    int old = -1;
    for (int i = 0; i < layers; ++i) {
        // Only another layer at exactly full weight counts as the outgoing one. If there is none,
        // as when this layer is already in charge, the weight is set without a fade.
        if (i != layerIndex && anim->GetLayerWeight(i) == 1.0f) {
            old = i;
            break;
        }
    }
    if (old < 0) {
        anim->SetLayerWeight(layerIndex, 1.0f);
        co_return;
    }
    // At a physics step of 0.02 s the weight rises by 0.04, so about 25 steps fill the half
    // second. The two lines after the loop set the exact end weights whatever the rounding.
    float time = kCrossFadeSeconds, w = 0.0f;
    while (time > 0.0f) {
        anim->SetLayerWeight(layerIndex, w);
        anim->SetLayerWeight(old, 1.0f - w);
        const float step = engine::Time::fixedDeltaTime();
        w += 2.0f * step;
        time -= step;
        co_await engine::WaitForFixedUpdate{};
    }
    anim->SetLayerWeight(layerIndex, 1.0f);
    anim->SetLayerWeight(old, 0.0f);
}

engine::Transform* AnimationBase::RacerTransform() const {
    return transform()->parent() ? transform()->parent() : transform();
}

StageScript* AnimationBase::Stage() const {
    return control ? control->CurrentStage() : nullptr;
}

void AnimationBase::SnapToPath(engine::Transform* target) {
    StageScript* stage = Stage();
    if (!stage || !target || !control) return;
    target->SetPosition(stage->ReCalculateCurrentPosition(control.Get()));
}

bool AnimationBase::InMotionState() const {
    return anim && anim->GetCurrentAnimatorStateInfo(layerIndex).IsTag("Motion");
}

void AnimationBase::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("totalIndexCount", totalIndexCount);
    r("moveType", moveType);
    r("startDuration", startDuration);
    r("endDuration", endDuration);
    r("layerIndex", layerIndex);
}

}  // namespace runner
