/*
 * Feeds buttons and drags from several kinds of input. Keys are polled every frame, while a hub
 * follows the state-change events of other buttons; both then press or release their controlled
 * button. A handle turns a swipe into a drag that lasts until its button goes up, and a mover,
 * told of the start through onStartDragging, carries a transform along in LateUpdate.
 */
#include "framework/touch/input_controllers.h"

#include <algorithm>

#include "framework/touch/input_mapping.h"

namespace KivButton {

// ---- KeyButtonController ----

bool KeyButtonController::IsAtLeastAKeyPressed() const {
    return std::any_of(keys.begin(), keys.end(),
                       [](const std::string& k) { return InputManager::GetButton(k); });
}

bool KeyButtonController::IsAtLeastAKeyDown() const {
    return std::any_of(keys.begin(), keys.end(),
                       [](const std::string& k) { return InputManager::GetButtonDown(k); });
}

void KeyButtonController::UpdateKey() {
    Button* b = controlledButton.Get();
    if (!b) return;
    if (!b->Pressed()) {
        // Needs a new key-down, not just a held key, so a key still held after a cancel does not
        // press again.
        if (IsAtLeastAKeyDown()) b->Press();
    } else if (!IsAtLeastAKeyPressed() && !b->isToggle()) {
        // Reached once no key is held: with two keys down, letting one go keeps the button
        // pressed. A toggle is left on.
        b->Release();
    }
}

void KeyButtonController::Update() {
    const Button* b = controlledButton.Get();
    // A missing button counts as enabled, so losing it does not trigger the cancel below.
    const bool enabledNow = !b || b->enabled();
    if (enabledNow != buttonEnabled) {
        if (!enabledNow) {
            CancelButton();
            buttonEnabled = false;
            return;
        }
        buttonEnabled = true;
    }
    if (buttonEnabled) UpdateKey();
}

// ---- ButtonHubController ----

bool ButtonHubController::IsAtLeastAButtonPressed() const {
    return std::any_of(inputButtons.begin(), inputButtons.end(),
                       [](const auto& b) { return b && b->Pressed(); });
}

bool ButtonHubController::IsDeactivated() const {
    const Button* b = controlledButton.Get();
    if (b && (!b->enabled() || !b->gameObject()->activeInHierarchy())) return true;
    return !enabled() || !gameObject()->activeInHierarchy();
}

// With inputs A and B: A down presses, B down changes nothing, A up changes nothing while B is
// held, B up releases. Only the flag of the last input to go up decides between a release and a
// cancel.
void ButtonHubController::UpdateControlledButtonState(bool canceled) {
    Button* b = controlledButton.Get();
    if (!b) return;
    const bool any = IsAtLeastAButtonPressed();
    if (b->Pressed() && !any) {
        if (canceled)
            b->Cancel();
        else if (!b->isToggle())
            b->Release();
    } else if (!b->Pressed() && any) {
        b->Press();
    }
}

// The sender is ignored because all inputs are read again; this works since a Button changes its
// pressed state before it raises onStateChange. Changes arriving while deactivated are dropped,
// not queued.
void ButtonHubController::OnButtonStateChange(Button&, bool canceled) {
    if (!IsDeactivated()) UpdateControlledButtonState(canceled);
}

void ButtonHubController::Awake() {
    if (Button* b = controlledButton.Get())
        enableToken_ = b->onEnable.Add(this, [this] { OnControlledButtonEnable(); });
    // Inputs that are already held have raised their event, so their state is taken over once
    // here.
    UpdateControlledButtonState(false);
    for (const engine::Ref<Button>& input : inputButtons) {
        if (!input) continue;
        // Each token is kept with its button, so OnDestroy does not depend on what inputButtons
        // holds by then.
        inputTokens_.emplace_back(input, input->onStateChange.Add(this, [this](Button& b, bool canceled) {
            OnButtonStateChange(b, canceled);
        }));
    }
}

void ButtonHubController::OnDestroy() {
    if (Button* b = controlledButton.Get()) b->onEnable.Remove(enableToken_);
    for (auto& [input, token] : inputTokens_) {
        if (Button* b = input.Get()) b->onStateChange.Remove(token);
    }
    inputTokens_.clear();
}

// ---- DraggingHandle ----

void DraggingHandle::Start() {
    if (TouchButtonController* c = touchButtonController.Get()) {
        swipeToken_ = c->onSwipe.Add(this, [this](bool swiping) {
            if (swiping && !dragging) StartDragging();
        });
    }
    // The drag ends on the button's up, after a release or a cancel alike; onSwipe(false) does not
    // end it.
    if (Button* b = button.Get()) {
        upToken_ = b->onUp.Add(this, [this] {
            if (dragging) StopDragging();
        });
    }
    // Catches a swipe that began before the subscription.
    if (touchButtonController && touchButtonController->IsSwiping() && !dragging) StartDragging();
}

void DraggingHandle::OnDestroy() {
    if (TouchButtonController* c = touchButtonController.Get()) c->onSwipe.Remove(swipeToken_);
    if (Button* b = button.Get()) b->onUp.Remove(upToken_);
}

// Starts no drag itself: with the minimum distance at 0 the controller is updated at once, and the
// drag begins if that raises onSwipe(true). The former distance is then restored for later swipes.
void DraggingHandle::ForceDraggingStart() {
    TouchButtonController* c = touchButtonController.Get();
    if (dragging || !c) return;
    const float former = c->swipe.minDistance;
    c->swipe.minDistance = 0;
    c->UpdateController();
    c->swipe.minDistance = former;
}

void DraggingHandle::StartDragging() {
    dragging = true;
    onStartDragging.InvokeGuarded(*this);
}

void DraggingHandle::StopDragging() {
    dragging = false;
    onStopDragging.InvokeGuarded(*this);
}

// ---- DraggingMover ----

void DraggingMover::Start() {
    if (!draggingMovementCamera) draggingMovementCamera = engine::Camera::main();
    if (DraggingHandle* h = draggingHandle.Get()) {
        startToken_ =
            h->onStartDragging.Add(this, [this](DraggingHandle& handle) { OnStartDragging(handle); });
        if (h->IsDragging()) OnStartDragging(*h);
    }
}

void DraggingMover::OnDestroy() {
    if (DraggingHandle* h = draggingHandle.Get()) h->onStartDragging.Remove(startToken_);
}

// Keeps the grab point: with the pointer at (110, 205) and the object at (100, 200) on screen the
// offset is (10, 5), and a pointer at (150, 255) later puts the object at (140, 250).
void DraggingMover::OnStartDragging(DraggingHandle& handle) {
    const engine::Camera* camera = draggingMovementCamera.Get();
    const engine::Transform* t = transformToDrag.Get();
    if (!camera || !t) return;
    dragOffset = handle.DraggingStartPosition() - camera->WorldToScreenPoint(t->position()).xy();
}

engine::Vec3 DraggingMover::ComputeWorldDraggingPosition(engine::Vec2 screenPosition,
                                                         engine::Vec2 offset) const {
    const engine::Camera* camera = draggingMovementCamera.Get();
    const engine::Transform* t = transformToDrag.Get();
    if (!camera || !t) return t ? t->position() : engine::Vec3::Zero();
    // The object's own depth is reused, so a drag moves it across the view and not nearer or
    // farther.
    const float depth = camera->WorldToScreenPoint(t->position()).z;
    const engine::Vec2 p = screenPosition + offset;
    return camera->ScreenToWorldPoint({p.x, p.y, depth});
}

void DraggingMover::LateUpdate() {
    if (!IsDragging()) return;
    if (engine::Transform* t = transformToDrag.Get()) {
        t->SetPosition(ComputeWorldDraggingPosition(draggingHandle->DraggingPosition(), -dragOffset));
    }
}

}  // namespace KivButton
