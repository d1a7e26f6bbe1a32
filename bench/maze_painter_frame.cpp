// A headless frame of the maze painter's heaviest scene: the largest shipped field (20 x 15) in
// the disco theme, every cell with its paint animator, and the ball sliding to and fro with its
// squash and roll, its kinematic trigger swept along its way in every physics step. Reports the
// frame time against the 16.7 ms budget of 60 frames per second.
#include <benchmark/benchmark.h>

#include <climits>

#include "bench/support/frames.h"
#include "engine/core/core.h"
#include "maze_painter/play/grid_manager.h"
#include "maze_painter/play/player.h"
#include "maze_painter/play/player_controller.h"
#include "maze_painter/play/world_manager.h"
#include "maze_painter/scenes/game_scenes.h"
#include "shell/game_registration.h"

namespace {
using namespace engine;

constexpr int kLargestLevel = 7;  // "Maze/Levels/First/Level08", 20 x 15

// Keeps the ball rolling: when it stops, the next direction of the cycle that moves it.
void KeepSliding(int& next) {
    auto* ball = Rivulo::Player::GetInstance();
    auto* controller = ball ? ball->controller() : nullptr;
    if (!controller || controller->IsMoving()) return;
    static constexpr kit::EDirection kCycle[] = {kit::EDirection::Right, kit::EDirection::Up,
                                                 kit::EDirection::Left, kit::EDirection::Down};
    for (int i = 0; i < 4 && !controller->IsMoving(); ++i) controller->MoveDirection(kCycle[next++ % 4]);
}

void BM_MazePainterFrame(benchmark::State& state) {
    Log::SetConsole(false);
    shell::GameRegistration registration("maze_painter");
    Rivulo::RegisterMazePainter(registration);
    Engine::Init();
    {
        Prefs::SetInt("CurrentLevel", kLargestLevel);
        Prefs::SetString("StoredThemeId", "disco");
        SceneManager::LoadScene(Rivulo::WorldManager::kGameScene);
        Engine::Get().RunFrames(2);
        // Painting goes on for the whole run: the level never counts as won.
        FindFirstObjectOfType<Rivulo::GridManager>()->totalFreeTiles = INT_MAX;
        int next = 0;
        for (int i = 0; i < 240; ++i) {  // warm up: every cell painted, every animator played once
            KeepSliding(next);
            Engine::Get().Frame();
        }
        bench::TimeFrames(state, [&] { KeepSliding(next); });
    }
    Engine::Shutdown();
}
BENCHMARK(BM_MazePainterFrame)->Unit(benchmark::kMicrosecond);
}  // namespace
BENCHMARK_MAIN();
