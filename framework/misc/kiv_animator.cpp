/*
 * Forwards parameters to an animator and acts on animators and transforms at fixed points of a
 * component's life. Names queued by SetTrigger wait in a list that LateUpdate empties each frame.
 */
#include "framework/misc/kiv_animator.h"

namespace KivAnimator {

void EnhancedAnimatorController::SetTrigger(const std::string& name, bool resetOnNextFrame) {
    if (engine::Animator* a = animator.Get()) a->SetTrigger(name);
    if (resetOnNextFrame) triggerToResetNames.push_back(name);
}

void EnhancedAnimatorController::SetBool(const std::string& name, bool value) {
    if (engine::Animator* a = animator.Get()) a->SetBool(name, value);
}

void EnhancedAnimatorController::SetFloat(const std::string& name, float value) {
    if (engine::Animator* a = animator.Get()) a->SetFloat(name, value);
}

void EnhancedAnimatorController::LateUpdate() {
    if (engine::Animator* a = animator.Get()) {
        for (const std::string& name : triggerToResetNames) a->ResetTrigger(name);
    }
    // Cleared even without an animator, so names queued meanwhile are not reset on one assigned
    // later.
    triggerToResetNames.clear();
}

void ForceAnimatorUpdateOnEnable::OnEnable() {
    if (engine::Animator* a = animator.Get()) a->Evaluate(0);
}

// OnDisable writes these values back, so placement changes made after waking last only until the
// next disable.
void ResetTransformToInitialValuesOnDisable::Awake() {
    localPosition = transform()->localPosition();
    localRotation = transform()->localRotation();
    localScale = transform()->localScale();
}

void ResetTransformToInitialValuesOnDisable::OnDisable() {
    transform()->SetLocalPositionAndRotation(localPosition, localRotation);
    transform()->SetLocalScale(localScale);
}

void StateHook_DeactivateAnimator::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&,
                                                int) {
    // Evaluate below can enter this state again before it returns. The nested call leaves here,
    // which stops the recursion and leaves the disabling to the outer call.
    if (forceUpdate) return;
    if (forceUpdateBeforeDeactivation) {
        forceUpdate = true;
        animator.Evaluate(0);
        forceUpdate = false;
    }
    animator.SetEnabled(false);
}

}  // namespace KivAnimator
