/*
 * Turns press, release, cancel and toggle calls into events, and adds frame time to the hold and
 * repeat timers while the button is down. Press, Release, Cancel and Toggle go through the
 * Internal methods, which combine Down or Up with a final state-change event. Down and Up set
 * `pressed` before raising events, so their handlers see the new state.
 */
#include "framework/touch/button.h"

namespace KivButton {

// With holdDelay 0.5 and frames of 0.2 s the sums are 0.2, 0.4, 0.6: the third call returns true,
// and `held` keeps later ones false until OnUp.
bool Button::HoldParameters::Update(float dt) {
    holdDuration += dt;
    if (held || holdDuration < holdDelay) return false;
    held = true;
    return true;
}

bool Button::RepeatParameters::Update(float dt) {
    repeating = false;
    if (!repeatButton) return false;
    pressedTimeRemainingBeforeNextRepeat -= dt;
    if (pressedTimeRemainingBeforeNextRepeat > 0) return false;
    repeating = true;
    return true;
}

void Button::Down() {
    pressedTime = 0;
    pressed = true;
    hold.OnDown();
    repeat.OnDown();
    onDown.InvokeGuarded();
    NotifyToggle(true);
}

void Button::Up() {
    pressed = false;
    hold.OnUp();
    onUp.InvokeGuarded();
    NotifyToggle(false);
}

void Button::PressInternal() {
    Down();
    NotifyStateChange(false);
}

void Button::ReleaseInternal() {
    // The click comes before the up, so its handlers still find the button pressed.
    if (!isToggle()) onClick.InvokeGuarded();
    Up();
    NotifyStateChange(false);
}

void Button::CancelInternal() {
    Up();
    NotifyStateChange(true);
}

void Button::Press() {
    // A press from outside starts a new repeat sequence with the first delay.
    repeat.repeating = false;
    if (isToggle()) {
        if (pressed) {
            ReleaseInternal();
        } else {
            PressInternal();
        }
        return;
    }
    if (!pressed) PressInternal();
}

void Button::Release() {
    if (!isToggle() && pressed) ReleaseInternal();
}

void Button::Cancel() {
    if (pressed) CancelInternal();
}

void Button::Toggle(bool on) {
    repeat.repeating = false;
    if (on) {
        PressInternal();
    } else {
        ReleaseInternal();
    }
}

void Button::Click() {
    if (!isToggle()) onClick.InvokeGuarded();
}

void Button::Hold() {
    // The cancel comes first, so onUp is raised before onHold.
    if (cancel.onHold) CancelInternal();
    onHold.InvokeGuarded();
}

void Button::Update() {
    if (!pressed) return;
    const float dt = engine::Time::deltaTime();
    pressedTime += dt;
    if (hold.Update(dt)) Hold();
    // A hold that cancelled the press leaves nothing to repeat.
    if (pressed && repeat.Update(dt)) {
        // `repeating` is already true here, so Down picks the short repeat period; the Up inside
        // also restarts the hold time.
        ReleaseInternal();
        Down();
        NotifyStateChange(false);
    }
}

}  // namespace KivButton
