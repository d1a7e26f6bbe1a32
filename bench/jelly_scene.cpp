// The example game's scene (docs/engine.md, "Adding a game"): one frame of it, the jelly hopping.
#include <benchmark/benchmark.h>

#include "bench/support/frames.h"  // TimeFrames: frame_ms, budget_pct, allocs_per_frame
#include "engine/core/core.h"
#include "examples/jelly/jelly.h"

namespace {

void BM_JellySceneFrame(benchmark::State& state) {
    engine::Log::SetConsole(false);
    engine::SceneManager::Register("JellyBench", -1, jelly::BuildScene);
    engine::Engine::Init();
    engine::SceneManager::LoadScene("JellyBench");
    engine::Engine::Get().RunFrames(3);
    int frame = 0;
    // A tap every second keeps it hopping; the taps are outside the timed frame.
    bench::TimeFrames(state, [&] {
        if (++frame % 60 == 0) engine::Input::InjectTouchDown(0, {100, 1000});
        if (frame % 60 == 1) engine::Input::InjectTouchUp(0, {100, 1000});
    });
    engine::Engine::Shutdown();
    engine::Prefs::Close();
}
BENCHMARK(BM_JellySceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
