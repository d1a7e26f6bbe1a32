/*
 * Turns delays and per-frame callbacks into coroutines started on this component. The three simple
 * waits each have their own routine, while UpdateForSeconds and WaitUntil are both built on
 * UpdateWhile and so share its timing.
 */
#include "runner/data/wait_routine_runner.h"

#include <algorithm>

namespace runner {

namespace {

// The action is taken by value, so it lives in the coroutine's frame; a reference would dangle
// after the caller returns.
engine::Routine AfterSeconds(float seconds, WaitRoutineRunner::Action action) {
    co_await engine::WaitForSeconds{seconds};
    if (action) action();
}

engine::Routine AfterEndOfFrame(WaitRoutineRunner::Action action) {
    co_await engine::WaitForEndOfFrame{};
    if (action) action();
}

engine::Routine AfterFixedUpdate(WaitRoutineRunner::Action action) {
    co_await engine::WaitForFixedUpdate{};
    if (action) action();
}

// The callback is first asked one frame after the start, with that frame's time already counted,
// and the end action follows in the same frame in which it returns false.
engine::Routine While(WaitRoutineRunner::CustomUpdateDelegate callback, WaitRoutineRunner::Action end) {
    co_await engine::NextFrame{};
    float elapsed = 0.0f;
    for (;;) {
        elapsed += engine::Time::deltaTime();
        if (!callback(elapsed)) break;
        co_await engine::NextFrame{};
    }
    if (end) end();
}

}  // namespace

void WaitRoutineRunner::Awake() {
    engine::TakeSingleInstance(instance_, this);
}

void WaitRoutineRunner::OnDestroy() {
    engine::ReleaseSingleInstance(instance_, this);
}

engine::RoutineHandle WaitRoutineRunner::WaitForSeconds(float seconds, Action action) {
    return StartRoutine(AfterSeconds(seconds, std::move(action)));
}

engine::RoutineHandle WaitRoutineRunner::WaitForEndOfFrame(Action action) {
    return StartRoutine(AfterEndOfFrame(std::move(action)));
}

engine::RoutineHandle WaitRoutineRunner::WaitForFixedUpdate(Action action) {
    return StartRoutine(AfterFixedUpdate(std::move(action)));
}

engine::RoutineHandle WaitRoutineRunner::UpdateWhile(CustomUpdateDelegate callback, Action end) {
    return StartRoutine(While(std::move(callback), std::move(end)));
}

engine::RoutineHandle WaitRoutineRunner::WaitUntil(CustomWaitDelegate predicate, Action end) {
    // The predicate's result is passed on unchanged, so true means keep waiting.
    return UpdateWhile([predicate = std::move(predicate)](float) { return predicate(); }, std::move(end));
}

engine::RoutineHandle WaitRoutineRunner::UpdateForSeconds(float seconds, std::function<void(float)> callback,
                                                          Action end) {
    return UpdateWhile(
        [seconds, callback = std::move(callback)](float elapsed) {
            // With 1 second and frames of 0.4, the callback gets 0.4, 0.8 and then 1.0 instead of
            // 1.2, and that call is the last.
            callback(std::clamp(elapsed, 0.0f, seconds));
            return elapsed < seconds;
        },
        std::move(end));
}

}  // namespace runner
