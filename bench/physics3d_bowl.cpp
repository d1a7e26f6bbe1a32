// The same scene twice, 1,000 boxes falling into a static bowl and stepped 600 times: once straight
// through Bullet and once through the engine's components and frame loop. Prints the ratio.
// Both worlds are set up alike: the same solver iterations, friction, damping and sleep thresholds.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/physics3d/physics3d.h"

namespace {

constexpr int kSteps = 600;
constexpr float kDt = 0.02f;
constexpr int kSide = 10;  // 10 x 10 x 10 boxes

struct Wall {
    float x, y, z, sx, sy, sz;
};
// A floor and four walls: the bowl.
constexpr Wall kBowl[] = {
    {0, -0.5f, 0, 16, 1, 16}, {-8, 4, 0, 1, 8, 16}, {8, 4, 0, 1, 8, 16},
    {0, 4, -8, 16, 8, 1},     {0, 4, 8, 16, 8, 1},
};

template <class Fn>
void ForEachBox(Fn&& fn) {
    for (int i = 0; i < kSide; ++i) {
        for (int j = 0; j < kSide; ++j) {
            for (int k = 0; k < kSide; ++k) {
                // Slightly staggered so the pile does not stand as a perfect stack.
                float x = (static_cast<float>(i) - 4.5f) * 1.3f + 0.05f * static_cast<float>(j % 3);
                float z = (static_cast<float>(k) - 4.5f) * 1.3f;
                float y = 2.0f + static_cast<float>(j) * 1.3f;
                fn(x, y, z);
            }
        }
    }
}

void RawBullet(benchmark::State& state) {
    float height = 0;
    int awake = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto config = std::make_unique<btDefaultCollisionConfiguration>();
        auto dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
        auto broadphase = std::make_unique<btDbvtBroadphase>();
        auto solver = std::make_unique<btSequentialImpulseConstraintSolver>();
        auto world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(),
                                                               solver.get(), config.get());
        world->setGravity(btVector3(0, -9.81f, 0));
        world->setForceUpdateAllAabbs(false);
        world->getSolverInfo().m_numIterations = 10;
        std::vector<std::unique_ptr<btCollisionShape>> shapes;
        std::vector<std::unique_ptr<btRigidBody>> bodies;
        // The engine combines friction 0.6 with 0.6 as 0.6; the library multiplies.
        const float friction = std::sqrt(0.6f);
        for (const Wall& w : kBowl) {
            shapes.push_back(std::make_unique<btBoxShape>(btVector3(w.sx, w.sy, w.sz) * 0.5f));
            btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shapes.back().get());
            info.m_startWorldTransform.setOrigin(btVector3(w.x, w.y, w.z));
            info.m_friction = friction;
            bodies.push_back(std::make_unique<btRigidBody>(info));
            world->addRigidBody(bodies.back().get());
        }
        auto box = std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f));
        btVector3 inertia;
        box->calculateLocalInertia(1.0f, inertia);
        std::vector<btRigidBody*> boxes;
        ForEachBox([&](float x, float y, float z) {
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, box.get(), inertia);
            info.m_startWorldTransform.setOrigin(btVector3(x, y, z));
            info.m_friction = friction;
            // Angular drag 0.05 per second, as the engine's default.
            info.m_angularDamping = 1.0f - std::pow(1.0f / (1.0f + 0.05f * kDt), 1.0f / kDt);
            info.m_linearSleepingThreshold = 0.1f;
            info.m_angularSleepingThreshold = 0.1f;
            bodies.push_back(std::make_unique<btRigidBody>(info));
            world->addRigidBody(bodies.back().get());
            boxes.push_back(bodies.back().get());
        });
        state.ResumeTiming();
        for (int s = 0; s < kSteps; ++s) world->stepSimulation(kDt, 0);
        state.PauseTiming();
        height = 0;
        awake = 0;
        for (btRigidBody* b : boxes) {
            height += b->getWorldTransform().getOrigin().y();
            awake += b->isActive() ? 1 : 0;
        }
        height /= static_cast<float>(boxes.size());
        for (auto& b : bodies) world->removeRigidBody(b.get());
        state.ResumeTiming();
    }
    state.counters["boxes"] = kSide * kSide * kSide;
    state.counters["meanHeight"] = height;
    state.counters["awake"] = awake;
}

// Counts the stays its box hears: makes the engine build contact data for every pair.
class StayCounter : public engine::Component {
    ENGINE_COMPONENT(StayCounter, "Bench.Physics3D.StayCounter")

  public:
    static inline long long stays = 0;

  protected:
    void OnCollisionStay(const engine::Collision& c) override { stays += c.contactCount; }
};

void RunEngine(benchmark::State& state, bool listeners) {
    using namespace engine;
    float height = 0;
    int awake = 0;
    Log::SetEnabled(false);
    for (auto _ : state) {
        state.PauseTiming();
        Engine::Init();
        for (const Wall& w : kBowl) {
            auto* go = GameObject::Create("Bowl");
            go->transform()->SetPosition(Vec3(w.x, w.y, w.z));
            go->AddComponent<BoxCollider>()->SetSize({w.sx, w.sy, w.sz});
        }
        std::vector<RigidBody*> bodies;
        ForEachBox([&](float x, float y, float z) {
            auto* go = GameObject::Create("Box");
            go->transform()->SetPosition(Vec3(x, y, z));
            bodies.push_back(go->AddComponent<RigidBody>());
            // The library has no turning-speed limit; lift the engine's so the two scenes match.
            bodies.back()->SetMaxAngularVelocity(1000);
            go->AddComponent<BoxCollider>();
            if (listeners) go->AddComponent<StayCounter>();
        });
        Engine& e = Engine::Get();
        Physics::SyncTransforms();  // the bodies enter the world outside the timing, as above
        state.ResumeTiming();
        for (int s = 0; s < kSteps; ++s) e.Frame(kDt);  // one fixed step per frame
        state.PauseTiming();
        height = 0;
        awake = 0;
        for (RigidBody* b : bodies) {
            height += b->position().y;
            awake += b->isSleeping() ? 0 : 1;
        }
        height /= static_cast<float>(bodies.size());
        Engine::Shutdown();
        state.ResumeTiming();
    }
    state.counters["boxes"] = kSide * kSide * kSide;
    state.counters["meanHeight"] = height;
    state.counters["awake"] = awake;
}

void EngineComponents(benchmark::State& state) {
    RunEngine(state, false);
}
// The same with a stay handler on every box (contact points built for both sides of every pair).
void EngineWithStayHandlers(benchmark::State& state) {
    RunEngine(state, true);
}

// One run per repetition; the ratio takes each case's fastest run, which a busy machine disturbs least.
BENCHMARK(RawBullet)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(EngineComponents)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(EngineWithStayHandlers)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration) continue;
            double& best = times[r.run_name.function_name];
            double t = r.GetAdjustedRealTime();
            if (best == 0 || t < best) best = t;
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
    double raw = reporter.times["RawBullet"];
    double eng = reporter.times["EngineComponents"];
    double handlers = reporter.times["EngineWithStayHandlers"];
    std::printf("fastest runs: raw Bullet %.0f ms, engine %.0f ms, engine with stay handlers %.0f ms\n", raw,
                eng, handlers);
    if (raw > 0 && eng > 0) std::printf("engine / raw Bullet: %.3f\n", eng / raw);
    if (raw > 0 && handlers > 0)
        std::printf("engine with stay handlers / raw Bullet: %.3f\n", handlers / raw);
    benchmark::Shutdown();
    return 0;
}
