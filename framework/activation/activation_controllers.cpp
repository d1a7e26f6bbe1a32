/*
 * Turns an on or off request into an applied state and, later, a reported end. SetActive applies
 * the change at once or through a delayed invoke, and the Apply methods then run the subclass hook
 * and the change event. The end arrives separately through the NotifyRuntime methods, called by an
 * animation, a LateUpdate or a hub that counts its children. The hub and the animator controllers
 * keep their objects on while closing and switch them off at that report; the slave defers only
 * while its master is opening.
 */
#include "framework/activation/activation_controllers.h"

#include <algorithm>

namespace KivActivation {

// ---- base ----------------------------------------------------------------------------------------

void ActivationControllerBase::Awake() {
    // OnAwake comes before the first set so that a hub has linked itself to its children before it
    // switches them; a child without that link could not report its closing.
    OnAwake();
    SetActive(active);  // the first set always applies: the scene's state takes the normal path
}

void ActivationControllerBase::SetActive(bool value) {
    // The stored state changes only in the Apply methods, so a request is compared with the
    // applied state and not with one still waiting for its delay.
    if (!firstActive && value == active) return;
    firstActive = false;
    if (value) {
        // With activeDelay 0.5, requests at 0 and 0.3 seconds give a single activation at 0.8.
        CancelInvoke("ApplyActivation");
        if (activeDelay <= 0) {
            ApplyActivation();
        } else {
            Invoke("ApplyActivation", activeDelay);
        }
    } else {
        CancelInvoke("ApplyDeactivation");
        if (deactiveDelay <= 0) {
            ApplyDeactivation();
        } else {
            Invoke("ApplyDeactivation", deactiveDelay);
        }
    }
}

void ActivationControllerBase::ApplyActivation() {
    // The state is stored before the hook and the event because OnActiveChange implementations
    // read Active() to choose what to do. The progress flag set next stays true until
    // NotifyRuntimeActivationEnd.
    active = true;
    activationInProgress = true;
    OnActiveChange();
    onActiveChange.InvokeGuarded(*this);
}

void ActivationControllerBase::ApplyDeactivation() {
    active = false;
    OnActiveChange();
    onActiveChange.InvokeGuarded(*this);
}

void ActivationControllerBase::NotifyRuntimeActivationEnd() {
    activationInProgress = false;
    OnActivationEnd();
    onActivationEnd.InvokeGuarded(*this);
}

void ActivationControllerBase::NotifyRuntimeDeactivationEnd() {
    // The hub is told before the controller's own hook, which may switch the object off. A hub is
    // itself a controller and ends through here too, so nested hubs pass their closing upward.
    if (ActivationControllerHub* hub = activationControllerHub.Get())
        hub->NotifyRuntimeChildDeactivationEnd();
    OnDeactivationEnd();
    onDeactivationEnd.InvokeGuarded(*this);
}

// ---- hub -----------------------------------------------------------------------------------------

void ActivationControllerHub::OnAwake() {
    for (auto& c : controllers) {
        if (ActivationControllerBase* child = c.Get()) child->SetActivationControllerHub(this);
    }
}

void ActivationControllerHub::OnActiveChange() {
    // Only switching on touches the hub's object here; switching off waits for OnDeactivationEnd,
    // so children can still animate under it.
    if (Active() && controlObjectActivation) gameObject()->SetActive(true);
    activatedChildrenCount = 0;
    // A child may change the list (or go) while it is switched: walk a copy of the handles.
    const std::vector<engine::Ref<ActivationControllerBase>> children = controllers;
    for (const auto& c : children) {
        ActivationControllerBase* child = c.Get();
        if (!child) continue;
        // Counted before the switch, so a child that reports from within SetActive is already
        // included. Empty handles are not counted, as they could never report.
        ++activatedChildrenCount;
        child->SetActive(Active());
    }
}

void ActivationControllerHub::NotifyRuntimeChildDeactivationEnd() {
    // With three children closing over time the count goes 3, 2, 1, 0, and the third report ends
    // the hub's own closing.
    if (--activatedChildrenCount <= 0) NotifyRuntimeDeactivationEnd();
}

void ActivationControllerHub::OnDeactivationEnd() {
    if (controlObjectActivation) gameObject()->SetActive(false);
}

// ---- animator ------------------------------------------------------------------------------------

void ActivationController_Animator::OnActiveChange() {
    if (Active()) {
        UpdateControlledObjects();
        return;
    }
    // The closing animation's end reports back; without a running animator nothing closes.
    if (engine::Animator* a = animator.Get(); a && a->isActiveAndEnabled())
        a->SetTrigger(deactiveTriggerName);
}

// Reads the current state instead of assuming a closing: if the controller was switched on again
// before the closing's report arrives, the objects stay on.
void ActivationController_Animator::UpdateControlledObjects() {
    if (controlAnimatorActivation) {
        if (engine::Animator* a = animator.Get()) a->SetEnabled(Active());
    }
    if (controlObjectActivation) gameObject()->SetActive(Active());
}

void ActivationController_Animator_DeactivateAnimationEnd::OnStateEnter(engine::Animator& animator,
                                                                        const engine::AnimatorStateInfo&,
                                                                        int) {
    if (auto* c = animator.GetComponent<ActivationController_Animator>()) c->NotifyRuntimeDeactivationEnd();
}

// ---- play and reverse ----------------------------------------------------------------------------

bool ActivationController_Animator_PlayAndReverse::AnimatorReady() const {
    engine::Animator* a = animator.Get();
    return a && a->isInitialized();
}

float ActivationController_Animator_PlayAndReverse::RawTime() const {
    if (!AnimatorReady()) return 0;
    // Clamped because a looping or overrunning state can pass 1: a time of 1.7 reads as 1, which
    // LateUpdate takes as finished.
    return std::clamp(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f, 1.0f);
}

void ActivationController_Animator_PlayAndReverse::UpdateControlledObjects() {
    if (engine::Animator* a = animator.Get()) a->SetEnabled(Active());
    if (controlObjectActivation) gameObject()->SetActive(Active());
}

void ActivationController_Animator_PlayAndReverse::OnEnable() {
    if (AnimatorReady()) {
        engine::Animator* a = animator.Get();
        // Poses the animation at enableTime and holds it there: the speed is zeroed and a
        // zero-length evaluation applies the pose without advancing it.
        a->Play(a->GetCurrentAnimatorStateInfo(0).name, 0, enableTime);
        a->SetFloat(speedParameterName, 0);
        a->Evaluate(0);
    }
    // The next Play starts from an end of the animation, not from the enableTime pose.
    firstPlay = true;
    UpdateControlledObjects();
}

void ActivationController_Animator_PlayAndReverse::OnActiveChange() {
    // Switching on brings the object (and so the animator) up first; the play needs the
    // animator initialised.
    if (Active()) {
        UpdateControlledObjects();
        if (AnimatorReady()) Play(1);
    } else if (AnimatorReady()) {
        Play(-1);
    }
}

void ActivationController_Animator_PlayAndReverse::Play(float direction) {
    // Reversed, opening plays from raw time 1 down to 0 while CurrentTime still rises from 0 to 1,
    // so LateUpdate needs no case for it.
    if (reverse) direction = -direction;
    // A change midway continues from the present pose: closing at 0.4 of an unreversed opening
    // runs back from 0.4 instead of jumping to 1.
    float from = RawTime();
    if (firstPlay) from = direction >= 0 ? 0.0f : 1.0f;
    firstPlay = false;
    engine::Animator& a = *animator;
    const std::string state = stateName.empty() ? a.GetCurrentAnimatorStateInfo(0).name : stateName;
    a.Play(state, 0, from);
    a.SetFloat(speedParameterName, direction * speed);
}

void ActivationController_Animator_PlayAndReverse::LateUpdate() {
    // The ends are found by polling the time, so no animation event is needed. An unreversed
    // controller whose animator is not initialised reads 0 and reports its closing here at once.
    if (!Active() && CurrentTime() <= 0) NotifyRuntimeDeactivationEnd();
    if (ActivationInProgress() && CurrentTime() >= 1) NotifyRuntimeActivationEnd();
}

// ---- slave ---------------------------------------------------------------------------------------

void ActivationController_Animator_Slave::Awake() {
    OnAwake();
    if (ActivationControllerBase* m = master.Get()) {
        // The handler reads Active() when the master's opening ends, so it applies the slave's
        // state of that moment and completes a switch-off that OnActiveChange left waiting.
        token_ = m->onActivationEnd.Add(
            this, [this](ActivationControllerBase&) { gameObject()->SetActive(Active()); });
    }
}

void ActivationController_Animator_Slave::OnDestroy() {
    if (ActivationControllerBase* m = master.Get()) m->onActivationEnd.Remove(token_);
}

void ActivationController_Animator_Slave::OnActiveChange() {
    if (Active()) {
        gameObject()->SetActive(true);
        return;
    }
    ActivationControllerBase* m = master.Get();
    if (m && m->ActivationInProgress()) return;  // the master's opening end switches it off
    gameObject()->SetActive(false);
}

// ---- small components ----------------------------------------------------------------------------

void ActivateAnimatorOnEnable::OnEnable() {
    if (!animator) animator = GetComponent<engine::Animator>();
    if (engine::Animator* a = animator.Get()) a->SetEnabled(true);
}

}  // namespace KivActivation
