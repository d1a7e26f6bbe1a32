// A headless frame of the solitaire's heaviest scene: the auto-finish flying every card to its
// foundation, the win animation flying all 52 cards round the square and together again, then a
// new deal, over and over. Reports the frame time against the 16.7 ms budget of 60 frames per
// second.
#include <benchmark/benchmark.h>

#include "bench/support/frames.h"
#include "engine/core/core.h"
#include "shell/game_registration.h"
#include "solitaire/play_screen.h"
#include "solitaire/saved_game.h"
#include "solitaire/session.h"
#include "solitaire/table.h"

void games_register_solitaire(shell::GameRegistration& r);

namespace {
using namespace engine;

// Every card face up on the tableau: the auto-finish has all 52 to fly.
std::string OpenBoard() {
    solitaire::DealData d;
    for (int v = 0; v < 52; ++v) {
        d.cardValues[v] = v;
        d.faceUp[v] = true;
        d.collider[v] = true;
        d.lists[v % 7].push_back(v);
    }
    return solitaire::WriteDeal(d);
}

// One round: the finish, the win animation, the new deal.
class Rounds {
  public:
    void Step() {
        solitaire::Table* table = solitaire::Table::GetInstance();
        solitaire::PlayGameController* play = solitaire::PlayScreen();
        if (!table || !play) return;
        ++frames_;
        if (phase_ == 0) {
            table->LoadDeal(board_);
            play->ShowPlayGame();
            play->RunAutoWin();
            phase_ = 1, frames_ = 0;
        } else if (phase_ == 1 && frames_ > 90) {
            table->ShowAnimationWIn();
            phase_ = 2, frames_ = 0;
        } else if (phase_ == 2 && !table->isShowAnimation && frames_ > 300) {
            phase_ = 0;  // the new deal has been dealt
        }
    }

  private:
    std::string board_ = OpenBoard();
    int phase_ = 0;
    int frames_ = 0;
};

void BM_SolitaireWinFrame(benchmark::State& state) {
    Log::SetConsole(false);
    shell::GameRegistration registration("solitaire");
    games_register_solitaire(registration);
    Engine::Init();
    {
        SceneManager::LoadScene("OneSceneOnly");
        Engine::Get().RunFrames(2);
        Rounds rounds;
        for (int i = 0; i < 120; ++i) {
            rounds.Step();
            Engine::Get().Frame();
        }
        bench::TimeFrames(state, [&] { rounds.Step(); });
    }
    Engine::Shutdown();
}
BENCHMARK(BM_SolitaireWinFrame)->Unit(benchmark::kMicrosecond);
}  // namespace
BENCHMARK_MAIN();
