// Components that steer animators: triggers that do not outlive their frame, a zero-time step on
// enable, the local placement put back on disable, and a state hook that switches its animator off.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/core.h"

namespace KivAnimator {

class EnhancedAnimatorController : public engine::Component {
    ENGINE_COMPONENT(EnhancedAnimatorController, "KivAnimator.EnhancedAnimatorController")
  public:
    engine::Ref<engine::Animator> animator;
    std::vector<std::string> triggerToResetNames;

    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("animator", animator);
    }

    // With resetOnNextFrame, a trigger no state took this frame is reset after the frame's updates.
    void SetTrigger(const std::string& name, bool resetOnNextFrame);
    void SetBool(const std::string& name, bool value);
    void SetFloat(const std::string& name, float value);

  protected:
    void LateUpdate() override;
};

class ForceAnimatorUpdateOnEnable : public engine::Component {
    ENGINE_COMPONENT(ForceAnimatorUpdateOnEnable, "KivAnimator.ForceAnimatorUpdateOnEnable")
  public:
    engine::Ref<engine::Animator> animator;

  protected:
    void Awake() override { animator = GetComponent<engine::Animator>(); }
    void OnEnable() override;
};

class ResetTransformToInitialValuesOnDisable : public engine::Component {
    ENGINE_COMPONENT(ResetTransformToInitialValuesOnDisable,
                     "KivAnimator.ResetTransformToInitialValuesOnDisable")
  public:
    engine::Vec3 localPosition;
    engine::Quat localRotation;
    engine::Vec3 localScale{1, 1, 1};

  protected:
    void Awake() override;
    void OnDisable() override;
};

// On entering its state: optionally steps the animator by zero time first (the re-entry this
// causes is stopped by the guard), then disables the animator.
class StateHook_DeactivateAnimator : public engine::StateBehaviour {
  public:
    bool forceUpdateBeforeDeactivation = false;
    bool forceUpdate = false;

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
    void Reflect(engine::Reflector& r) override {
        r("forceUpdateBeforeDeactivation", forceUpdateBeforeDeactivation);
    }
};

}  // namespace KivAnimator
