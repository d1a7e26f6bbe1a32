// Further drivers of logical buttons: a key controller pressing its button while a named input is
// held, a hub merging several buttons into one, and dragging an object with a touch controller's
// swipe (the object keeps the offset it had from the finger when the drag began).
#pragma once

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/render/camera.h"
#include "framework/touch/button.h"
#include "framework/touch/touch_button_controller.h"

namespace KivButton {

class KeyButtonController : public engine::Component {
    ENGINE_COMPONENT(KeyButtonController, "KivButton.KeyButtonController")
  public:
    engine::Ref<Button> controlledButton;
    std::vector<std::string> keys;
    bool buttonEnabled = false;

    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("controlledButton", controlledButton);
        r("keys", keys);
    }

    void Cancel() {
        CancelButton();
        buttonEnabled = false;
    }
    void CancelButton() {
        if (Button* b = controlledButton.Get()) b->Cancel();
    }
    bool IsAtLeastAKeyPressed() const;
    bool IsAtLeastAKeyDown() const;
    // Presses on a key down; a click button still pressed is released once no key is held; a toggle
    // button is never turned off by key.
    void UpdateKey();
    void OnButtonEnable() { buttonEnabled = true; }
    void OnButtonDisable() { Cancel(); }

  protected:
    void OnEnable() override { OnButtonEnable(); }
    void OnDisable() override { OnButtonDisable(); }
    void Update() override;
};

// The hub's button goes down with the first of its inputs and up with the last: with a click when
// that last change was a release, without one when it was a cancellation.
class ButtonHubController : public engine::Component {
    ENGINE_COMPONENT(ButtonHubController, "KivButton.ButtonHubController")
  public:
    engine::Ref<Button> controlledButton;
    std::vector<engine::Ref<Button>> inputButtons;

    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("controlledButton", controlledButton);
        r("inputButtons", inputButtons);
    }

    bool IsAtLeastAButtonPressed() const;
    bool IsDeactivated() const;
    void UpdateControlledButtonState(bool canceled);
    void OnButtonStateChange(Button& button, bool canceled);
    void OnControlledButtonEnable() { UpdateControlledButtonState(false); }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    engine::EventToken enableToken_;
    std::vector<std::pair<engine::Ref<Button>, engine::EventToken>> inputTokens_;
};

class DraggingHandle : public engine::Component {
    ENGINE_COMPONENT(DraggingHandle, "KivButton.DraggingHandle")
  public:
    engine::Event<DraggingHandle&> onStartDragging;
    engine::Event<DraggingHandle&> onStopDragging;
    engine::Ref<Button> button;
    engine::Ref<TouchButtonController> touchButtonController;
    bool dragging = false;

    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("button", button);
        r("touchButtonController", touchButtonController);
    }

    bool IsDragging() const { return dragging; }
    float DraggingDistance() const { return touchButtonController->TouchDistanceFromStart(); }
    engine::Vec2 DraggingMovement() const { return touchButtonController->TouchMovementFromStart().xy(); }
    engine::Vec2 DraggingPosition() const { return touchButtonController->CurrentTouchPosition(); }
    engine::Vec2 DraggingStartPosition() const { return touchButtonController->StartTouchPosition(); }
    // Any held touch counts as a swipe for one step of the controller.
    void ForceDraggingStart();
    // The controller takes that finger at once and reports a swipe.
    void GiveToTouch(int touchIndex) { touchButtonController->ForceStartTouch(touchIndex, true); }
    void StartDragging();
    void StopDragging();

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    engine::EventToken swipeToken_, upToken_;
};

class DraggingMover : public engine::Component {
    ENGINE_COMPONENT(DraggingMover, "KivButton.DraggingMover")
  public:
    engine::Ref<DraggingHandle> draggingHandle;
    engine::Ref<engine::Transform> transformToDrag;
    engine::Ref<engine::Camera> draggingMovementCamera;
    engine::Vec2 dragOffset;

    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("draggingHandle", draggingHandle);
        r("transformToDrag", transformToDrag);
        r("draggingMovementCamera", draggingMovementCamera);
    }

    engine::Camera* DraggingMovementCamera() const { return draggingMovementCamera.Get(); }
    bool IsDragging() const { return draggingHandle && draggingHandle->IsDragging(); }
    // The screen point position + offset at the dragged object's current depth, in the world.
    engine::Vec3 ComputeWorldDraggingPosition(engine::Vec2 screenPosition, engine::Vec2 offset) const;
    void OnStartDragging(DraggingHandle& handle);

  protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    engine::EventToken startToken_;
};

}  // namespace KivButton
