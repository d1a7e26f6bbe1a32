// The logical button that input controllers press, release and cancel: pressed state, the time it
// has been held, down / up / click / hold / toggle / state-change events, and a repeated click
// while held. Events are raised synchronously inside the operation, so handlers may press or
// cancel the same button again.
//
// One click: Press() -> onDown, onStateChange(false); Release() -> onClick, onUp,
// onStateChange(false). A cancelled press: onDown, onStateChange(false), onUp, onStateChange(true).
#pragma once

#include "engine/core/core.h"

namespace KivButton {

enum class EButtonType { ClickButton = 0, ToggleButton = 1 };

class Button : public engine::Component {
    ENGINE_COMPONENT(Button, "KivButton.Button")
  public:
    struct HoldParameters {
        float holdDelay = 0.5f;
        float holdDuration = 0;
        bool held = false;
        bool IsHeld() const { return held; }
        // Adds the frame time; true once per press, when the hold delay is first reached.
        bool Update(float dt);
        void OnDown() { holdDuration = 0; }
        void OnUp() {
            held = false;
            holdDuration = 0;
        }
        void Reflect(engine::Reflector& r) { r("holdDelay", holdDelay); }
    };
    struct RepeatParameters {
        bool repeatButton = false;
        float firstRepeatButtonDelay = 0.25f;
        float repeatButtonPeriod = 0.05f;
        float pressedTimeRemainingBeforeNextRepeat = 0;
        // The current down was made by a repeat.
        bool repeating = false;
        // True when a repeat is due this frame.
        bool Update(float dt);
        void OnDown() {
            pressedTimeRemainingBeforeNextRepeat = repeating ? repeatButtonPeriod : firstRepeatButtonDelay;
        }
        void Reflect(engine::Reflector& r) {
            r("repeatButton", repeatButton);
            r("firstRepeatButtonDelay", firstRepeatButtonDelay);
            r("repeatButtonPeriod", repeatButtonPeriod);
        }
    };
    struct CancelParameters {
        // Reaching the hold delay cancels the press.
        bool onHold = false;
        // Disabling the component cancels the press.
        bool onDisable = false;
        void Reflect(engine::Reflector& r) {
            r("onHold", onHold);
            r("onDisable", onDisable);
        }
    };

    engine::Event<Button&, bool> onStateChange;  // (button, canceled)
    engine::Event<> onEnable;
    engine::Event<bool> onToggle;
    engine::Event<> onDown;
    engine::Event<> onUp;
    engine::Event<> onClick;
    engine::Event<> onHold;

    EButtonType buttonType = EButtonType::ClickButton;
    HoldParameters hold;
    RepeatParameters repeat;
    CancelParameters cancel;

    bool Pressed() const { return pressed; }
    float PressedTime() const { return pressedTime; }
    bool isToggle() const { return buttonType == EButtonType::ToggleButton; }

    // Click button: down unless pressed. Toggle button: on, or off (without a click) when on.
    void Press();
    // Click button only: the click, when pressed.
    void Release();
    // Up without a click, when pressed (also turns a toggle off).
    void Cancel();
    void Toggle() { Toggle(!pressed); }
    void Toggle(bool on);
    void Click();
    void NotifyDown() { onDown.InvokeGuarded(); }
    void NotifyUp() { onUp.InvokeGuarded(); }
    void NotifyClick() { onClick.InvokeGuarded(); }
    void NotifyHold() { onHold.InvokeGuarded(); }
    void NotifyToggle(bool on) {
        if (isToggle()) onToggle.InvokeGuarded(on);
    }
    void NotifyStateChange(bool canceled) { onStateChange.InvokeGuarded(*this, canceled); }
    void Hold();

    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("buttonType", buttonType);
        r("hold", hold);
        r("repeat", repeat);
        r("cancel", cancel);
    }
    static void RegisterMethods(engine::MethodTable& m) {
        m.Add("Press", &Button::Press);
        m.Add("Release", &Button::Release);
        m.Add("Cancel", &Button::Cancel);
        m.Add("Click", &Button::Click);
        m.Add("Toggle", &Button::ToggleBound);
    }

    void OnEnable() override { onEnable.InvokeGuarded(); }
    void OnDisable() override {
        if (cancel.onDisable) Cancel();
    }

  protected:
    void Update() override;

  private:
    void ToggleBound(bool on) { Toggle(on); }
    void Down();
    void Up();
    void PressInternal();
    void ReleaseInternal();
    void CancelInternal();

    bool pressed = false;
    float pressedTime = 0;
};

}  // namespace KivButton
