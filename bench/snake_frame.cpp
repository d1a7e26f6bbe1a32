// A headless frame of the snake's heaviest scene: a chain of 300 balls climbing at top speed
// through barrages, block lines and bars, with the hit effects and the camera following, steered
// from side to side. Reports the frame time against the 16.7 ms budget of 60 frames per second.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/support/frames.h"
#include "engine/core/core.h"
#include "framework/simple_game/game.h"
#include "framework/simple_game/score.h"
#include "framework/simple_game/templates.h"
#include "shell/rate/rate_popup_template.h"
#include "snake/chain/ball_snake.h"
#include "snake/scene/templates.h"

namespace {
using namespace engine;

constexpr int kChain = 300;

// The chain topped up to its size, and a finger swinging from side to side.
void Play(int frame) {
    if (auto* snake = Beadcoil::BallSnake::Instance(); snake && snake->BallCount() < kChain)
        snake->CreateBalls(kChain - snake->BallCount());
    const float x = 540.0f + 200.0f * std::sin(static_cast<float>(frame) * 0.02f);
    if (frame == 0) Input::InjectTouchDown(0, {540, 700});
    Input::InjectTouchMove(0, {x, 700});
}

void BM_SnakeFrame(benchmark::State& state) {
    Log::SetConsole(false);
    GameFramework::SimpleGame::RegisterTemplates();
    KivRate::RegisterRatePopupTemplate();
    Beadcoil::templates::Register();
    SceneManager::Register(Beadcoil::kSnakeScene, -1, Beadcoil::BuildSnakeScene);
    Engine::Init();
    {
        Random::InitState(3);
        SceneManager::LoadScene(Beadcoil::kSnakeScene);
        Engine::Get().RunFrames(2);
        GameFramework::SimpleGame::ScoreManager::Instance()->AddScore(500);  // top speed
        GameFramework::Game::Instance()->GameStart();
        int frame = 0;
        for (; frame < 600; ++frame) {  // warm up: pools grown, the board well under way
            Play(frame);
            Engine::Get().Frame();
        }
        bench::TimeFrames(state, [&] { Play(frame++); });
        state.counters["balls"] = Beadcoil::BallSnake::Instance()->BallCount();
        state.counters["score"] = GameFramework::SimpleGame::ScoreManager::Instance()->Score();
    }
    Engine::Shutdown();
    Prefs::Close();
}
BENCHMARK(BM_SnakeFrame)->Unit(benchmark::kMicrosecond);
}  // namespace
BENCHMARK_MAIN();
