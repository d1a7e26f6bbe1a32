// The frame benchmarks' one measure: each iteration runs one engine frame, timed alone, and the
// run reports the mean frame time, its share of the 16.7 ms budget of 60 frames a second, and the
// allocations a frame makes (warm the scene up first, so this counts the steady state).
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/core.h"

namespace bench {

inline constexpr double kBudgetMs = 1000.0 / 60.0;

// Every operator new since the program started (the counting new is in frames.cpp).
long Allocations();

// `untimed` runs before each frame outside the clock (the bench's input), `timed` inside it, just
// before the frame (work that belongs to the frame's cost).
template <class Untimed, class Timed>
void TimeFrames(benchmark::State& state, Untimed&& untimed, Timed&& timed) {
    using Clock = std::chrono::steady_clock;
    Clock::duration spent{};
    const long before = Allocations();
    for (auto _ : state) {
        untimed();
        const auto t0 = Clock::now();
        timed();
        engine::Engine::Get().Frame();
        spent += Clock::now() - t0;
    }
    const long allocated = Allocations() - before;  // before the counters' own insertions
    const double frames = static_cast<double>(state.iterations());
    const double frameMs = std::chrono::duration<double, std::milli>(spent).count() / frames;
    state.counters["frame_ms"] = frameMs;
    state.counters["budget_pct"] = frameMs / kBudgetMs * 100.0;
    state.counters["allocs_per_frame"] = static_cast<double>(allocated) / frames;
}

template <class Untimed>
void TimeFrames(benchmark::State& state, Untimed&& untimed) {
    TimeFrames(state, untimed, [] {});
}

inline void TimeFrames(benchmark::State& state) {
    TimeFrames(
        state, [] {}, [] {});
}

}  // namespace bench
