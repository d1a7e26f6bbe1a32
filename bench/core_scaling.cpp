// Costs that must not grow with the rest of the scene: each case runs beside 1,000, 10,000 and
// 100,000 other objects (components, routines, listeners, tweens) and reports the cost per item.
// After the runs a table gives the per-item cost at each size and the ratio largest / smallest.
//
//   build/bench/bench/bench_core_scaling [--benchmark_filter=Destroy]
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/tween/tween.h"

namespace {
using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr int kItems = 1'000;  // items handled per measured frame or batch

double Us(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

class Idle : public Component {
    ENGINE_COMPONENT(Idle, "Bench.Idle")
};

class Ticker : public Component {
    ENGINE_COMPONENT(Ticker, "Bench.ScalingTicker")
  public:
    float value = 0;

  protected:
    void Update() override { value += 1.0f; }
};

// Owns a routine that sleeps and a delayed call far in the future.
class Sleeper : public Component {
    ENGINE_COMPONENT(Sleeper, "Bench.Sleeper")
  public:
    static void RegisterMethods(MethodTable& m) { m.Add("Ping", &Sleeper::Ping); }
    void Ping() {}

  protected:
    void Awake() override {
        StartRoutine(Sleep());
        Invoke("Ping", 1e6f);
    }

  private:
    Routine Sleep() { co_await WaitForSeconds{1e6f}; }
};

void StartEngine() {
    Log::SetConsole(false);
    Engine::Init();
}

void Report(benchmark::State& state, double totalUs, double items) {
    state.counters["us_per_item"] = totalUs / items;
}

// Destroying kItems roots in one frame beside `rest` other roots.
void BM_Destroy(benchmark::State& state) {
    StartEngine();
    for (int64_t i = 0; i < state.range(0); ++i) GameObject::Create("rest");
    double us = 0;
    for (auto _ : state) {
        std::vector<GameObject*> batch;
        for (int i = 0; i < kItems; ++i) batch.push_back(GameObject::Create("item"));
        auto t0 = Clock::now();
        for (GameObject* go : batch) Destroy(go);
        Engine::Get().Frame();
        us += Us(Clock::now() - t0);
    }
    Report(state, us, static_cast<double>(state.iterations()) * kItems);
    Engine::Shutdown();
}

// Unloading a scene of `rest` flat roots: the cost per root.
void BM_SceneUnload(benchmark::State& state) {
    const int64_t n = state.range(0);
    SceneManager::Register("BenchFlat", -1, [n](Scene&) {
        for (int64_t i = 0; i < n; ++i) GameObject::Create("flat")->AddComponent<Idle>();
    });
    SceneManager::Register("BenchEmpty", -1, [](Scene&) {});
    StartEngine();
    double us = 0;
    for (auto _ : state) {
        SceneManager::LoadScene("BenchFlat");
        Engine::Get().Frame();
        SceneManager::LoadScene("BenchEmpty");
        auto t0 = Clock::now();
        Engine::Get().Frame();
        us += Us(Clock::now() - t0);
    }
    Report(state, us, static_cast<double>(state.iterations()) * static_cast<double>(n));
    Engine::Shutdown();
}

// Destroying kItems objects that own a routine and a delayed call beside `rest` others that do:
// the destroy frame less a plain frame, run in turn.
void BM_DestroyRoutineOwners(benchmark::State& state) {
    StartEngine();
    for (int64_t i = 0; i < state.range(0); ++i) GameObject::Create("rest")->AddComponent<Sleeper>();
    Engine::Get().RunFrames(2);
    double us = 0;
    for (auto _ : state) {
        std::vector<GameObject*> batch;
        for (int i = 0; i < kItems; ++i) {
            auto* go = GameObject::Create("item");
            go->AddComponent<Sleeper>();
            batch.push_back(go);
        }
        Engine::Get().Frame();
        auto t0 = Clock::now();
        Engine::Get().Frame();
        auto t1 = Clock::now();
        for (GameObject* go : batch) Destroy(go);
        Engine::Get().Frame();
        auto t2 = Clock::now();
        us += Us(t2 - t1) - Us(t1 - t0);
    }
    Report(state, us, static_cast<double>(state.iterations()) * kItems);
    Engine::Shutdown();
}

// A pool beside `rest` per-frame components: objects switched off and on each frame (the oldest
// back on: their order key is older than most), the frame's extra cost over a plain one, per
// switch. Fifty of each per frame, so the extra stands out of the plain frame's own spread.
void BM_PoolToggle(benchmark::State& state) {
    StartEngine();
    std::vector<GameObject*> objs;
    for (int64_t i = 0; i < state.range(0); ++i) {
        auto* go = GameObject::Create("t");
        go->AddComponent<Ticker>();
        objs.push_back(go);
    }
    constexpr size_t kSwitches = 50;
    for (size_t i = 0; i < kSwitches; ++i) objs[i]->SetActive(false);
    Engine::Get().RunFrames(3);
    size_t off = 0;
    double us = 0, plain = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        Engine::Get().Frame();
        auto t1 = Clock::now();
        plain += Us(t1 - t0);
        for (size_t i = 0; i < kSwitches; ++i) {
            objs[(off + i) % objs.size()]->SetActive(true);
            objs[(off + kSwitches + i) % objs.size()]->SetActive(false);
        }
        off = (off + kSwitches) % objs.size();
        Engine::Get().Frame();
        auto t2 = Clock::now();
        us += Us(t2 - t1) - Us(t1 - t0);
    }
    state.counters["frame_ratio"] = (us + plain) / plain;
    Report(state, us, static_cast<double>(state.iterations()) * 2 * kSwitches);
    Engine::Shutdown();
}

void Nothing() {}

class Listener : public Component {
    ENGINE_COMPONENT(Listener, "Bench.Listener")
  public:
    void Hear() {}
};

// Removing kItems listeners, oldest first, from an event with `rest` others after them.
void BM_ListenerRemove(benchmark::State& state) {
    StartEngine();
    double us = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Event<> e;
        std::vector<EventToken> tokens;
        for (int i = 0; i < kItems; ++i) tokens.push_back(e.Add(Nothing));
        for (int64_t i = 0; i < state.range(0); ++i) e.Add(Nothing);
        state.ResumeTiming();
        auto t0 = Clock::now();
        for (EventToken t : tokens) e.Remove(t);
        us += Us(Clock::now() - t0);
    }
    Report(state, us, static_cast<double>(state.iterations()) * kItems);
    Engine::Shutdown();
}

// The same by (object, member).
void BM_ListenerRemoveByMember(benchmark::State& state) {
    StartEngine();
    std::vector<Listener*> owners;
    for (int i = 0; i < kItems; ++i) owners.push_back(GameObject::Create("l")->AddComponent<Listener>());
    Listener* other = GameObject::Create("o")->AddComponent<Listener>();
    double us = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Event<> e;
        for (Listener* l : owners) e.Add(l, &Listener::Hear);
        for (int64_t i = 0; i < state.range(0); ++i) e.Add(other, &Listener::Hear);
        state.ResumeTiming();
        auto t0 = Clock::now();
        for (Listener* l : owners) e.Remove(l, &Listener::Hear);
        us += Us(Clock::now() - t0);
    }
    Report(state, us, static_cast<double>(state.iterations()) * kItems);
    Engine::Shutdown();
}

// Tweens: `rest` long tweens on targets of their own, then kItems appends, kills by target and
// queries.
struct TweenScene {
    std::vector<Transform*> targets;
    explicit TweenScene(int64_t rest) {
        StartEngine();
        for (int64_t i = 0; i < rest; ++i) {
            Transform* t = GameObject::Create("r")->transform();
            tween::To<float>([] { return 0.0f; }, [](float) {}, 1.0f, 1e6f).SetTarget(t);
        }
        for (int i = 0; i < kItems; ++i) targets.push_back(GameObject::Create("i")->transform());
        Engine::Get().RunFrames(2);
    }
    ~TweenScene() { Engine::Shutdown(); }
    TweenHandle Make(Transform* t) {
        return tween::To<float>([] { return 0.0f; }, [](float) {}, 1.0f, 1e6f).SetTarget(t);
    }
};

void BM_TweenAppend(benchmark::State& state) {
    TweenScene s(state.range(0));
    double us = 0;
    for (auto _ : state) {
        std::vector<TweenHandle> fresh;
        for (Transform* t : s.targets) fresh.push_back(s.Make(t));
        auto seq = tween::Sequence();
        auto t0 = Clock::now();
        for (auto& h : fresh) seq.Append(h);
        us += Us(Clock::now() - t0);
        seq.Kill();
        Engine::Get().Frame();
    }
    Report(state, us, static_cast<double>(state.iterations()) * kItems);
}

void BM_TweenKillByTarget(benchmark::State& state) {
    TweenScene s(state.range(0));
    double us = 0;
    for (auto _ : state) {
        for (Transform* t : s.targets) s.Make(t);
        auto t0 = Clock::now();
        for (Transform* t : s.targets) tween::Kill(t);
        us += Us(Clock::now() - t0);
        Engine::Get().Frame();
    }
    Report(state, us, static_cast<double>(state.iterations()) * kItems);
}

void BM_TweenQuery(benchmark::State& state) {
    TweenScene s(state.range(0));
    for (Transform* t : s.targets) s.Make(t);
    double us = 0;
    int found = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (Transform* t : s.targets) found += tween::IsTweening(t) ? 1 : 0;
        for (Transform* t : s.targets) found += static_cast<int>(tween::TweensOf(t).size());
        us += Us(Clock::now() - t0);
    }
    benchmark::DoNotOptimize(found);
    Report(state, us, static_cast<double>(state.iterations()) * kItems * 2);
}

// Instantiating a 5-object template beside `rest` roots: the cost per object made.
void BM_Instantiate(benchmark::State& state) {
    StartEngine();
    for (int64_t i = 0; i < state.range(0); ++i) GameObject::Create("rest");
    GameObject* root = Engine::Get().CreateTemplateRoot("template");
    root->AddComponent<Idle>();
    for (int i = 0; i < 4; ++i) {
        auto* part = GameObject::Create("part");
        part->transform()->SetParent(root->transform(), false);
        part->AddComponent<Idle>();
    }
    constexpr int kCopies = 200;
    double us = 0;
    for (auto _ : state) {
        std::vector<GameObject*> copies;
        auto t0 = Clock::now();
        for (int i = 0; i < kCopies; ++i) copies.push_back(Instantiate(root));
        us += Us(Clock::now() - t0);
        for (GameObject* c : copies) Destroy(c);
        Engine::Get().Frame();
    }
    Report(state, us, static_cast<double>(state.iterations()) * kCopies * 5);
    Engine::Shutdown();
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Destroy)->Apply(Sizes);
BENCHMARK(BM_SceneUnload)->Apply(Sizes)->Iterations(3);
BENCHMARK(BM_DestroyRoutineOwners)->Apply(Sizes);
BENCHMARK(BM_PoolToggle)->Apply(Sizes);
BENCHMARK(BM_ListenerRemove)->Apply(Sizes);
BENCHMARK(BM_ListenerRemoveByMember)->Apply(Sizes);
BENCHMARK(BM_TweenAppend)->Apply(Sizes);
BENCHMARK(BM_TweenKillByTarget)->Apply(Sizes);
BENCHMARK(BM_TweenQuery)->Apply(Sizes);
BENCHMARK(BM_Instantiate)->Apply(Sizes);

// Collects the per-item cost of each case by size; with repetitions only the mean rows count.
class TableReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            bool aggregate = r.run_type == Run::RT_Aggregate;
            if (aggregate && r.aggregate_name != "mean") continue;
            if (!aggregate && r.repetitions > 1) continue;
            auto it = r.counters.find("us_per_item");
            if (it == r.counters.end()) continue;
            std::string name = r.run_name.function_name;
            int size = std::stoi(r.run_name.args);
            table[name][size] = it->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, std::map<int, double>> table;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%-28s %12s %12s %12s %8s\n", "us per item beside", "1,000", "10,000", "100,000", "ratio");
    for (const auto& [name, bySize] : reporter.table) {
        auto at = [&](int n) {
            auto it = bySize.find(n);
            return it == bySize.end() ? 0.0 : it->second;
        };
        double lo = at(1'000), hi = at(100'000);
        std::printf("%-28s %12.3f %12.3f %12.3f %8.2f\n", name.c_str(), lo, at(10'000), hi,
                    lo > 0 ? hi / lo : 0.0);
    }
    benchmark::Shutdown();
    return 0;
}
