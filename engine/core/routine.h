// Routines: C++20 coroutines owned by a component and resumed by the frame loop.
//
//     engine::Routine Blink() {
//         co_await engine::WaitForSeconds{0.5f};   // game time
//         co_await engine::NextFrame{};
//         co_await OtherRoutine();                  // nested: runs inline, then continues here
//     }
//     StartRoutine(Blink());
//
// A routine dies when its owner's object is deactivated or destroyed, or when it is stopped; the
// resumption in progress runs on until its next wait.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

struct RoutineState;

// Waits.
struct NextFrame {};
struct WaitForSeconds {
    float seconds = 0;
};
struct WaitForSecondsRealtime {
    float seconds = 0;
};
struct WaitForEndOfFrame {};
struct WaitForFixedUpdate {};
// Both test the condition at once (no wait when already met), then once per frame.
struct WaitUntil {
    std::function<bool()> condition;
};
struct WaitWhile {
    std::function<bool()> condition;
};

// A started routine, for stopping it or waiting for it to end.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
    // True while the routine has neither finished nor been stopped.
    bool isRunning() const;
};

enum class WaitKind : uint8_t {
    None,
    NextFrame,
    Seconds,
    RealSeconds,
    EndOfFrame,
    FixedStep,
    Condition,
    Routine
};

class Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        struct WaitAwaiter {
            WaitKind kind;
            double seconds = 0;
            std::function<bool()> keepWaiting;
            uint64_t routineId = 0;
            bool await_ready();
            void await_suspend(Handle h);
            void await_resume() {}
        };
        // Owns the nested routine's frame until the parent resumes.
        struct NestedAwaiter {
            Handle child;
            explicit NestedAwaiter(Handle h) : child(h) {}
            NestedAwaiter(NestedAwaiter&& o) noexcept : child(std::exchange(o.child, {})) {}
            NestedAwaiter(const NestedAwaiter&) = delete;
            ~NestedAwaiter() {
                if (child) child.destroy();
            }
            bool await_ready() { return !child; }
            std::coroutine_handle<> await_suspend(Handle parent);
            void await_resume() {}
        };

        WaitAwaiter await_transform(NextFrame) { return {WaitKind::NextFrame}; }
        WaitAwaiter await_transform(WaitForSeconds w) { return {WaitKind::Seconds, w.seconds}; }
        WaitAwaiter await_transform(WaitForSecondsRealtime w) { return {WaitKind::RealSeconds, w.seconds}; }
        WaitAwaiter await_transform(WaitForEndOfFrame) { return {WaitKind::EndOfFrame}; }
        WaitAwaiter await_transform(WaitForFixedUpdate) { return {WaitKind::FixedStep}; }
        WaitAwaiter await_transform(WaitUntil w) {
            auto c = std::move(w.condition);
            return {WaitKind::Condition, 0, [c]() { return !c(); }};
        }
        WaitAwaiter await_transform(WaitWhile w) { return {WaitKind::Condition, 0, std::move(w.condition)}; }
        WaitAwaiter await_transform(RoutineHandle h) { return {WaitKind::Routine, 0, {}, h.id}; }
        NestedAwaiter await_transform(Routine&& r);
    };

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    Handle handle() const { return h_; }
    explicit operator bool() const { return static_cast<bool>(h_); }
    Handle Release() { return std::exchange(h_, {}); }

  private:
    void Reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

inline Routine::promise_type::NestedAwaiter Routine::promise_type::await_transform(Routine&& r) {
    return NestedAwaiter(r.Release());
}

}  // namespace engine
