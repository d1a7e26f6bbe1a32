// The whole app headless on the hub: the start-up chain (splash, loader) into "MainMenu", then one
// frame there with every shell object alive. Reports the frame time and the heap allocations per
// frame once warm (the steady state allocates nothing).
//
//   build/bench/bench/bench_app_hub_sample
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/scenes/scenes.h"
#include "bench/support/frames.h"
#include "engine/core/core.h"

namespace {
using namespace engine;

void BM_AppHubFrame(benchmark::State& state) {
    Log::SetConsole(false);
    auto data = std::filesystem::temp_directory_path() / "bench_app_hub";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    files::SetDataFolder(data.string());
    app::RegisterScenes();
    Engine::Init();
    Clock::SetNow(Clock::Now());
    Clock::SetTickCount(Clock::TickCount());
    Prefs::Open(files::DataPath("/prefs.sqlite"));
    app::ConfigureApplication();
    SceneManager::LoadScene(SceneManager::NameOfBuildIndex(0));
    Engine& e = Engine::Get();
    // Splash 4 s, loader 5 s, then the hub; a few seconds there so every list is at its size.
    while (e.time().realtimeSinceStartup < 15.0) e.Frame();
    const bool onHub = SceneManager::GetActiveScene()->name() == "MainMenu";
    bench::TimeFrames(state);
    state.counters["on_hub"] = onHub ? 1 : 0;
    Engine::Shutdown();
    Prefs::Close();
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_AppHubFrame)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
