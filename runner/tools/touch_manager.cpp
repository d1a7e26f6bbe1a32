/*
 * Turns raw input, polled once a frame, into one touch record and one event. Update picks the
 * source, maps the point to world space, updates _touch by phase and then raises the matching
 * event. The record lives across frames: the deltas are measured against the positions stored by
 * the frame before, and the first positions stay until the next touch begins.
 */
#include "runner/tools/touch_manager.h"

#include "engine/core/input.h"

namespace runner::ToolScripts {

using Phase = TouchInput::TouchPhase;

void TouchManager::Awake() {
    if (Instance()) {
        // A second manager removes its whole object, so one instance raises the events.
        engine::Destroy(gameObject());
        return;
    }
    instance_ = this;
}

engine::Vec2 TouchManager::ToWorld(engine::Vec2 screen) const {
    engine::Camera* camera = touchEventCamera ? touchEventCamera.Get() : engine::Camera::main();
    // With no camera the world position is simply the screen position.
    if (!camera) return screen;
    const engine::Vec3 w = camera->ScreenToWorldPoint({screen.x, screen.y, camera->nearClipPlane});
    return {w.x, w.y};
}

void TouchManager::Update() {
    // The first touch; on a desktop the mouse's left button stands in for it.
    bool present = false;
    engine::TouchPhase phase = engine::TouchPhase::Began;
    engine::Vec2 screen;
    if (engine::Input::touchCount() > 0) {
        const engine::Touch t = engine::Input::GetTouch(0);
        present = true;
        phase = t.phase;
        screen = t.position;
    } else if (engine::Input::GetMouseButtonDown(0) || engine::Input::GetMouseButton(0) ||
               engine::Input::GetMouseButtonUp(0)) {
        present = true;
        // Down is tested first, so a press and release within one frame counts as Began.
        phase = engine::Input::GetMouseButtonDown(0) ? engine::TouchPhase::Began
                : engine::Input::GetMouseButtonUp(0) ? engine::TouchPhase::Ended
                                                     : engine::TouchPhase::Moved;
        const engine::Vec3 m = engine::Input::mousePosition();
        screen = {m.x, m.y};
    }
    if (!present) {
        // No event is raised for this phase, and the old positions remain in the record.
        _touch.Phase = Phase::NotActive;
        return;
    }
    const engine::Vec2 world = ToWorld(screen);
    switch (phase) {
        case engine::TouchPhase::Began:
            _touch.Phase = Phase::Started;
            _touch.FirstScreenPosition = screen;
            _touch.FirstWorldPosition = world;
            _touch.DeltaScreenPosition = {};
            _touch.DeltaWorldPosition = {};
            break;
        case engine::TouchPhase::Moved:
        case engine::TouchPhase::Stationary:
            _touch.Phase = Phase::Moved;
            // Must come before the new position is stored below: with x at 100 last frame and 130
            // now, the delta is 30. Stored first, it would be zero.
            _touch.DeltaScreenPosition = screen - _touch.ScreenPosition;
            _touch.DeltaWorldPosition = world - _touch.WorldPosition;
            break;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Canceled:
            // The positions of the last frame before the lift stay.
            _touch.Phase = Phase::Ended;
            break;
    }
    if (_touch.Phase != Phase::Ended) {
        _touch.ScreenPosition = screen;
        _touch.WorldPosition = world;
    }
    // Handlers get a snapshot, so a change to _touch during the event does not reach the later
    // ones.
    const TouchInput copy = _touch;
    switch (copy.Phase) {
        case Phase::Started:
            onTouchBegan.InvokeGuarded(copy);
            break;
        case Phase::Moved:
            onTouchMoved.InvokeGuarded(copy);
            break;
        case Phase::Ended:
            onTouchEnded.InvokeGuarded(copy);
            break;
        case Phase::NotActive:
            break;
    }
}

void TouchManager::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("touchEventCamera", touchEventCamera);
}

}  // namespace runner::ToolScripts
