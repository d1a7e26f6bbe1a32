// Reading a record whose map member holds n keys: the time per key should stay flat as n grows
// (the insertion-ordered object keeps an index instead of scanning on every insert).
#include <benchmark/benchmark.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/reflect.h"

namespace {

struct Record {
    std::map<std::string, int> values;
    void Reflect(engine::Reflector& r) { r("values", values); }
};

std::string Text(int n) {
    std::string text = "{\"values\": {";
    for (int i = 0; i < n; ++i) {
        if (i) text += ',';
        text += "\"key" + std::to_string(i) + "\": " + std::to_string(i);
    }
    return text + "}}";
}

void BM_ReadRecordWithManyKeys(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::string text = Text(n);
    for (auto _ : state) {
        Record r;
        benchmark::DoNotOptimize(engine::json::Read(text, r));
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ReadRecordWithManyKeys)->RangeMultiplier(4)->Range(1000, 64000)->Unit(benchmark::kMillisecond);

// The library's own insertion-ordered type, which scans its members on every insert: the cost
// the index removes (kept small, as it grows with the square of the keys).
void BM_ParseLibraryOrderedJson(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::string text = Text(n);
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::ordered_json::parse(text));
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ParseLibraryOrderedJson)->RangeMultiplier(4)->Range(1000, 16000)->Unit(benchmark::kMillisecond);

void BM_WriteRecordWithManyKeys(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Record r;
    engine::json::Read(Text(n), r);
    for (auto _ : state) benchmark::DoNotOptimize(engine::json::Write(r));
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_WriteRecordWithManyKeys)->RangeMultiplier(4)->Range(1000, 64000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
