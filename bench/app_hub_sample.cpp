// The whole app headless on the hub: the start-up chain (splash, loader) into "MainMenu", then one
// frame there with every shell object alive. Reports the frame time and the heap allocations per
// frame once warm (the steady state allocates nothing).
//
//   build/bench/bench/bench_app_hub_sample
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "app/scenes/scenes.h"
#include "engine/core/core.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

// Out of line, so no counted new pairs with an inlined free.
[[gnu::noinline]] void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
[[gnu::noinline]] void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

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
    long before = g_allocations.load();
    for (auto _ : state) e.Frame();
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(g_allocations.load() - before) / frames;
    state.counters["on_hub"] = onHub ? 1 : 0;
    Engine::Shutdown();
    Prefs::Close();
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_AppHubFrame)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
