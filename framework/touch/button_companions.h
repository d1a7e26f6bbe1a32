// Small components around a logical button: scene actions on its events, a click logger, a UI
// button driven by it, and an animated UI button kept in its disabled look while not interactable.
#pragma once

#include <memory>

#include "engine/anim/animator.h"
#include "engine/core/core.h"
#include "engine/ui/event_data.h"
#include "engine/ui/selectable.h"
#include "framework/touch/button.h"

namespace KivButton {

// Runs `onEvent` on one event of `button`; subscribed while the component lives.
class ButtonActionTrigger : public engine::Component {
  public:
    engine::Ref<Button> button;
    engine::SceneEvent<> onEvent;

    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("button", button);
        r("onEvent", onEvent);
    }
    void Awake() override;
    void OnDestroy() override;
    void OnEvent() { onEvent.Invoke(); }

  protected:
    ButtonActionTrigger() = default;
    // The button's event this trigger follows.
    virtual engine::Event<>& EventOf(Button& b) const = 0;

  private:
    engine::Ref<Button> subscribed_;
    engine::EventToken token_;
};

class ButtonActionTrigger_OnClick : public ButtonActionTrigger {
    ENGINE_COMPONENT(ButtonActionTrigger_OnClick, "KivButton.ButtonActionTrigger_OnClick")
  protected:
    engine::Event<>& EventOf(Button& b) const override { return b.onClick; }
};
class ButtonActionTrigger_OnDown : public ButtonActionTrigger {
    ENGINE_COMPONENT(ButtonActionTrigger_OnDown, "KivButton.ButtonActionTrigger_OnDown")
  protected:
    engine::Event<>& EventOf(Button& b) const override { return b.onDown; }
};
class ButtonActionTrigger_OnHold : public ButtonActionTrigger {
    ENGINE_COMPONENT(ButtonActionTrigger_OnHold, "KivButton.ButtonActionTrigger_OnHold")
  protected:
    engine::Event<>& EventOf(Button& b) const override { return b.onHold; }
};
class ButtonActionTrigger_OnUp : public ButtonActionTrigger {
    ENGINE_COMPONENT(ButtonActionTrigger_OnUp, "KivButton.ButtonActionTrigger_OnUp")
  protected:
    engine::Event<>& EventOf(Button& b) const override { return b.onUp; }
};

// Logs "On Click : " with its own text form on every click of the button of its object.
class kivButton_Debug_OnClick : public engine::Component {
    ENGINE_COMPONENT(kivButton_Debug_OnClick, "KivButton.kivButton_Debug_OnClick")
  public:
    engine::Ref<Button> button;
    void Awake() override;
    void OnDestroy() override;

  private:
    engine::EventToken token_;
};

// Sends a UI button pointer enter and down on the logical button's down, up on its up and a
// click on its click, so any touch zone can drive a canvas button's look and click.
class ControlUIButtonWithKivButton : public engine::Component {
    ENGINE_COMPONENT(ControlUIButtonWithKivButton, "KivButton.ControlUIButtonWithKivButton")
  public:
    engine::Ref<Button> button;
    engine::Ref<engine::Button> uiButton;

    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("button", button);
        r("uiButton", uiButton);
    }
    void Awake() override;
    void OnDestroy() override;

  private:
    engine::PointerEventData& EventData();
    void OnDown();
    void OnUp();
    void OnClick();

    std::unique_ptr<engine::PointerEventData> eventData;
    engine::Ref<Button> subscribed_;
    engine::EventToken down_, up_, click_;
};

// After all per-frame work: while the UI button is not interactable its animator is held in the
// disabled trigger's state; otherwise the normal state is re-applied. Without an animator nothing.
class EnforceDeactivateStateWhenButtonNotInteractable : public engine::Component {
    ENGINE_COMPONENT(EnforceDeactivateStateWhenButtonNotInteractable,
                     "KivButton.EnforceDeactivateStateWhenButtonNotInteractable")
  public:
    engine::Ref<engine::Button> uiButton;
    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("uiButton", uiButton);
    }

  protected:
    void LateUpdate() override;
};

}  // namespace KivButton
