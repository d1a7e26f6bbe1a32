// A headless frame of the block-lighting game's heaviest scene of block kinds: a level of 48
// blocks (bombs, attractors and deflectors, circles with rim bands), every block lit and the bombs
// burst into their parts before the timing, a loose ball by every effector that it holds or pushes
// away in every timed frame, the figure in with the magic hat's aura (nothing left for it to light),
// and the camera focus framing every block. Reports the frame time against the 16.7 ms budget of 60
// frames per second.
#include <benchmark/benchmark.h>

#include <string>

#include "app/scenes/scenes.h"
#include "bench/support/frames.h"
#include "engine/core/core.h"
#include "engine/physics2d/physics2d.h"
#include "main_game/blocks/block_controller.h"
#include "main_game/data/booster_service.h"
#include "main_game/flow/ab_test_config.h"
#include "main_game/flow/game_manager.h"
#include "main_game/level/game_level.h"
#include "main_game/level/game_level_assets.h"

namespace {
using namespace engine;

std::string Num(float v) {
    return text::ToString(v);
}

std::string Block(int i, float x, float y) {
    std::string b = R"({"name":"B)" + std::to_string(i) + R"(","position":{"x":)" + Num(x) + R"(,"y":)" +
                    Num(y) + R"(},"rotation":{"x":0,"y":0,"z":0,"w":1},"isKinematic":true,"colorIdx":)" +
                    std::to_string(i % 5);
    switch (i % 4) {
        case 0:  // a bomb of four parts
            return b +
                   R"(,"shape":0,"boxSize":{"x":2.4,"y":1.2},"useExplode":true,"explodePoints":[{"x":-0.4,"y":0.2},{"x":0.4,"y":0.2},{"x":0.4,"y":-0.2},{"x":-0.4,"y":-0.2}]})";
        case 1:  // an attractor
            return b +
                   R"(,"shape":0,"boxSize":{"x":2,"y":0.8},"useEffector":true,"effectorRadius":4,"effectorPower":-8})";
        case 2:  // a circle with its rim band
            return b +
                   R"(,"shape":1,"circleRadius":0.9,"topSpikes":{"useSpikes":true,"minRange":0.2,"maxRange":0.8}})";
        default:  // a deflector
            return b +
                   R"(,"shape":0,"boxSize":{"x":2,"y":0.8},"useEffector":true,"effectorRadius":3,"effectorPower":6})";
    }
}

void BM_LumoraKindsFrame(benchmark::State& state) {
    Log::SetConsole(false);
    app::RegisterScenes();
    Engine::Init();
    {
        std::string blocks =
            R"({"name":"Start","position":{"x":0,"y":0},"rotation":{"x":0,"y":0,"z":0,"w":1},"isKinematic":true,"shape":0,"boxSize":{"x":4,"y":1}})";
        for (int i = 0; i < 48; ++i)
            blocks +=
                "," + Block(i, static_cast<float>(i % 8) * 5 - 17.5f, 4 + static_cast<float>(i / 8) * 3.5f);
        auto levels = std::make_shared<Lumora::Data::GameLevelAssets>();
        TextAsset t;
        t.name = "Bench";
        t.path = "Bench/Bench";
        t.text = R"({"uid":"bench","player":{"x":0,"y":3},"blockData":[)" + blocks + "]}";
        levels->allLevels.push_back(std::make_shared<const TextAsset>(t));
        Lumora::Data::GameLevelAssets::SetInstance(levels);

        SceneManager::LoadScene("PreloaderScene");
        Engine::Get().RunFrames(2);
        // The magic hat chosen for the level, as a player with boosters would.
        Lumora::Game::BoosterABTestConfig::AreBoostersActive = true;
        Lumora::BoosterService::GrantUnlockCharges(Lumora::BoosterType::MagicHat);
        Lumora::BoosterService::PurchaseBooster(Lumora::BoosterType::MagicHat);
        Lumora::Data::LumeqGameManager::Existing()->StartLevel(0, false);
        Engine::Get().RunSeconds(0.3);
        Input::InjectTouchDown(0, {540, 1200});
        Engine::Get().Frame();
        Input::InjectTouchUp(0, {540, 1200});
        Engine::Get().RunSeconds(1.5);
        // Every block lit at once: the bombs burst and their parts scatter among the effectors.
        if (auto* level = Lumora::Data::LumeqGameManager::CurrentLevel()) {
            for (const auto& b : level->blocks)
                if (b) b->Collide(true);
        }
        Engine::Get().RunSeconds(1.2);
        // Effectors act on loose bodies only (the parts keep the template's kinematic body).
        if (auto* level = Lumora::Data::LumeqGameManager::CurrentLevel()) {
            for (const auto& b : level->blocks) {
                if (!b || !b->useEffector) continue;
                auto* ball = GameObject::Create("Loose");
                ball->transform()->SetPosition(b->transform()->position() + Vec3(1.5f, 0.6f, 0));
                ball->AddComponent<Rigidbody2D>()->SetGravityScale(0);
                ball->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
            }
        }
        Engine::Get().RunSeconds(0.2);
        bench::TimeFrames(state);
    }
    Lumora::Game::BoosterABTestConfig::AreBoostersActive = false;
    Engine::Shutdown();
}
BENCHMARK(BM_LumoraKindsFrame)->Unit(benchmark::kMicrosecond);
}  // namespace
BENCHMARK_MAIN();
