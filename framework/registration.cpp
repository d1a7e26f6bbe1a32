// The framework's registration: its screen templates, the snake entry's rewarded payout (the
// continue manager, found, never made) and the keys the framework stores.
#include "framework/simple_game/continue.h"
#include "framework/simple_game/score.h"
#include "framework/simple_game/templates.h"
#include "shell/game_registration.h"
#include "shell/main_all.h"

GAME_REGISTRATION(framework, r) {
    using GameFramework::SimpleGame::ContinueManager;
    GameFramework::SimpleGame::RegisterTemplates();
    r.Payout<ContinueManager>(
        shell::MainAll::_SNAKE, [] { return ContinueManager::Instance(); },
        [](ContinueManager& m) { m.Continue(); });
    r.StoredKeys({GameFramework::SimpleGame::ScoreManager::bestScore_saveKey,
                  GameFramework::SimpleGame::MoneyManager::money_saveKey});
}
