// A headless frame of the bottle game's heaviest scene: the longest level record (seven rooms of
// the pool, every prop family), every prop set going (movers run by themselves; carriers, the
// washer, the chair, the toaster and the furniture are touched), and the bottle flipping without
// end. Reports the frame time against the 16.7 ms budget of 60 frames per second.
#include <benchmark/benchmark.h>

#include "bench/support/frames.h"
#include "bottle/data/game_data.h"
#include "bottle/flow/game_manager.h"
#include "bottle/play/bottle_control.h"
#include "bottle/props/props.h"
#include "bottle/scenes/sample_scene.h"
#include "engine/core/core.h"
#include "shell/game_registration.h"

namespace {
using namespace engine;

constexpr int kLongestLevel = 12;  // seven rooms of the pool

template <class T>
void TouchAll(GameObject* bottle) {
    Collision c;
    c.gameObject = bottle;
    for (T* prop : FindObjectsOfType<T>()) prop->OnCollisionEnter(c);
}

void BM_BottleFrame(benchmark::State& state) {
    Log::SetConsole(false);
    shell::GameRegistration registration("bottle");
    Bootle::RegisterBottleGame(registration);
    Engine::Init();
    {
        Bootle::GameData::Instance().CurrentLevel = kLongestLevel;
        SceneManager::LoadScene(Bootle::kSceneName);
        Engine::Get().RunFrames(2);
        auto* bottle = Bootle::BottleControl::Instance.Get();
        Bootle::BootleGameManager::Instance->StartGame();
        GameObject* other = GameObject::Create("Toucher");
        other->SetTag("Player");
        TouchAll<Bootle::MonsterCar>(other);
        TouchAll<Bootle::WashingMachine>(other);
        TouchAll<Bootle::FaillingChair>(other);
        TouchAll<Bootle::KitchenStove>(other);
        TouchAll<Bootle::RoomLamp>(other);
        TouchAll<Bootle::WaterCooler>(other);
        TouchAll<Bootle::CandyMachine>(other);
        int frame = 0;
        // The bottle flips on the spot: a fresh jump every 50 frames, held in the air.
        auto flip = [&] {
            if (++frame % 50 == 0) {
                bottle->ReviveAtPosition({20, 3, 0});
                bottle->Kick();
            }
        };
        for (int i = 0; i < 120; ++i) {
            flip();
            Engine::Get().Frame();
        }
        bench::TimeFrames(state, [&] { flip(); });
    }
    Engine::Shutdown();
    Prefs::Close();
}
BENCHMARK(BM_BottleFrame)->Unit(benchmark::kMicrosecond);
}  // namespace
BENCHMARK_MAIN();
