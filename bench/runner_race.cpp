// A headless frame of the race's heaviest scene: "GamePlayScene" with three racers on the longest
// track (a typed level of every obstacle stage, 1 to 33, between the start and the final stage),
// the in-race panel with its countdown done, the progress sliders and the race camera following
// the player, who is held to run. Reports the frame time against the 16.7 ms budget.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/frames.h"
#include "engine/core/core.h"
#include "runner/match/game_play_manager.h"
#include "runner/registration.h"
#include "runner/scenes/content.h"
#include "runner/scenes/game_play_scene.h"
#include "runner/track/level_manager.h"
#include "runner/ui/settings_panel.h"
#include "shell/game_registration.h"

namespace {
using namespace engine;

// Every obstacle stage id, typed as the developer panel takes a level.
std::string EveryStage() {
    std::string ids;
    for (int id = 1; id <= runner::content::kObstacleStageCount; ++id)
        ids += (id > 1 ? "," : "") + std::to_string(id);
    return ids;
}

void BM_RunnerRaceFrame(benchmark::State& state) {
    Log::SetConsole(false);
    shell::GameRegistration registration("runner");
    runner::RegisterRunner(registration);
    Engine::Init();
    {
        const int opponents = runner::GamePlayManager::OpponentCount;
        runner::GamePlayManager::OpponentCount = 2;  // both computer racers, whatever the season
        SceneManager::LoadScene(runner::kGamePlaySceneName);
        Engine::Get().RunFrames(200);  // the loading cover, then the game's initialisation
        auto* panel = FindFirstObjectOfType<runner::GameUI::SettingsPanel>();
        auto* race = runner::GamePlayManager::Instance();
        if (!panel || !race) {
            state.SkipWithError("the race scene has no tuning panel or race controller");
            return;
        }
        panel->_levelText = EveryStage();
        panel->CreateLevel();
        race->StartSearching(false);
        Engine::Get().RunFrames(600);  // the staged search and the countdown
        Input::InjectMousePosition({540, 700});
        Input::InjectMouseButton(0, true);
        Engine::Get().RunFrames(600);  // warm up: ten seconds of racing
        bench::TimeFrames(state);
        state.counters["racers"] = static_cast<double>(race->GetActivePlayerCount());
        if (auto* track = runner::LevelManager::Instance())
            state.counters["stages"] = static_cast<double>(track->stageTotal());
        state.counters["started"] = race->isGameStarted ? 1.0 : 0.0;
        runner::GamePlayManager::OpponentCount = opponents;
    }
    Engine::Shutdown();
}
BENCHMARK(BM_RunnerRaceFrame)->Unit(benchmark::kMicrosecond);
}  // namespace
BENCHMARK_MAIN();
