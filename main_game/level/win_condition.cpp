/*
 * Decides when a run is won and leads from the last lit block to the game-ended popup. A lit event
 * passes the guards, informs listeners and triggers a scan of the current level, which stops at
 * the first required block that is still unlit. gameOver is the shared latch: Win sets it, Revive
 * and Reset clear it, and while it is set further lit events are ignored.
 */
#include "main_game/level/win_condition.h"

#include "main_game/blocks/block_controller.h"
#include "main_game/camera/group_camera.h"
#include "main_game/data/game_settings.h"
#include "main_game/data/player_data.h"
#include "main_game/flow/action_runner.h"
#include "main_game/flow/game_manager.h"
#include "main_game/level/game_level.h"
#include "main_game/player/player_controller.h"
#include "main_game/ui/canvas_controller.h"
#include "main_game/ui/ui_game.h"

namespace Lumora::Game {

using Data::LumeqGameManager;

void WinConditionChecker::Add(BlockController* block) {
    if (!block) return;
    // Bound to the block: a destroyed block's subscription is skipped.
    block->OnLitStateChanged.Add(block, [] { OnLitStateChanged(); });
}

void WinConditionChecker::OnLitStateChanged() {
    if (gameOver) return;
    GameLevel* level = LumeqGameManager::CurrentLevel();
    // A failed run cannot be won afterwards, even if a block lights up while the death sequence
    // plays.
    if (level && level->player && level->player->state == LumeqPlayerController::State::Fail) return;
    OnLitChanged.Invoke();
    Data::GameDataBase::PlayerData().ValueWasUpdated();
    CheckWinCondition();
}

void WinConditionChecker::CheckWinCondition() {
    GameLevel* level = LumeqGameManager::CurrentLevel();
    if (!level || gameOver) return;
    // Empty entries are skipped, so a missing block cannot hold up the win. The entries of
    // explodeParts follow the same rule. If both lists are empty, the level counts as won.
    for (const auto& b : level->blocks) {
        if (b && !b->IsLit() && b->mustBeListToWin) return;
    }
    for (const auto& b : level->explodeParts) {
        if (b && !b->IsLit() && b->mustBeListToWin) return;
    }
    Win();
}

void WinConditionChecker::Win() {
    // Set first, so that lit events raised by the calls below cannot start a second win.
    gameOver = true;
    GameLevel* level = LumeqGameManager::CurrentLevel();
    if (level && level->player) level->player->ChangeState(LumeqPlayerController::State::Win);
    GroupCameraController::AnnounceGameState(GroupCameraController::GameState::EndLevel);
    if (level) level->ZoomOutCamera();
    Data::GameDataBase::PlayerData().wonLastGame = true;
    engine::Log::Info("Win!!!!=");
    // The delayed call may outlive the level, so it holds a Ref it can test. A configured duration
    // of 2 gives a wait of 3.
    engine::Ref<GameLevel> won(level);
    ActionRunner::WaitAndRun(Data::LumeqGameSettings::CameraFocus().zoomOutGameOverDuration + 1, [won] {
        // The level may have been left in the meantime: then there is nothing to end.
        if (!won || LumeqGameManager::CurrentLevel() != won.Get()) return;
        if (RateUsService* rate = RateUsService::Instance.Get())
            RateUsService::ShouldShowRateusPopup = rate->WillShowRateUsPopup(won->levelIdx);
        engine::Log::Info("Win!!!!=2222");
        OpenGameEndedPopup();
    });
}

void WinConditionChecker::OpenGameEndedPopup() {
    if (GameLevel* level = LumeqGameManager::CurrentLevel()) level->PlayCelebration();
    if (auto* game = CanvasController::GetPanel<UI::UI_Game>()) game->Hide();
    if (LumeqGameManager* m = LumeqGameManager::Existing()) m->OpenGameEnded(true);
}

void WinConditionChecker::Reset() {
    // Drops the OnWinGame subscribers; those of OnLitChanged stay subscribed.
    OnWinGame.Clear();
    gameOver = false;
}

void WinConditionChecker::LoadNextLevel() {
    engine::Log::Info("Won game!");
    OnWinGame.Invoke();
}

}  // namespace Lumora::Game
