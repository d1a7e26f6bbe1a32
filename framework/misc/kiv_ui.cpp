/*
 * Ties a button's click and a toggle's value change to member handlers; the token kept on waking
 * is what removes the listener on destruction.
 */
#include "framework/misc/kiv_ui.h"

namespace KivUI {

void MenuButton::Awake() {
    button = GetComponent<engine::Button>();
    if (engine::Button* b = button.Get()) token_ = b->onClick.AddListener(this, [this] { OnClick(); });
}

void MenuButton::OnDestroy() {
    if (engine::Button* b = button.Get()) b->onClick.RemoveListener(token_);
}

void ToggleButton::Awake() {
    toggle = GetComponent<engine::Toggle>();
    if (engine::Toggle* t = toggle.Get()) {
        token_ = t->onValueChanged.AddListener(this, [this](bool value) { OnValueChange(value); });
    }
    // Runs last, with the listener already in place, and also when no toggle was found.
    OnAwake();
}

void ToggleButton::OnDestroy() {
    if (engine::Toggle* t = toggle.Get()) t->onValueChanged.RemoveListener(token_);
}

}  // namespace KivUI
