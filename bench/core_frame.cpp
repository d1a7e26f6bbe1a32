// One frame of 10,000 per-frame components beside a bare loop of virtual calls, and instantiating a
// 50-object template with inner references.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "bench/support/frames.h"
#include "engine/core/core.h"

// Plain objects with external linkage, so the compiler cannot see every override and turn the
// bare loop's virtual calls into direct ones: the comparison is virtual call against virtual call.
struct Plain {
    // The bare loops own PlainDerived objects through unique_ptr<Plain>, so deleting them needs a
    // virtual destructor here.
    virtual ~Plain() = default;
    virtual void Update() { value += 1.0f; }
    float value = 0;
};
// Same body as in Plain and Ticker, so the loops differ in how the call is reached and not in the
// work per item.
struct PlainDerived : Plain {
    void Update() override { value += 1.0f; }
};

namespace {
using namespace engine;

class Ticker : public Component {
    ENGINE_COMPONENT(Ticker, "Bench.Ticker")
  public:
    float value = 0;
    Ref<Ticker> next;
    void Reflect(Reflector& r) override {
        r("value", value);
        r("next", next);
    }
    void Update() override { value += 1.0f; }
};

constexpr int kCount = 10'000;

void BM_FrameOf10kComponents(benchmark::State& state) {
    Log::SetConsole(false);
    Engine::Init();
    for (int i = 0; i < kCount; ++i) GameObject::Create("t")->AddComponent<Ticker>();
    Engine::Get().RunFrames(3);  // Starts and warm-up
    // Read after the warm-up, so allocations for creating and starting the objects stay out of the
    // counter; 500 allocations over 1,000 measured frames would give 0.5.
    long before = bench::Allocations();
    for (auto _ : state) Engine::Get().Frame();
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
    // Counts 10,000 items per iteration, as the two loops below do, so items per second can be
    // compared across them.
    state.SetItemsProcessed(state.iterations() * kCount);
    Engine::Shutdown();
}
BENCHMARK(BM_FrameOf10kComponents)->Unit(benchmark::kMicrosecond);

void BM_BareVirtualLoop10k(benchmark::State& state) {
    std::vector<std::unique_ptr<Plain>> objs;
    for (int i = 0; i < kCount; ++i) objs.push_back(std::make_unique<PlainDerived>());
    for (auto _ : state) {
        for (auto& o : objs) o->Update();
        // Makes the compiler treat memory as read and written here, so the additions of one pass
        // can't be held in registers or merged with the next.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_BareVirtualLoop10k)->Unit(benchmark::kMicrosecond);

// The same components called directly: what memory layout alone costs.
void BM_DirectCallsOnComponents10k(benchmark::State& state) {
    Log::SetConsole(false);
    Engine::Init();
    std::vector<Component*> comps;
    for (int i = 0; i < kCount; ++i) comps.push_back(GameObject::Create("t")->AddComponent<Ticker>());
    for (auto _ : state) {
        // Still a virtual call, through Component*, but it goes round the engine's frame; the
        // objects are created in the same way as for the frame benchmark.
        for (Component* c : comps) c->Update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
    Engine::Shutdown();
}
BENCHMARK(BM_DirectCallsOnComponents10k)->Unit(benchmark::kMicrosecond);

// Both in one run, interleaved, so machine load affects them alike: counters "ratio" and per-item ns.
void BM_FrameToBareLoopRatio(benchmark::State& state) {
    Log::SetConsole(false);
    Engine::Init();
    for (int i = 0; i < kCount; ++i) GameObject::Create("t")->AddComponent<Ticker>();
    Engine::Get().RunFrames(3);
    std::vector<std::unique_ptr<Plain>> objs;
    for (int i = 0; i < kCount; ++i) objs.push_back(std::make_unique<PlainDerived>());
    using Clock = std::chrono::steady_clock;
    Clock::duration frame{}, bare{};
    // t1 both ends the frame and starts the bare loop, so one clock reading serves the two. The
    // benchmark's own time covers both halves together; the counters below tell them apart.
    for (auto _ : state) {
        auto t0 = Clock::now();
        Engine::Get().Frame();
        auto t1 = Clock::now();
        for (auto& o : objs) o->Update();
        benchmark::ClobberMemory();
        auto t2 = Clock::now();
        frame += t1 - t0;
        bare += t2 - t1;
    }
    double n = static_cast<double>(state.iterations()) * kCount;
    state.counters["ratio"] =
        std::chrono::duration<double>(frame).count() / std::chrono::duration<double>(bare).count();
    // A frame averaging 20 us gives 20,000 ns / 10,000 = 2 ns per item.
    state.counters["frame_ns_per_item"] = std::chrono::duration<double, std::nano>(frame).count() / n;
    state.counters["bare_ns_per_item"] = std::chrono::duration<double, std::nano>(bare).count() / n;
    Engine::Shutdown();
}
BENCHMARK(BM_FrameToBareLoopRatio)->Unit(benchmark::kMicrosecond);

void BM_Instantiate50ObjectTemplate(benchmark::State& state) {
    Log::SetConsole(false);
    Engine::Init();
    GameObject* root = Engine::Get().CreateTemplateRoot("template");
    std::vector<Ticker*> tickers{root->AddComponent<Ticker>()};
    for (int i = 1; i < 50; ++i) {
        auto* go = GameObject::Create("part");
        // i / 3 is below i, so the parent already exists: parts 1 and 2 hang from the root, 3 to 5
        // from part 1, and 48 and 49 from part 16.
        go->transform()->SetParent(tickers[static_cast<size_t>(i / 3)]->transform());
        tickers.push_back(go->AddComponent<Ticker>());
    }
    // Chains the 50 Tickers with 49 links that stay inside the template; the last one's `next` is
    // left unset.
    for (size_t i = 0; i + 1 < tickers.size(); ++i) tickers[i]->next = tickers[i + 1];
    for (auto _ : state) {
        GameObject* copy = Instantiate(root);
        // Keeps the cleanup out of the measured time. The copy is destroyed in the same pass so
        // that copies don't pile up over the run.
        state.PauseTiming();
        DestroyImmediate(copy);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 50);
    Engine::Shutdown();
}
BENCHMARK(BM_Instantiate50ObjectTemplate)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
