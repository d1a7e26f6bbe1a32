// A headless frame of the block-lighting game's heaviest scene: a large level of 120 touching
// kinematic boxes (full kinematic contacts between every neighbour), the waiting figure, and once
// a second the whole grid lit in one chain from one landing, each block with its light-up effect;
// in between the effects play out and go back to the pool. Reports the frame time against the
// 16.7 ms budget of 60 frames per second.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/frames.h"
#include "engine/core/core.h"
#include "main_game/blocks/block_controller.h"
#include "main_game/flow/game_manager.h"
#include "main_game/level/game_level.h"
#include "main_game/level/game_level_assets.h"
#include "main_game/sound/sound_templates.h"
#include "main_game/templates.h"
#include "main_game/ui/canvas_controller.h"

namespace {
using namespace engine;

constexpr int kColumns = 12, kRows = 10;

// The grid, each box overlapping its neighbours by a hair, and one required box out of reach so
// the level is never won and the chain can be lit again.
std::string BigLevel() {
    std::string blocks;
    auto box = [&](const std::string& name, float x, float y) {
        if (!blocks.empty()) blocks += ",";
        blocks += R"({"name":")" + name + R"(","position":{"x":)" + std::to_string(x) + R"(,"y":)" +
                  std::to_string(y) + R"(},"rotation":{"x":0,"y":0,"z":0,"w":1},"isKinematic":true,)" +
                  R"("colorIdx":)" + std::to_string((x > 0) + (y > 0) * 2) + R"(,"boxSize":{"x":1,"y":1}})";
    };
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c)
            box("B" + std::to_string(r * kColumns + c), -6.0f + 0.99f * static_cast<float>(c),
                -4.0f + 0.99f * static_cast<float>(r));
    }
    box("Unreachable", 40, 40);
    return R"({"uid":"bench","player":{"x":0,"y":12},"blockData":[)" + blocks + "]}";
}

void BuildScene(Scene&) {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform()->SetPosition({0, 2, -10});
    auto* cam = camera->AddComponent<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 13;
    // The canvas with the two panels the manager opens.
    GameObject* canvas = GameObject::Create("Canvas");
    auto* controller = canvas->AddComponent<Lumora::CanvasController>();
    for (const char* name : {"Menu", "Game"}) {
        GameObject* panel = GameObject::Create(name);
        panel->transform()->SetParent(canvas->transform(), false);
        panel->SetActive(false);
        controller->panels.emplace_back(panel);
    }
    GameObject::Create("GameManager")->AddComponent<Lumora::Data::LumeqGameManager>();
}

void Relight(Lumora::Game::GameLevel& level) {
    for (const auto& b : level.blocks) {
        b->SetIsLit(false);
        b->hasGivenPointsToPlayer = false;
    }
    level.blocks.front()->PlayerHit();
}

void BM_MainGameFrame(benchmark::State& state) {
    Log::SetConsole(false);
    Lumora::Sound::RegisterSoundTemplates();
    Lumora::RegisterGameTemplates();
    TypeRegistry::SetExecutionOrder<Lumora::CanvasController>(-100);
    SceneManager::Register("LumoraBench", -1, BuildScene);
    Engine::Init();
    {
        SceneManager::LoadScene("LumoraBench");
        Engine::Get().RunFrames(2);
        auto levels = std::make_shared<Lumora::Data::GameLevelAssets>();
        TextAsset text;
        text.name = text.path = "BenchLevel";
        text.text = BigLevel();
        levels->allLevels.push_back(std::make_shared<const TextAsset>(text));
        Lumora::Data::GameLevelAssets::SetInstance(levels);
        auto* manager = Lumora::Data::LumeqGameManager::Existing();
        manager->StartLevel(0, false);
        Engine::Get().RunFrames(3);  // the contacts between neighbours begin
        Lumora::Game::GameLevel* level = manager->currentLevel.Get();
        int frame = 0;
        for (int i = 0; i < 120; ++i) {  // warm up: the pool grows to the chain's effects
            if (i % 60 == 0) Relight(*level);
            Engine::Get().Frame();
        }
        bench::TimeFrames(
            state, [] {},
            [&] {
                if (++frame % 60 == 0) Relight(*level);
            });
        state.counters["blocks"] = static_cast<double>(level->blocks.size());
    }
    Engine::Shutdown();
    Prefs::Close();
}
BENCHMARK(BM_MainGameFrame)->Unit(benchmark::kMicrosecond);
}  // namespace
BENCHMARK_MAIN();
