// Activation controllers: components with an on/off state whose changes may wait for a delay,
// play an opening or closing animation, and report when the opening or closing has ended, so
// objects go inactive only after their closing. A hub groups child controllers and goes off only
// once every child has finished closing.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/core.h"

namespace KivActivation {

class ActivationControllerHub;

class ActivationControllerBase : public engine::Component {
    ENGINE_COMPONENT(ActivationControllerBase, "KivActivation.ActivationControllerBase")
  public:
    engine::Event<ActivationControllerBase&> onActiveChange;
    engine::Event<ActivationControllerBase&> onActivationEnd;
    engine::Event<ActivationControllerBase&> onDeactivationEnd;

    // Settings; `active` is the state the scene starts with, applied when the component wakes.
    bool active = false;
    float activeDelay = 0;
    float deactiveDelay = 0;

    bool Active() const { return active; }
    // Switches on or off. The first set always applies; later sets of the current state do
    // nothing. A delayed change takes effect after its delay in game time; asking again for it
    // restarts the delay.
    void SetActive(bool value);
    bool ActivationInProgress() const { return activationInProgress; }
    ActivationControllerHub* GetActivationControllerHub() const { return activationControllerHub.Get(); }
    void SetActivationControllerHub(ActivationControllerHub* hub) { activationControllerHub = hub; }

    // The opening / closing has ended.
    void NotifyRuntimeActivationEnd();
    void NotifyRuntimeDeactivationEnd();

    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("active", active);
        r("activeDelay", activeDelay);
        r("deactiveDelay", deactiveDelay);
    }
    static void RegisterMethods(engine::MethodTable& m) {
        m.Add("ApplyActivation", &ActivationControllerBase::ApplyActivation);
        m.Add("ApplyDeactivation", &ActivationControllerBase::ApplyDeactivation);
        m.Add("NotifyRuntimeActivationEnd", &ActivationControllerBase::NotifyRuntimeActivationEnd);
        m.Add("NotifyRuntimeDeactivationEnd", &ActivationControllerBase::NotifyRuntimeDeactivationEnd);
    }

    void Awake() override;

  protected:
    ActivationControllerBase() = default;
    virtual void OnActiveChange() = 0;
    virtual void OnActivationEnd() {}
    virtual void OnDeactivationEnd() {}
    virtual void OnAwake() {}

  private:
    void ApplyActivation();
    void ApplyDeactivation();

    bool activationInProgress = false;
    bool firstActive = true;
    engine::Ref<ActivationControllerHub> activationControllerHub;
};

class ActivationControllerHub : public ActivationControllerBase {
    ENGINE_COMPONENT(ActivationControllerHub, "KivActivation.ActivationControllerHub")
  public:
    bool controlObjectActivation = true;
    std::vector<engine::Ref<ActivationControllerBase>> controllers;
    int activatedChildrenCount = 0;

    // One child has finished closing.
    void NotifyRuntimeChildDeactivationEnd();

    void Reflect(engine::Reflector& r) override {
        ActivationControllerBase::Reflect(r);
        r("controlObjectActivation", controlObjectActivation);
        r("controllers", controllers);
    }

  protected:
    void OnAwake() override;
    void OnActiveChange() override;
    void OnDeactivationEnd() override;
};

// Opens by activating its object (and animator); closes through the animator's "deactive"
// trigger, whose closing state reports the end.
class ActivationController_Animator : public ActivationControllerBase {
    ENGINE_COMPONENT(ActivationController_Animator, "KivActivation.ActivationController_Animator")
  public:
    bool controlAnimatorActivation = true;
    bool controlObjectActivation = true;
    std::string deactiveTriggerName = "deactive";
    engine::Ref<engine::Animator> animator;

    // For an animation event at the end of the closing.
    void DeactivateAnimationEnd() { NotifyRuntimeDeactivationEnd(); }

    void Reflect(engine::Reflector& r) override {
        ActivationControllerBase::Reflect(r);
        r("controlAnimatorActivation", controlAnimatorActivation);
        r("controlObjectActivation", controlObjectActivation);
        r("deactiveTriggerName", deactiveTriggerName);
        r("animator", animator);
    }
    static void RegisterMethods(engine::MethodTable& m) {
        ActivationControllerBase::RegisterMethods(m);
        m.Add("DeactivateAnimationEnd", &ActivationController_Animator::DeactivateAnimationEnd);
    }

  protected:
    void OnActiveChange() override;
    void OnDeactivationEnd() override { UpdateControlledObjects(); }

  private:
    void UpdateControlledObjects();
};

// Plays one animation forward to open and backward to close.
class ActivationController_Animator_PlayAndReverse : public ActivationControllerBase {
    ENGINE_COMPONENT(ActivationController_Animator_PlayAndReverse,
                     "KivActivation.ActivationController_Animator_PlayAndReverse")
  public:
    bool controlObjectActivation = true;
    engine::Ref<engine::Animator> animator;
    bool reverse = false;
    float speed = 1;
    std::string speedParameterName = "speed";
    // Empty: the animator's current state.
    std::string stateName;
    float enableTime = 0;

    void Reflect(engine::Reflector& r) override {
        ActivationControllerBase::Reflect(r);
        r("controlObjectActivation", controlObjectActivation);
        r("animator", animator);
        r("reverse", reverse);
        r("speed", speed);
        r("speedParameterName", speedParameterName);
        r("stateName", stateName);
        r("enableTime", enableTime);
    }

    // Normalised time of the current state, 0..1 (0 while the animator is not initialised).
    float RawTime() const;
    // The raw time, or 1 minus it when reversed.
    float CurrentTime() const { return reverse ? 1.0f - RawTime() : RawTime(); }

    void OnEnable() override;

  protected:
    void OnActiveChange() override;
    void OnDeactivationEnd() override { UpdateControlledObjects(); }
    void LateUpdate() override;

  private:
    bool AnimatorReady() const;
    void UpdateControlledObjects();
    void Play(float direction);
    bool firstPlay = true;
};

// Follows a master's animated opening: switches its object on at once, and off only once the
// master's opening has ended.
class ActivationController_Animator_Slave : public ActivationControllerBase {
    ENGINE_COMPONENT(ActivationController_Animator_Slave, "KivActivation.ActivationController_Animator_Slave")
  public:
    engine::Ref<ActivationControllerBase> master;

    void Reflect(engine::Reflector& r) override {
        ActivationControllerBase::Reflect(r);
        r("master", master);
    }
    // Subscribes to the master; applies no initial state.
    void Awake() override;
    void OnDestroy() override;

  protected:
    void OnActiveChange() override;

  private:
    engine::EventToken token_;
};

// Animation-state behaviour: the closing state's entry reports the end to the object's animator
// controller.
class ActivationController_Animator_DeactivateAnimationEnd : public engine::StateBehaviour {
  public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) override;
};

// Animation-state behaviour: entering the state disables the animator.
class DeactivateAnimatorOnStateEnter : public engine::StateBehaviour {
  public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) override {
        animator.SetEnabled(false);
    }
};

// Enables its animator (the one of its own object when none is set) whenever it is enabled.
class ActivateAnimatorOnEnable : public engine::Component {
    ENGINE_COMPONENT(ActivateAnimatorOnEnable, "KivActivation.ActivateAnimatorOnEnable")
  public:
    engine::Ref<engine::Animator> animator;
    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("animator", animator);
    }
    void OnEnable() override;
};

}  // namespace KivActivation
