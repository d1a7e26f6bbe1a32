/*
 * A click, hooked up in Start, runs ToggleValue, which goes through SetIsOn like any direct call.
 */
#include "kit/components/toggle_button.h"

namespace kit {

void UToggleButton::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("button", button);
    r("targetImage", targetImage);
    r("onSprite", onSprite);
    r("offSprite", offSprite);
    r("onValueChangedEvent", onValueChangedEvent);
}

void UToggleButton::RegisterMethods(engine::MethodTable& m) {
    m.Add("ToggleValue", &UToggleButton::ToggleValue);
    m.Add("SetIsOn", &UToggleButton::SetIsOn);
}

void UToggleButton::Start() {
    button->onClick.AddListener(this, &UToggleButton::ToggleValue);
    // Shows the initial state without raising the event.
    ShowSprite();
}

void UToggleButton::SetIsOn(bool on) {
    _isOn = on;
    // Value and sprite are both current before listeners run.
    ShowSprite();
    onValueChangedEvent.Invoke(on);
}

void UToggleButton::ShowSprite() {
    if (targetImage) targetImage->sprite = _isOn ? onSprite : offSprite;
}

}  // namespace kit
