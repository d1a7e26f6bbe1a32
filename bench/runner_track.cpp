// A headless frame of the runner's heaviest scene: the test track with all 35 stages (every
// obstacle clock, the rope, cannons and hammers running) and three racers on it, the test racer
// held to run and two that run on their own. Reports the frame time against the 16.7 ms budget.
#include <benchmark/benchmark.h>

#include "bench/support/frames.h"
#include "engine/core/core.h"
#include "runner/registration.h"
#include "runner/scenes/track_test_scene.h"
#include "shell/game_registration.h"

namespace {
using namespace engine;

void BM_RunnerTrackFrame(benchmark::State& state) {
    Log::SetConsole(false);
    shell::GameRegistration registration("runner");
    runner::RegisterRunner(registration);
    SceneManager::Register("RunnerTrackBench", -1, [](Scene&) { runner::BuildTrackTestSceneWith(2); });
    Engine::Init();
    {
        SceneManager::LoadScene("RunnerTrackBench");
        Engine::Get().RunFrames(2);
        Input::InjectMousePosition({540, 900});
        Input::InjectMouseButton(0, true);
        Engine::Get().RunFrames(600);  // warm up: ten seconds of racing
        bench::TimeFrames(state);
    }
    Engine::Shutdown();
}
BENCHMARK(BM_RunnerTrackFrame)->Unit(benchmark::kMicrosecond);
}  // namespace
BENCHMARK_MAIN();
