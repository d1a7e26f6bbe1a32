// The same scene twice, a pyramid of 500 boxes on a static floor stepped 600 times: once straight
// through Box2D and once through the engine's components and frame loop. Prints the ratio.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/physics2d/physics2d.h"

namespace {

// At 0.02 s a step this is 12 simulated seconds.
constexpr int kSteps = 600;
// Passed to both world->Step and Engine::Frame; it has to equal the engine's fixed step, or the
// two versions would run different numbers of physics steps.
constexpr float kDt = 0.02f;
constexpr int kBottomRow = 32;  // rows of 32, 31, ..., 8 boxes: 500 in all
// 25 rows averaging 20 boxes give the 500 that both counters state as a literal, so change them
// together.
constexpr int kTopRow = 8;

// Both versions place their boxes through this, which keeps the two scenes identical.
template <class Fn>
void ForEachBox(Fn&& fn) {
    for (int row = 0, n = kBottomRow; n >= kTopRow; ++row, --n) {
        for (int i = 0; i < n; ++i) {
            // Centres each row on x = 0 with gaps of 0.1 between unit boxes: the bottom row starts
            // at -15.5 * 1.1 = -17.05. Each row up shifts by half a spacing, so a box rests across
            // two below.
            float x = (static_cast<float>(i) - static_cast<float>(n - 1) * 0.5f) * 1.1f;
            float y = 0.5f + static_cast<float>(row);
            fn(x, y);
        }
    }
}

void RawBox2D(benchmark::State& state) {
    float height = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<b2World>(b2Vec2(0.0f, -9.81f));
        b2BodyDef gd;
        gd.position.Set(0.0f, -0.5f);
        b2Body* ground = world->CreateBody(&gd);
        b2PolygonShape floor;
        // Box2D takes half extents, so this is the 80 x 1 floor of the engine version, with its
        // top at y = 0.
        floor.SetAsBox(40.0f, 0.5f);
        b2FixtureDef ffd;
        ffd.shape = &floor;
        ffd.friction = 0.4f;
        ground->CreateFixture(&ffd);
        std::vector<b2Body*> boxes;
        b2PolygonShape box;
        box.SetAsBox(0.5f, 0.5f);
        ForEachBox([&](float x, float y) {
            b2BodyDef bd;
            bd.type = b2_dynamicBody;
            bd.position.Set(x, y);
            // Damping, density and friction are spelled out here, while the engine version leaves
            // them to its component defaults; the ratio compares like with like only while they
            // agree.
            bd.angularDamping = 0.05f;
            b2Body* b = world->CreateBody(&bd);
            b2FixtureDef fd;
            fd.shape = &box;
            fd.density = 1.0f;
            fd.friction = 0.4f;
            // CreateFixture clones the shape, so one local box can serve all the bodies.
            b->CreateFixture(&fd);
            boxes.push_back(b);
        });
        state.ResumeTiming();
        // Only the stepping is timed, with 8 velocity and 3 position iterations; building and
        // tearing down the world happen while the timer is paused.
        for (int s = 0; s < kSteps; ++s) world->Step(kDt, 8, 3);
        state.PauseTiming();
        // A check that both versions end alike: the untouched pyramid has a mean height of 9.9,
        // and a collapse would lower it.
        height = 0;
        for (b2Body* b : boxes) height += b->GetPosition().y;
        height /= static_cast<float>(boxes.size());
        world.reset();
        state.ResumeTiming();
    }
    state.counters["boxes"] = 500;
    state.counters["meanHeight"] = height;
}

// Counts the stays its box hears: makes the engine build contact data for every pair.
class StayCounter : public engine::Component {
    ENGINE_COMPONENT(StayCounter, "Bench.StayCounter")

  public:
    // Static, so all boxes add to one total, which carries on across iterations and engine
    // restarts.
    static inline long long stays = 0;

  protected:
    void OnCollisionStay2D(const engine::Collision2D& c) override { stays += c.contactCount; }
};

void RunEngine(benchmark::State& state, bool listeners) {
    using namespace engine;
    float height = 0;
    Log::SetEnabled(false);
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh engine for each iteration, so no bodies are left from the one before.
        Engine::Init();
        auto* floor = GameObject::Create("Floor");
        floor->transform()->SetPosition(Vec3(0, -0.5f, 0));
        floor->AddComponent<BoxCollider2D>()->SetSize({80, 1});
        std::vector<Rigidbody2D*> bodies;
        ForEachBox([&](float x, float y) {
            auto* go = GameObject::Create("Box");
            go->transform()->SetPosition(Vec3(x, y, 0));
            bodies.push_back(go->AddComponent<Rigidbody2D>());
            // Keeps the default size, which must be 1 x 1 to match the raw boxes.
            go->AddComponent<BoxCollider2D>();
            if (listeners) go->AddComponent<StayCounter>();
        });
        Engine& e = Engine::Get();
        state.ResumeTiming();
        for (int s = 0; s < kSteps; ++s) e.Frame(kDt);  // one fixed step per frame
        state.PauseTiming();
        height = 0;
        // Read before Shutdown, which ends the life of the bodies these pointers refer to.
        for (Rigidbody2D* b : bodies) height += b->position().y;
        height /= static_cast<float>(bodies.size());
        Engine::Shutdown();
        state.ResumeTiming();
    }
    state.counters["boxes"] = 500;
    state.counters["meanHeight"] = height;
}

void EngineComponents(benchmark::State& state) {
    RunEngine(state, false);
}
// The same with a stay handler on every box (contact points built for both sides of every pair).
void EngineWithStayHandlers(benchmark::State& state) {
    RunEngine(state, true);
}

// The function names are also the keys that main looks up, so rename them in both places.
BENCHMARK(RawBox2D)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(EngineComponents)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(EngineWithStayHandlers)->Unit(benchmark::kMillisecond)->Iterations(5);

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    // One time per case: the single run, or with repetitions the mean (not the spread rows).
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            bool aggregate = r.run_type == Run::RT_Aggregate;
            // With three repetitions, for example, the three single rows are skipped and the mean
            // row is kept; without repetitions the one plain row passes.
            if (aggregate ? r.aggregate_name != "mean" : r.repetitions > 1) continue;
            // function_name leaves out the iterations suffix of the printed name. All cases use
            // milliseconds, so the unit cancels in the ratio.
            times[r.run_name.function_name] = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Zero stands for a case that did not run, for example when filtered out on the command line;
    // its ratio is then skipped, which also avoids dividing by zero.
    double raw = 0;
    double eng = 0;
    double handlers = 0;
    for (const auto& [name, t] : reporter.times) {
        if (name == "RawBox2D") raw = t;
        if (name == "EngineComponents") eng = t;
        if (name == "EngineWithStayHandlers") handlers = t;
    }
    if (raw > 0 && eng > 0) std::printf("engine / raw Box2D: %.3f\n", eng / raw);
    if (raw > 0 && handlers > 0) std::printf("engine with stay handlers / raw Box2D: %.3f\n", handlers / raw);
    benchmark::Shutdown();
    return 0;
}
