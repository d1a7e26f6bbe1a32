// A headless frame of the framework sample scaled up: the sample scene in play, 40 more touch
// controllers under its scheduler following two fingers (half of them sharing them), 300 more
// play behaviours notified by a new play every second, and a pool handing out and taking back
// four copies every frame. Reports the frame time against the 16.7 ms budget of 60 frames per
// second, and allocations per frame once warm.
#include "app/scenes/framework_sample/framework_sample.h"

#include <benchmark/benchmark.h>

#include <deque>

#include "app/scenes/framework_sample/sample_components.h"
#include "bench/support/frames.h"
#include "engine/core/core.h"
#include "framework/pool/pool.h"
#include "framework/simple_game/game.h"
#include "framework/simple_game/templates.h"
#include "framework/touch/touch_button_controller.h"
#include "shell/rate/rate_popup_template.h"

namespace {
using namespace engine;

constexpr int kControllers = 40;
constexpr int kBehaviours = 300;

class BenchBehaviour : public GameFramework::GameBehaviour {
    ENGINE_COMPONENT(BenchBehaviour, "Bench.BenchBehaviour")
  public:
    int loads = 0, starts = 0;

  protected:
    void OnLoadGame() override { ++loads; }
    void OnGameStart() override { ++starts; }
};

class BenchItem : public KivPool::PoolInstance {
    ENGINE_COMPONENT(BenchItem, "Bench.BenchItem")
};

class BenchPool : public KivPool::Pool<BenchItem> {
    ENGINE_COMPONENT(BenchPool, "Bench.BenchPool")
  public:
    // Hands out four copies each frame and takes back the four handed out longest ago.
    std::deque<Ref<BenchItem>> out;

  protected:
    void Update() override {
        for (int i = 0; i < 4; ++i) out.emplace_back(CreatePoolInstance());
        while (out.size() > 16) {
            if (BenchItem* item = out.front().Get()) item->DestroyPoolInstance();
            out.pop_front();
        }
    }
};

struct SampleScene {
    SampleScene() {
        Screen::SetSize(1080, 1920);
        GameFramework::SimpleGame::RegisterTemplates();
        KivRate::RegisterRatePopupTemplate();
        SceneManager::Register("BenchSample", -1, [](Scene&) {
            app::BuildFrameworkSample();
            GameObject* extra = GameObject::Create("Extra");
            for (int i = 0; i < kControllers; ++i) {
                GameObject* go = GameObject::Create("Pad");
                go->transform()->SetParent(extra->transform());
                auto* button = go->AddComponent<KivButton::Button>();
                auto* zone = go->AddComponent<FrameworkSample::ScreenBandZone>();
                zone->bottom = 0.02f * static_cast<float>(i % 10);
                zone->top = zone->bottom + 0.5f;
                auto* c = go->AddComponent<KivButton::TouchButtonController>();
                c->controlledButton = button;
                c->touchZones = {zone};
                c->touchSortingOrder = i % 7;
                c->touchStartMode = KivButton::TouchButtonController::ETouchStartMode::DontNeedToTap;
                if (i % 2)
                    c->touchUsageMode =
                        KivButton::TouchButtonController::ETouchUsageMode::DontUseTouchExclusively;
            }
            for (int i = 0; i < kBehaviours; ++i)
                GameObject::Create("Behaviour")
                    ->AddComponent<BenchBehaviour>()
                    ->transform()
                    ->SetParent(extra->transform());
            GameObject* poolGo = GameObject::Create("Pool");
            GameObject* model = GameObject::Create("Item");
            model->SetActive(false);
            model->transform()->SetParent(poolGo->transform());
            auto* pool = poolGo->AddComponent<BenchPool>();
            pool->model = model->AddComponent<BenchItem>();
            pool->size = 24;
        });
        SceneManager::LoadScene("BenchSample");
        Engine::Get().RunFrames(2);
        game = GameFramework::Game::Instance();
        game->GameStart();
        Input::InjectTouchDown(0, {300, 600});
        Input::InjectTouchDown(1, {800, 900});
        Engine::Get().RunFrames(2);
    }
    // Fingers sweep up and down; a new play every second.
    void Step(long frame) {
        const float y = 300.0f + static_cast<float>(frame % 120) * 10.0f;
        Input::InjectTouchMove(0, {300, y});
        Input::InjectTouchMove(1, {800, 1700 - y});
        if (frame % 60 == 0) {
            game->LoadGame();
            game->GameStart();
        }
    }
    Ref<GameFramework::Game> game;
};

void BM_FrameworkSampleFrame(benchmark::State& state) {
    Log::SetConsole(false);
    Engine::Init();
    {
        SampleScene scene;
        long frame = 0;
        for (int i = 0; i < 120; ++i) {  // warm up: every list, pool and snapshot at its size
            scene.Step(++frame);
            Engine::Get().Frame();
        }
        bench::TimeFrames(state, [&] { scene.Step(++frame); });
        state.counters["registered"] = static_cast<double>(scene.game->RegisteredCount());
    }
    Engine::Shutdown();
}
BENCHMARK(BM_FrameworkSampleFrame)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
