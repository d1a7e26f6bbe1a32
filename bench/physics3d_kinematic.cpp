// The kinematic-contact pass: kinematic bodies crossing static triggers, which the library's own
// filter never pairs. Each body runs down its own lane through the lane's trigger, so the pairs
// that touch grow with the bodies; the last case packs every body onto every trigger instead.
// The cost per step follows the touching pairs, not the square of the bodies.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/physics3d/physics3d.h"

namespace {

constexpr int kSteps = 200;
constexpr float kDt = 0.02f;

class Runner : public engine::Component {
    ENGINE_COMPONENT(Runner, "Bench.Physics3D.Runner")

  public:
    static inline long long touching = 0;  // trigger stays heard: touching pairs summed over steps
    engine::Vec3 velocity{5, 0, 0};

  protected:
    void FixedUpdate() override {
        engine::RigidBody* rb = GetComponent<engine::RigidBody>();
        rb->MovePosition(rb->position() + velocity * kDt);
    }
    void OnTriggerStay(engine::Collider&) override { ++touching; }
};

// `count` bodies and as many triggers; lanes apart, or all of them in one spot.
void Scene(int count, bool packed) {
    using namespace engine;
    for (int i = 0; i < count; ++i) {
        float lane = packed ? 0.0f : static_cast<float>(i) * 2.0f;
        auto* trigger = GameObject::Create("Trigger");
        trigger->transform()->SetPosition(Vec3(packed ? 0.0f : 5.0f, 0, lane));
        auto* box = trigger->AddComponent<BoxCollider>();
        box->SetSize({packed ? 40.0f : 1.0f, 1, 1});
        box->SetIsTrigger(true);
        auto* body = GameObject::Create("Body");
        body->transform()->SetPosition(Vec3(packed ? static_cast<float>(i % 20) - 10.0f : 0.0f, 0, lane));
        body->AddComponent<RigidBody>()->SetIsKinematic(true);
        body->AddComponent<SphereCollider>()->SetRadius(0.4f);
        body->AddComponent<Runner>()->velocity = packed ? Vec3(0.5f, 0, 0) : Vec3(5, 0, 0);
    }
}

void Run(benchmark::State& state, bool packed) {
    using namespace engine;
    int count = static_cast<int>(state.range(0));
    Log::SetEnabled(false);
    long long touching = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Engine::Init();
        Scene(count, packed);
        Physics::SyncTransforms();
        Runner::touching = 0;
        Engine& e = Engine::Get();
        state.ResumeTiming();
        for (int s = 0; s < kSteps; ++s) e.Frame(kDt);
        state.PauseTiming();
        touching = Runner::touching;
        Engine::Shutdown();
        state.ResumeTiming();
    }
    state.counters["bodies"] = count;
    state.counters["touchingPerStep"] = static_cast<double>(touching) / kSteps;
}

void Lanes(benchmark::State& state) {
    Run(state, false);
}
void Packed(benchmark::State& state) {
    Run(state, true);
}

BENCHMARK(Lanes)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);
BENCHMARK(Packed)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

// Keeps each case's fastest run and its touching pairs, for the summary below.
class Summary : public benchmark::ConsoleReporter {
  public:
    struct Row {
        double ms = 0;
        double touching = 0;
    };
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration) continue;
            Row& row = rows[r.run_name.function_name + "/" + r.run_name.args];
            double t = r.GetAdjustedRealTime();
            if (row.ms != 0 && t >= row.ms) continue;
            row.ms = t;
            auto it = r.counters.find("touchingPerStep");
            if (it != r.counters.end()) row.touching = it->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, Row> rows;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Summary summary;
    benchmark::RunSpecifiedBenchmarks(&summary);
    std::printf("%-14s %10s %14s %18s\n", "case", "ms/step", "touching/step", "us per touching");
    for (const auto& [name, row] : summary.rows) {
        double perStep = row.ms / kSteps;
        std::printf("%-14s %10.4f %14.1f %18.3f\n", name.c_str(), perStep, row.touching,
                    row.touching > 0 ? perStep * 1000.0 / row.touching : 0.0);
    }
    auto lanes = [&](const char* n) { return summary.rows["Lanes/" + std::string(n)].ms; };
    if (lanes("200") > 0 && lanes("400") > 0)
        std::printf("lanes: 400 bodies / 200 bodies: %.2f (the square would be 4)\n",
                    lanes("400") / lanes("200"));
    benchmark::Shutdown();
    return 0;
}
