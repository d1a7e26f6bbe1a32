/*
 * Runs a per-frame state machine that ties one finger or mouse button at a time to one button.
 * UpdateController() notices the button turning on or off, then UpdateTouch() either looks for a
 * touch to start or follows the current one. The searches write their find into currentTouchInfos,
 * and StartTouch() enters its touchIndex in TouchUsageManager. ReleaseTouchUsage() has to take
 * that same index out before another search overwrites it. The checks made while following leave
 * their verdict in touchEndType and touchHasBeenCanceled, from which EndTouch() chooses between
 * handover, Release() and Cancel().
 */
#include "framework/touch/touch_button_controller.h"

#include <algorithm>

#include "framework/touch/touch_scheduling.h"

namespace KivButton {

namespace {
// A finger that has left the screen can still be listed for the frame with one of these phases, so
// finding its id is no proof of contact.
bool Lifted(engine::TouchPhase p) {
    return p == engine::TouchPhase::Ended || p == engine::TouchPhase::Canceled;
}
engine::Vec2 MousePosition() {
    engine::Vec3 m = engine::Input::mousePosition();
    return {m.x, m.y};
}
}  // namespace

// ---- TouchUtility and TouchInfos -----------------------------------------------------------------

bool TouchUtility::TryGetTouchByFingerId(int fingerId, engine::Touch& touch) {
    for (const engine::Touch& t : engine::Input::touches()) {
        if (t.fingerId == fingerId) {
            touch = t;
            return true;
        }
    }
    // The output argument keeps its old value when no touch matches, so callers must test the
    // result first.
    return false;
}

// Start and current position begin equal, which makes the swipe distance 0 until the touch moves.
void TouchButtonController::TouchInfos::StartTouch(ETouchInstigator instigator, int index,
                                                   engine::Vec2 position) {
    touchInstigator = instigator;
    touchIndex = index;
    touchPosition = position;
    startTouchPosition = position;
}

// touchIndex is a finger id or a mouse button number depending on touchInstigator, so the
// instigator decides which input is asked.
bool TouchButtonController::TouchInfos::TryToUpdateTouchPosition() {
    if (touchInstigator == ETouchInstigator::Finger) {
        engine::Touch t;
        if (!TouchUtility::TryGetTouchByFingerId(touchIndex, t) || Lifted(t.phase)) return false;
        touchPosition = t.position;
        return true;
    }
    if (!engine::Input::GetMouseButton(touchIndex)) return false;
    touchPosition = MousePosition();
    return true;
}

// ---- set-up and sorting --------------------------------------------------------------------------

void TouchButtonController::Reflect(engine::Reflector& r) {
    // The layer is stored by name only. Its ID is an index that depends on the layer table, and
    // Start() works it out again from the name.
    Component::Reflect(r);
    r("touchSortingLayerName", touchSortingLayerName);
    r("touchSortingOrder", touchSortingOrder);
    r("controlledButton", controlledButton);
    r("touchStartMode", touchStartMode);
    r("touchUsageMode", touchUsageMode);
    r("touchEndMode", touchEndMode);
    r("touchCancelationMode", touchCancelationMode);
    r("touchTransfertMode", touchTransfertMode);
    r("swipe", swipe);
    r("hold", hold);
    r("clickCountRules", clickCountRules);
    r("clickFilter", clickFilter);
    r("touchZones", touchZones);
    r("touchZonesExcluded", touchZonesExcluded);
}

void TouchButtonController::SetTouchSortingLayerName(const std::string& name) {
    // Name and ID are kept as a pair: each setter derives the other one, then tells the scheduler,
    // whose order depends on the ID.
    if (name == touchSortingLayerName) return;
    touchSortingLayerName = name;
    touchSortingLayerID = TouchLayer::TouchLayerNameToID(name);
    TouchControllerScheduler::OnUpdateSorting(this);
}

void TouchButtonController::SetTouchSortingLayerID(int id) {
    if (id == touchSortingLayerID) return;
    touchSortingLayerID = id;
    touchSortingLayerName = TouchLayer::TouchLayerIDToName(id);
    TouchControllerScheduler::OnUpdateSorting(this);
}

void TouchButtonController::SetTouchSortingOrder(int order) {
    if (order == touchSortingOrder) return;
    touchSortingOrder = order;
    TouchControllerScheduler::OnUpdateSorting(this);
}

// Takes the name as the source and overwrites the ID. The ID is a copy made at this moment, so it
// does not follow later changes to the layer table.
void TouchButtonController::AccordTouchLayerIDToName() {
    touchSortingLayerID = TouchLayer::TouchLayerNameToID(touchSortingLayerName);
}

void TouchButtonController::AccordTouchLayerNameToID() {
    touchSortingLayerName = TouchLayer::TouchLayerIDToName(touchSortingLayerID);
}

engine::Vec3 TouchButtonController::TouchMovementFromStart() const {
    engine::Vec2 d = CurrentTouchPosition() - StartTouchPosition();
    return {d.x, d.y, 0};
}

// ---- lifecycle -----------------------------------------------------------------------------------

void TouchButtonController::Start() {
    // The ID has to be known before registering because the scheduler sorts by it. If no scheduler
    // takes the controller, manageByScheduler stays false and Update() drives the steps instead.
    AccordTouchLayerIDToName();
    manageByScheduler = TouchControllerScheduler::TryToRegister(this);
    // This mode accepts a finger already down at this point; UpdateTouch() later asks for a fresh
    // tap.
    if (touchStartMode == ETouchStartMode::MustTapButDontNeedToOnStart && TryToFindATouchInTheZone())
        StartTouchIfEnoughClick();
}

void TouchButtonController::OnDestroy() {
    TouchControllerScheduler::TryToUnregister(this);
}

void TouchButtonController::OnButtonEnable() {
    if (touchStartMode == ETouchStartMode::MustTapButDontNeedToOnEnable && TryToFindATouchInTheZone())
        StartTouchIfEnoughClick();
    // Recording the state here keeps UpdateController() from running the enable step again on the
    // next frame.
    buttonEnabled = true;
}

void TouchButtonController::UpdateController() {
    Button* button = controlledButton.Get();
    // Without a button the controller counts as enabled, so touches, swipes and events still work.
    const bool enabledNow = !button || button->enabled();
    // buttonEnabled is the state last acted on, not the button's own. CancelTouch() clears it, so
    // after a cancellation from elsewhere an enabled button looks newly enabled here and passes
    // through OnButtonEnable() before touches are followed again.
    if (enabledNow != buttonEnabled) {
        if (enabledNow) {
            OnButtonEnable();
        } else {
            CancelTouch();
        }
    }
    if (buttonEnabled) UpdateTouch();
    afterUpdate.InvokeGuarded();
}

// ---- the touch step ------------------------------------------------------------------------------

void TouchButtonController::UpdateTouch() {
    const float dt = engine::Time::deltaTime();
    // The limit is tested before time is added. With a remanence of 0.1 and frames of 0.04, the
    // timer reads 0.04, 0.08 and 0.12 in the three frames after a click, and the count is cleared
    // in the fourth. A second tap in the third frame still adds to the first.
    if (timeSinceLastClick >= clickCountRules.clickRemanenceDuration) {
        numberOfClick = 0;
    } else {
        timeSinceLastClick += dt;
    }
    // Hold time grows before a start is tried, and StartTouch() zeroes it, so the frame that
    // starts a touch counts as 0. With a minimum of 0.5 and frames of 0.2, the touch reads 0, 0.2,
    // 0.4 and then 0.6, long enough in its fourth frame.
    if (touched) hold.holdDuration += dt;
    if (!touched) {
        TryToStartTheTouch();
        if (!touched) return;
    }
    // The position is read first so that UpdateSwiping() measures this frame's distance.
    // EndTouch() comes last, so a swipe reached in the very frame that ends the touch is still
    // announced beforehand.
    const bool ok = TryToUpdateCurrentTouchPosition();
    UpdateSwiping();
    if (!ok) EndTouch();
}

bool TouchButtonController::TryToStartTheTouch() {
    bool found = false;
    switch (touchStartMode) {
        // The two DontNeedTo modes differ from MustTap only at the moment of enabling or starting;
        // here they need a fresh tap too.
        case ETouchStartMode::MustTap:
        case ETouchStartMode::MustTapButDontNeedToOnEnable:
        case ETouchStartMode::MustTapButDontNeedToOnStart:
            found = TryToFindABeginningTouchInTheZone();
            break;
        case ETouchStartMode::DontNeedToTap:
            found = TryToFindATouchInTheZone();
            break;
    }
    return found && StartTouchIfEnoughClick();
}

void TouchButtonController::AddClick() {
    ++numberOfClick;
    timeSinceLastClick = 0;
}

bool TouchButtonController::StartTouchIfEnoughClick() {
    // The tap counts before the test, so with numberOfClickNeeded at 1 the first tap starts the
    // touch. At 2 the first tap returns false and nothing is claimed or pressed; the second starts
    // it if it comes before the count expires.
    AddClick();
    if (!EnoughClick()) return false;
    StartTouch();
    return true;
}

void TouchButtonController::StartTouch() {
    // Every mode registers as a user of the key, so that CancelOtherUsedTouches() can find this
    // controller. Only UseTouchExclusively also closes the key to others.
    TouchUsageManager::StartUseTouch(currentTouchInfos.touchIndex, this,
                                     touchUsageMode == ETouchUsageMode::UseTouchExclusively);
    useCurrentTouch = true;
    hold.holdDuration = 0;
    touched = true;
    touchHasBeenCanceled = false;
    // Pressing comes after all the state is set, so code run by Press() already sees IsTouched()
    // as true.
    if (Button* b = controlledButton.Get()) b->Press();
}

bool TouchButtonController::TryToFindABeginningTouchInTheZone() {
    // Fingers are tried before mouse buttons, and the first candidate accepted wins. One that is
    // outside the zones or already taken does not stop the search.
    if (TouchUtility::MultiTouchEnabled()) {
        for (const engine::Touch& t : engine::Input::touches()) {
            if (t.phase == engine::TouchPhase::Began &&
                TryToGetTheTouchIfInTheZone(ETouchInstigator::Finger, t.fingerId, t.position))
                return true;
        }
    }
    for (int b : clickFilter.mouseButtons) {
        if (engine::Input::GetMouseButtonDown(b) &&
            TryToGetTheTouchIfInTheZone(ETouchInstigator::Mouse, b, MousePosition()))
            return true;
    }
    return false;
}

bool TouchButtonController::TryToFindATouchInTheZone() {
    if (TouchUtility::MultiTouchEnabled()) {
        for (const engine::Touch& t : engine::Input::touches()) {
            // A finger in its Began frame is not held yet and is passed over; a mouse button
            // counts from the frame it goes down.
            const bool held =
                t.phase == engine::TouchPhase::Moved || t.phase == engine::TouchPhase::Stationary;
            if (held && TryToGetTheTouchIfInTheZone(ETouchInstigator::Finger, t.fingerId, t.position))
                return true;
        }
    }
    for (int b : clickFilter.mouseButtons) {
        if (engine::Input::GetMouseButton(b) &&
            TryToGetTheTouchIfInTheZone(ETouchInstigator::Mouse, b, MousePosition()))
            return true;
    }
    return false;
}

bool TouchButtonController::TryToGetTheTouchIfInTheZone(ETouchInstigator instigator, int index,
                                                        engine::Vec2 position) {
    // currentTouchInfos changes only after both tests pass, so a refused candidate leaves the
    // previous touch data intact. Finger 0 and mouse button 0 share the key 0, and an exclusive
    // claim on one also blocks the other.
    if (!IsInTheTouchZone(position) || TouchUsageManager::IsTouchUsedExclusively(index)) return false;
    currentTouchInfos.StartTouch(instigator, index, position);
    return true;
}

bool TouchButtonController::TryToUpdateCurrentTouchPosition() {
    // Each path that returns false sets touchEndType first, because EndTouch() relies on it. The
    // lift is tested before anything else, so a lifted touch is a release whatever the swiping
    // flag says.
    if (!currentTouchInfos.TryToUpdateTouchPosition()) {
        touchEndType = ETouchEndType::Release;
        return false;
    }
    // Cancellation is tested before the normal end: with CancelWhenSwiped and EndOnSwipe together,
    // a swipe cancels.
    if (!IsTouchStillValidOnTouched()) {
        touchHasBeenCanceled = true;
        return false;
    }
    return !HasTouchEnded();
}

bool TouchButtonController::IsTouchStillValidOnTouched() {
    // The swiping flag read here is the previous frame's.
    if (touchCancelationMode == ETouchCancelationMode::CancelWhenCursorOutOfZone &&
        !IsInTheTouchZone(currentTouchInfos.touchPosition)) {
        // Leaving the zone is recorded as Release, which lets EndTouch() hand over to another held
        // touch. A swipe cancellation is recorded as Swipe and never hands over.
        touchEndType = ETouchEndType::Release;
        return false;
    }
    if (touchCancelationMode == ETouchCancelationMode::CancelWhenSwiped && swiping) {
        touchEndType = ETouchEndType::Swipe;
        return false;
    }
    return true;
}

bool TouchButtonController::HasTouchEnded() {
    switch (touchEndMode) {
        case ETouchEndMode::EndOnSwipe:
        case ETouchEndMode::EndOnSwipeOrOnRelease:
            if (!swiping) return false;
            touchEndType = ETouchEndType::Swipe;
            return true;
        case ETouchEndMode::EndOnHold:
            if (!HasHeldTheCurrentTouchLongEnough()) return false;
            touchEndType = ETouchEndType::Hold;
            return true;
        // Nothing to detect here: the lift has already been caught by TryToUpdateTouchPosition().
        case ETouchEndMode::EndOnRelease:
            break;
    }
    return false;
}

void TouchButtonController::UpdateSwiping() {
    const float min = swipe.minDistance;
    // Squares are compared to avoid a square root. With minDistance at 5, an offset of (3, 4)
    // gives 25 >= 25 and is a swipe. A minDistance of 0 makes a touch swipe as soon as it starts.
    SetSwiping(touched && (CurrentTouchPosition() - StartTouchPosition()).SqrMagnitude() >= min * min);
}

void TouchButtonController::SetSwiping(bool value) {
    if (value == swiping) return;
    // The flag is stored before the event goes out, so a listener that reads IsSwiping() gets the
    // new value.
    swiping = value;
    onSwipe.InvokeGuarded(value);
}

void TouchButtonController::ReleaseTouchUsage() {
    // The flag makes a second call harmless: EndTouch() and CancelTouch() can both come here
    // without withdrawing a claim that was not made.
    if (!useCurrentTouch) return;
    TouchUsageManager::StopUseTouch(currentTouchInfos.touchIndex, this);
    useCurrentTouch = false;
}

void TouchButtonController::EndTouch() {
    // The claim goes first, because the search for another touch below overwrites touchIndex, the
    // key needed to withdraw it.
    ReleaseTouchUsage();
    touched = false;
    if (touchTransfertMode == ETouchTransfertMode::SelectAnOtherValidTouchOnTouchEnd &&
        touchEndType == ETouchEndType::Release) {
        // Another held touch in the zone carries on silently: no release, cancel or swipe event.
        if (TryToFindATouchInTheZone() && StartTouchIfEnoughClick()) return;
    }
    Button* button = controlledButton.Get();
    // A touch lifted too early fails here: in EndOnHold mode, letting go after 0.3 of a needed 0.5
    // leaves Release instead of Hold, and the button gets Cancel().
    if (touchHasBeenCanceled || !IsTouchASuccess(currentTouchInfos.touchPosition)) {
        if (button) button->Cancel();
    } else {
        if (touchUsageMode == ETouchUsageMode::CancelOtherTouchOnRelease)
            CancelOtherUsedTouchesWithLesserPriorities();
        // The release may have let a handler remove the button: look again.
        if (Button* b = controlledButton.Get()) b->Release();
    }
    // Lowered after the button has been told, so code run by Release() or Cancel() can still see
    // that the touch was a swipe.
    SetSwiping(false);
}

void TouchButtonController::CancelOtherUsedTouchesWithLesserPriorities() {
    TouchUsageManager::CancelOtherUsedTouches(currentTouchInfos.touchIndex, this, true);
}

// Safe to call with no touch under way: the claim and the swipe event are skipped, though the
// button still gets Cancel(). Clearing the click count keeps earlier taps from adding to later
// ones.
void TouchButtonController::CancelTouch() {
    ReleaseTouchUsage();
    touched = false;
    if (Button* b = controlledButton.Get()) b->Cancel();
    SetSwiping(false);
    numberOfClick = 0;
    timeSinceLastClick = 0;
    buttonEnabled = false;
}

// ---- forced touches and swipes -------------------------------------------------------------------

void TouchButtonController::ForceStartTouch(int touchIndex, bool forceSwipe) {
    // The old touch gives up its key before a new index is written. It stays cancelled even if the
    // requested finger or button turns out not to be down.
    CancelTouch();
    bool found = false;
    if (TouchUtility::MultiTouchEnabled()) {
        for (const engine::Touch& t : engine::Input::touches()) {
            if (t.fingerId == touchIndex && !Lifted(t.phase)) {
                currentTouchInfos.StartTouch(ETouchInstigator::Finger, touchIndex, t.position);
                found = true;
                break;
            }
        }
    }
    // A finger with this number has precedence. The mouse button of the same number is used only
    // if it is held and listed in clickFilter.
    if (!found && engine::Input::GetMouseButton(touchIndex) &&
        std::find(clickFilter.mouseButtons.begin(), clickFilter.mouseButtons.end(), touchIndex) !=
            clickFilter.mouseButtons.end()) {
        currentTouchInfos.StartTouch(ETouchInstigator::Mouse, touchIndex, MousePosition());
        found = true;
    }
    if (!found) return;
    // Other users go first, regardless of priority, so their claims are withdrawn before this
    // controller makes its own.
    TouchUsageManager::CancelOtherUsedTouches(touchIndex, this, false);
    StartTouch();
    // The forced flag lasts until UpdateSwiping() measures the distance again. The next step reads
    // it before that, so the modes that end on a swipe can end the touch there.
    if (forceSwipe) SetSwiping(true);
}

// Raises the event with the present flag even though nothing changed. The index is written first
// so that listeners reading CurrentTouchIndex() get the one passed in.
void TouchButtonController::SendSwipeEvent(int touchIndex) {
    currentTouchInfos.touchIndex = touchIndex;
    onSwipe.InvokeGuarded(swiping);
}

void TouchButtonController::StartSwipe() {
    SetSwiping(true);
}

void TouchButtonController::StopSwipe() {
    SetSwiping(false);
}

// Ignores touchStartMode. False can also mean that a tap was found and counted but more clicks are
// needed.
bool TouchButtonController::TryToTouch_NeedATap() {
    return TryToFindABeginningTouchInTheZone() && StartTouchIfEnoughClick();
}

bool TouchButtonController::TryToTouch_DontNeedATap() {
    return TryToFindATouchInTheZone() && StartTouchIfEnoughClick();
}

bool TouchButtonController::CanTheTouchBeUsed(int touchIndex) const {
    // A key this controller itself holds exclusively also gives false.
    return !TouchUsageManager::IsTouchUsedExclusively(touchIndex);
}

// ---- zones ---------------------------------------------------------------------------------------

bool TouchButtonController::IsTouchASuccess(engine::Vec2 position) const {
    switch (touchEndMode) {
        case ETouchEndMode::EndOnSwipe:
            return touchEndType == ETouchEndType::Swipe;
        case ETouchEndMode::EndOnHold:
            return touchEndType == ETouchEndType::Hold;
        case ETouchEndMode::EndOnRelease:
        case ETouchEndMode::EndOnSwipeOrOnRelease:
            // Position matters in this one cancellation mode: elsewhere a finger may slide out of
            // the zone and still succeed on release.
            return touchCancelationMode != ETouchCancelationMode::CancelWhenReleaseOutOfZone ||
                   IsInTheTouchZone(position);
    }
    return true;
}

bool TouchButtonController::ListContains(const std::vector<engine::Ref<TouchZoneBase>>& zones,
                                         engine::Vec2 position, bool emptyContainsAll) {
    // The caller decides what an empty list means: no touchZones accepts the whole screen, while
    // no touchZonesExcluded shuts out nothing.
    if (zones.empty()) return emptyContainsAll;
    for (const auto& z : zones) {
        const TouchZoneBase* zone = z.Get();
        // A missing entry counts as an infinite zone.
        if (!zone || zone->ContainsScreenPoint(position)) return true;
    }
    return false;
}

bool TouchButtonController::IsInTheTouchZone(engine::Vec2 position) const {
    // Exclusion wins where zones overlap. A missing entry in the excluded list therefore rejects
    // every position.
    return ListContains(touchZones, position, true) && !ListContains(touchZonesExcluded, position, false);
}

}  // namespace KivButton
