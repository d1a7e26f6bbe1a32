/*
 * Runs the shake as a routine that wanders around a stored rest position and returns to it at the
 * end. ShakeTrigger starts or restarts it, and StopShaking ends it early without the completion
 * callback.
 */
#include "runner/tools/shake.h"

namespace runner::ToolScripts {

void Shake::ShakeTrigger(float time, float intensity, std::function<void()> onCompleteCallback) {
    _time = time;
    _intensity = intensity;
    _onCompleteCallback = std::move(onCompleteCallback);
    if (running_) {
        StopRoutine(_activeShakeCoroutine);
        running_ = false;
        // Back to rest before the restart; the stored rest position is kept, because the current
        // one is a shaken offset.
        transform()->SetLocalPosition(_defaultPosition);
    } else {
        _defaultPosition = transform()->localPosition();
    }
    running_ = true;
    _activeShakeCoroutine = StartRoutine(Shaking());
}

engine::Routine Shake::Shaking() {
    while (_time > 0.0f) {
        const float length = engine::Time::unscaledDeltaTime();
        const engine::Vec3 from = transform()->localPosition();
        const engine::Vec3 target = _defaultPosition + engine::Random::OnUnitSphere() * _intensity;
        float elapsed = 0.0f;
        for (;;) {
            const float f = length > 0.0f ? elapsed / length : 1.0f;
            transform()->SetLocalPosition(engine::Vec3::Lerp(from, target, f));
            if (f >= 1.0f) break;
            co_await engine::NextFrame{};
            elapsed += engine::Time::deltaTime();
        }
        // An endless shake holds infinity here, and subtracting a frame leaves it infinite.
        _time -= length;
        // A movement of no length (the first frame of a scene) still waits for the next frame.
        if (length <= 0.0f) co_await engine::NextFrame{};
    }
    if (_onCompleteCallback) _onCompleteCallback();
    transform()->SetLocalPosition(_defaultPosition);
    running_ = false;
}

void Shake::StopShaking() {
    _time = 0.0f;
    _intensity = 0.0f;
    StopAllRoutines();
    // Only a running shake has an offset to undo; before the first one no rest position has been
    // recorded.
    if (running_) transform()->SetLocalPosition(_defaultPosition);
    running_ = false;
}

}  // namespace runner::ToolScripts
