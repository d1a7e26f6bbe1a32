// A headless frame of a scene holding the kit's per-frame work: a swipe being dragged, the orbit
// camera, a shake, a fader, the clock braking and a few hundred small per-frame components.
// Reports the frame time against the 16.7 ms budget of 60 frames per second, and allocations per
// frame once warm.
#include <benchmark/benchmark.h>

#include "bench/support/frames.h"
#include "engine/core/core.h"
#include "engine/core/render/camera.h"
#include "engine/ui/ui.h"
#include "kit/components/camera_orbit.h"
#include "kit/components/camera_shake.h"
#include "kit/components/screen_fader.h"
#include "kit/components/small_components.h"
#include "kit/swipe/swipe_recognizer.h"
#include "kit/time/scene_time_manager.h"

namespace {
using namespace engine;

constexpr int kSmallEach = 100;

struct KitScene {
    kit::CameraShake* shake = nullptr;
    float swipeSum = 0;

    KitScene() {
        Screen::SetSize(1080, 1920);
        Screen::SetDpi(420);
        auto* target = GameObject::Create("Target");
        auto* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>();
        cam->AddComponent<kit::CameraOrbit>()->target = target->transform();
        auto* shaker = GameObject::Create("Shaker");
        shaker->transform()->SetParent(cam->transform());
        shake = shaker->AddComponent<kit::CameraShake>();
        shake->decreaseFactor = 0.0f;  // shakes for the whole run

        auto* swipes = GameObject::Create("Swipes")->AddComponent<kit::SwipeRecognizer>();
        swipes->OnSwipeInchesContinue.Add(swipes, [this](Vec2 d, kit::EDirection) { swipeSum += d.x; });

        auto* faderGo = GameObject::CreateWith<RectTransform>("Fader");
        faderGo->AddComponent<Canvas>();
        auto* image = faderGo->AddComponent<Image>();
        faderGo->SetActive(false);
        auto* fader = faderGo->AddComponent<kit::ScreenFader>();
        fader->target = image;
        fader->FadeSpeed = 1e-4f;  // still fading at the end of the run
        faderGo->SetActive(true);

        kit::SceneTimeManager::GetOrCreateInstance()->OrderTimeBrake(0.5f, 1e7f);

        for (int i = 0; i < kSmallEach; ++i) {
            GameObject::Create("Spinner")->AddComponent<kit::Rotate>();
            GameObject::Create("Drift")->AddComponent<kit::TranslateUp>()->moveUpPower = 0.0f;
            GameObject::Create("Follower")->AddComponent<kit::FollowTransform>()->_target =
                target->transform();
        }
        Input::InjectMousePosition({500, 900});
        Input::InjectMouseButton(0, true);
        Engine::Get().RunFrames(3);
        shake->PlayDragonShakeBig();
    }
};

void BM_KitSceneFrame(benchmark::State& state) {
    Log::SetConsole(false);
    Engine::Init();
    {
        KitScene scene;
        float x = 500;
        for (int i = 0; i < 60; ++i) {  // warm up: every list and snapshot at its size
            Input::InjectMousePosition({x += 1, 900});
            Engine::Get().Frame();
        }
        bench::TimeFrames(state, [&] { Input::InjectMousePosition({x += 1, 900}); });
        benchmark::DoNotOptimize(scene.swipeSum);
    }
    Engine::Shutdown();
}
BENCHMARK(BM_KitSceneFrame)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
