// Turns fingers and mouse buttons into presses of one logical button. Each frame it looks for a
// touch that begins (or, in some modes, is held) inside its zones, claims that finger key through
// the usage registry, presses the button, follows the touch, detects swipes and holds, and ends
// the touch as a success (the button is released: a click) or a cancellation (up, no click).
//
// The order of events is a contract games rely on:
// - a touch that starts in a frame is followed, tested for a swipe and may end in that frame;
// - the swiping flag is read before it is refreshed, so a swipe ends or cancels a touch one frame
//   after onSwipe(true);
// - a released touch may hand over silently to another held touch in the zone;
// - timers (click remanence, hold) run on game time.
#pragma once

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "framework/touch/button.h"
#include "framework/touch/touch_zone.h"

namespace KivButton {

class TouchUtility {
  public:
    // Nothing in the framework sets it.
    static inline bool deactivateMultiTouch = false;
    static bool MultiTouchEnabled() { return engine::Input::multiTouchEnabled() && !deactivateMultiTouch; }
    // The first touch of this frame with that finger id.
    static bool TryGetTouchByFingerId(int fingerId, engine::Touch& touch);
};

class TouchButtonController : public engine::Component {
    ENGINE_COMPONENT(TouchButtonController, "KivButton.TouchButtonController")
  public:
    enum class ETouchStartMode {
        MustTap = 0,
        DontNeedToTap = 1,
        MustTapButDontNeedToOnEnable = 2,
        MustTapButDontNeedToOnStart = 3
    };
    enum class ETouchUsageMode {
        UseTouchExclusively = 0,
        DontUseTouchExclusively = 1,
        CancelOtherTouchOnRelease = 2
    };
    enum class ETouchEndMode { EndOnRelease = 0, EndOnSwipe = 1, EndOnSwipeOrOnRelease = 2, EndOnHold = 3 };
    enum class ETouchCancelationMode {
        CancelWhenReleaseOutOfZone = 0,
        CancelWhenCursorOutOfZone = 1,
        CancelWhenSwiped = 2,
        NeverCancel = 3
    };
    enum class ETouchTransfertMode { SelectAnOtherValidTouchOnTouchEnd = 0, DontTransfertTouch = 1 };
    enum class ETouchEndType { Release = 0, Swipe = 1, Hold = 2 };
    enum class ETouchInstigator { Mouse = 0, Finger = 1 };

    struct SwipeParameters {
        float minDistance = 5;  // screen pixels
        void Reflect(engine::Reflector& r) { r("minDistance", minDistance); }
    };
    struct HoldParameters {
        float minimumHoldDuration = 0.5f;
        float holdDuration = 0;  // how long the current touch has been held
        void Reflect(engine::Reflector& r) { r("minimumHoldDuration", minimumHoldDuration); }
    };
    struct ClickCountRules {
        int numberOfClickNeeded = 1;
        float clickRemanenceDuration = 0.1f;
        void Reflect(engine::Reflector& r) {
            r("numberOfClickNeeded", numberOfClickNeeded);
            r("clickRemanenceDuration", clickRemanenceDuration);
        }
    };
    struct ClickFilter {
        std::vector<int> mouseButtons{0};
        void Reflect(engine::Reflector& r) { r("mouseButtons", mouseButtons); }
    };
    struct TouchInfos {
        ETouchInstigator touchInstigator = ETouchInstigator::Mouse;
        int touchIndex = -1;
        engine::Vec2 touchPosition;
        engine::Vec2 startTouchPosition;

        void StartTouch(ETouchInstigator instigator, int index, engine::Vec2 position);
        // Reads the live position of the finger or mouse button; false (keeping the last one)
        // once it has lifted.
        bool TryToUpdateTouchPosition();
        int TouchIndex() const { return touchIndex; }
        engine::Vec2 StartTouchPosition() const { return startTouchPosition; }
        engine::Vec2 CurrentTouchPosition() const { return touchPosition; }
    };

    // Raised whenever the swiping flag changes, with the new value.
    engine::Event<bool> onSwipe;
    // Raised at the end of every per-frame step.
    engine::Event<> afterUpdate;

    std::string touchSortingLayerName;
    int touchSortingOrder = 0;
    engine::Ref<Button> controlledButton;
    ETouchStartMode touchStartMode = ETouchStartMode::MustTap;
    ETouchUsageMode touchUsageMode = ETouchUsageMode::UseTouchExclusively;
    ETouchEndMode touchEndMode = ETouchEndMode::EndOnRelease;
    ETouchCancelationMode touchCancelationMode = ETouchCancelationMode::CancelWhenReleaseOutOfZone;
    ETouchTransfertMode touchTransfertMode = ETouchTransfertMode::SelectAnOtherValidTouchOnTouchEnd;
    SwipeParameters swipe;
    HoldParameters hold;
    ClickCountRules clickCountRules;
    ClickFilter clickFilter;
    std::vector<engine::Ref<TouchZoneBase>> touchZones;
    std::vector<engine::Ref<TouchZoneBase>> touchZonesExcluded;

    void Reflect(engine::Reflector& r) override;

    // ---- sorting ----
    const std::string& TouchSortingLayerName() const { return touchSortingLayerName; }
    void SetTouchSortingLayerName(const std::string& name);
    int TouchSortingLayerID() const { return touchSortingLayerID; }
    void SetTouchSortingLayerID(int id);
    int TouchSortingOrder() const { return touchSortingOrder; }
    void SetTouchSortingOrder(int order);
    void AccordTouchLayerIDToName();
    void AccordTouchLayerNameToID();

    // ---- the followed touch ----
    engine::Vec2 StartTouchPosition() const { return currentTouchInfos.startTouchPosition; }
    engine::Vec2 CurrentTouchPosition() const { return currentTouchInfos.touchPosition; }
    int CurrentTouchIndex() const { return currentTouchInfos.touchIndex; }
    float TouchDistanceFromStart() const {
        return (CurrentTouchPosition() - StartTouchPosition()).Magnitude();
    }
    engine::Vec3 TouchMovementFromStart() const;
    bool IsSwiping() const { return swiping; }
    bool IsTouched() const { return touched; }
    int NumberOfClick() const { return numberOfClick; }
    bool isManagedByScheduler() const { return manageByScheduler; }

    // ---- operations ----
    // The per-frame step (the scheduler's, or the controller's own without one).
    void UpdateController();
    void OnButtonEnable();
    void OnButtonDisable() { CancelTouch(); }
    void CancelTouch();
    // Takes that finger (or mouse button) now, zones not consulted, cancelling its other users.
    void ForceStartTouch(int touchIndex, bool forceSwipe);
    void SendSwipeEvent(int touchIndex);
    void StartSwipe();
    void StopSwipe();
    bool TryToTouch_NeedATap();
    bool TryToTouch_DontNeedATap();
    void AddClick();
    bool EnoughClick() const { return numberOfClick >= clickCountRules.numberOfClickNeeded; }
    bool CanTheTouchBeUsed(int touchIndex) const;
    bool HasHeldTheCurrentTouchLongEnough() const { return hold.minimumHoldDuration <= hold.holdDuration; }
    bool CanTransfertCurrentTouch() const { return touchEndType == ETouchEndType::Release; }
    bool IsTouchASuccess(engine::Vec2 position) const;
    bool IsInTheTouchZone(engine::Vec2 position) const;

    void OnEnable() override { OnButtonEnable(); }
    void Start() override;
    void OnDisable() override { CancelTouch(); }
    void OnDestroy() override;

  protected:
    void Update() override {
        if (!manageByScheduler) UpdateController();
    }

  private:
    void UpdateTouch();
    bool TryToStartTheTouch();
    bool StartTouchIfEnoughClick();
    void StartTouch();
    bool TryToFindABeginningTouchInTheZone();
    bool TryToFindATouchInTheZone();
    bool TryToGetTheTouchIfInTheZone(ETouchInstigator instigator, int index, engine::Vec2 position);
    bool TryToUpdateCurrentTouchPosition();
    bool IsTouchStillValidOnTouched();
    bool HasTouchEnded();
    void UpdateSwiping();
    void SetSwiping(bool value);
    void EndTouch();
    void CancelOtherUsedTouchesWithLesserPriorities();
    void ReleaseTouchUsage();
    static bool ListContains(const std::vector<engine::Ref<TouchZoneBase>>& zones, engine::Vec2 position,
                             bool emptyContainsAll);

    bool touched = false;
    TouchInfos currentTouchInfos;
    int numberOfClick = 0;
    float timeSinceLastClick = 0;
    bool touchHasBeenCanceled = false;
    ETouchEndType touchEndType = ETouchEndType::Release;
    bool buttonEnabled = false;
    bool useCurrentTouch = false;
    bool manageByScheduler = false;
    bool swiping = false;
    int touchSortingLayerID = 0;
};

}  // namespace KivButton
