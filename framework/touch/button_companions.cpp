/*
 * Links a logical button's events to scene actions, a log line and a UI button. These components
 * subscribe in Awake and give their tokens back in OnDestroy, so disabling them in between does
 * not end the subscription. The animator check at the end stands apart: it uses no events and
 * looks at the UI button's state every frame.
 */
#include "framework/touch/button_companions.h"

namespace KivButton {

void ButtonActionTrigger::Awake() {
    if (Button* b = button.Get()) {
        // OnDestroy must remove the token from the button it came from, even when `button` has
        // been changed since.
        subscribed_ = b;
        token_ = EventOf(*b).Add(this, [this] { OnEvent(); });
    }
}

void ButtonActionTrigger::OnDestroy() {
    if (Button* b = subscribed_.Get()) EventOf(*b).Remove(token_);
}

void kivButton_Debug_OnClick::Awake() {
    button = GetComponent<Button>();
    if (Button* b = button.Get())
        token_ = b->onClick.Add(this, [this] { engine::Log::Info("On Click : " + DescribeForLog(), this); });
}

void kivButton_Debug_OnClick::OnDestroy() {
    if (Button* b = button.Get()) b->onClick.Remove(token_);
}

void ControlUIButtonWithKivButton::Awake() {
    Button* b = button.Get();
    if (!b) return;
    subscribed_ = b;
    down_ = b->onDown.Add(this, [this] { OnDown(); });
    up_ = b->onUp.Add(this, [this] { OnUp(); });
    click_ = b->onClick.Add(this, [this] { OnClick(); });
}

void ControlUIButtonWithKivButton::OnDestroy() {
    if (Button* b = subscribed_.Get()) {
        b->onDown.Remove(down_);
        b->onUp.Remove(up_);
        b->onClick.Remove(click_);
    }
}

// One event object is reused for all events and reset on each call, so a handler that kept a
// reference would see it change.
engine::PointerEventData& ControlUIButtonWithKivButton::EventData() {
    if (!eventData) eventData = std::make_unique<engine::PointerEventData>();
    eventData->Reset();
    return *eventData;
}

void ControlUIButtonWithKivButton::OnDown() {
    engine::GameObject* target = uiButton ? uiButton->gameObject() : nullptr;
    if (!target) return;
    engine::ExecuteEvents::Execute<engine::IPointerEnterHandler>(target, EventData());
    engine::ExecuteEvents::Execute<engine::IPointerDownHandler>(target, EventData());
}

void ControlUIButtonWithKivButton::OnUp() {
    if (engine::GameObject* target = uiButton ? uiButton->gameObject() : nullptr)
        engine::ExecuteEvents::Execute<engine::IPointerUpHandler>(target, EventData());
}

// The logical button raises onClick before onUp, so the UI button gets its click before the
// pointer up.
void ControlUIButtonWithKivButton::OnClick() {
    if (engine::GameObject* target = uiButton ? uiButton->gameObject() : nullptr)
        engine::ExecuteEvents::Execute<engine::IPointerClickHandler>(target, EventData());
}

void EnforceDeactivateStateWhenButtonNotInteractable::LateUpdate() {
    engine::Button* ui = uiButton.Get();
    if (!ui) return;
    engine::Animator* animator = ui->GetComponent<engine::Animator>();
    if (!animator || !animator->isInitialized()) return;
    const auto& triggers = ui->animationTriggers;
    const engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
    if (ui->isInteractable()) {
        if (!state.IsName(triggers.normalTrigger)) animator->Evaluate(0);
        return;
    }
    // State names are compared with trigger names, so layer 0 of the animator needs a state named
    // like the trigger; without one the trigger would be set again every frame.
    if (state.IsName(triggers.disabledTrigger)) return;
    animator->SetTrigger(triggers.disabledTrigger);
    animator->Evaluate(0);
}

}  // namespace KivButton
