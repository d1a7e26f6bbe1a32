/*
 * Takes the game from wake-up to the end of a run. Waking sets up the pool and then enters either
 * a level already placed in the scene or the menu. Starting a level clears the old one, copies the
 * empty template, loads the chosen index into the copy and opens the game panel. currentLevel is
 * null between levels, so handlers that may arrive late test it before acting. Screens open
 * through CanvasController, and the selected level is kept in the player record.
 */
#include "main_game/flow/game_manager.h"

#include "main_game/blocks/block_controller.h"
#include "main_game/blocks/block_kinds.h"
#include "main_game/camera/group_camera.h"
#include "main_game/data/booster_service.h"
#include "main_game/data/object_pool.h"
#include "main_game/effects/effects.h"
#include "main_game/effects/template_assets.h"
#include "main_game/flow/ab_test_config.h"
#include "main_game/level/game_level.h"
#include "main_game/level/game_level_assets.h"
#include "main_game/level/win_condition.h"
#include "main_game/player/player_controller.h"
#include "main_game/player/player_parts.h"
#include "main_game/sound/glimva_sound_manager.h"
#include "main_game/ui/canvas_controller.h"
#include "main_game/ui/ui_boosters.h"
#include "main_game/ui/ui_end_popups.h"
#include "main_game/ui/ui_game.h"
#include "main_game/ui/ui_pre_level_popup.h"

namespace Lumora::Data {

using Game::GameLevel;
using Panels = CanvasController::Panels;
using Popups = CanvasController::Popups;

void LumeqGameManager::RegisterMethods(engine::MethodTable& m) {
    m.Add("StartSelectedLevel", &LumeqGameManager::StartSelectedLevel);
    m.Add("CleanupScene", &LumeqGameManager::CleanupScene);
    m.Add("OpenPreGamePopup", &LumeqGameManager::OpenPreGamePopup);
    m.Add("RevivePlayer", &LumeqGameManager::RevivePlayer);
    m.Add("TogglePause", &LumeqGameManager::TogglePause);
}

// Null both when no manager exists and between levels, so callers must test the result.
GameLevel* LumeqGameManager::CurrentLevel() {
    LumeqGameManager* m = Existing();
    return m ? m->currentLevel.Get() : nullptr;
}

// The base call comes first: it registers this instance or destroys it as a duplicate, and it
// reads both records that Initialize goes on to use.
void LumeqGameManager::Awake() {
    GameManagerBase<LumeqGameManager>::Awake();
    if (instance.Get() != this) return;  // a duplicate, on its way out: it starts nothing
    Initialize();
}

void LumeqGameManager::Initialize() {
    engine::Application::SetTargetFrameRate(60);
    // Ahead of OnGameReady, which may start a placed level within this same call.
    ObjectPool::Init();
    CanvasController* canvas = CanvasController::Instance();
    if (canvas->loadingView) canvas->loadingView->SetActive(true);
    OnGameReady();
}

void LumeqGameManager::OnGameReady() {
    CanvasController* canvas = CanvasController::Instance();
    if (canvas->loadingView) canvas->loadingView->SetActive(false);
    // Later calls only hide the loading view; the setup below runs once per manager.
    if (didLoadGame) return;
    didLoadGame = true;
    RefreshAllLevels();
    // The level folder may have shrunk since the index was stored.
    auto& record = GameDataBase::PlayerData();
    const int count = PlayerData::LevelCount();
    // With 40 levels a stored index of 45 becomes 39. An empty list leaves the index alone, since
    // clamping would give -1.
    if (count > 0 && record.selectedLevelIdx() >= count) record.SetSelectedLevelIdx(count - 1);
    CanvasController::SetAnimationCount(0);
    // A placed level skips both the music and the menu.
    if (CheckForTestLevel()) return;
    Sound::GlimvaSoundManager::PlayMusic("BGMusic");
    CanvasController::Open(Panels::Menu);
}

// Adopts the level found in the scene as it stands, with no template copy and no Load.
// currentLevel is set first, so CurrentLevel() already answers while the player is loaded;
// currentLevelIndex stays unchanged.
bool LumeqGameManager::CheckForTestLevel() {
    GameLevel* placed = engine::FindFirstObjectOfType<GameLevel>();
    if (!placed) return false;
    currentLevel = placed;
    placed->LoadPlayer();
    placed->FinalizeStartLevel();
    return true;
}

void LumeqGameManager::RefreshAllLevels() {
    // The folder is set before the asset is fetched, so the update below works with the new value.
    // Without an asset only the folder changes.
    GameLevelAssets::LevelsFolder = Game::LevelOptimizationConfig2::LevelsFolder;
    if (GameLevelAssets* levels = GameLevelAssets::Instance()) levels->UpdateAllLevels();
}

void LumeqGameManager::StartSelectedLevel() {
    StartLevel(GameDataBase::PlayerData().selectedLevelIdx(), false);
}

// levelIdx counts from zero. The old level is cleared before anything can fail, so a missing
// template leaves no level at all, and the previous one is not resumed.
void LumeqGameManager::StartLevel(int levelIdx, bool isRestartingThroughBoosterSelection) {
    (void)isRestartingThroughBoosterSelection;
    currentLevelIndex = levelIdx;
    hasPlayedLastBlockEffect = false;
    CleanupScene();
    TemplateAssets* templates = TemplateAssets::Instance();
    GameLevel* tmpl = templates ? templates->gameLevelClean.Get() : nullptr;
    if (!tmpl) {
        engine::Log::Error("No empty level template in the template registry; the level cannot start", this);
        return;
    }
    currentLevel = engine::Instantiate(tmpl);
    // Load takes a number counted from one: index 4 loads level 5.
    currentLevel->Load(levelIdx + 1);
    if (!currentLevel->hasLevelData) {
        // Nothing to play: back to the menu instead of an empty level that waits for taps.
        CleanupScene();
        CanvasController::Open(Panels::Menu);
        return;
    }
    CanvasController::Open(Panels::Game);
    // Stored only once the level is known to have data, so a failed load keeps the earlier
    // selection.
    GameDataBase::PlayerData().SetSelectedLevelIdx(levelIdx);
    for (Game::CelebrationFX* fx : engine::FindObjectsOfType<Game::CelebrationFX>())
        ObjectPool::ReturnCelebrationFX(fx);
    currentLevel->ConfirmGameLoadFinalized();
}

// The win flag, the win checker and the camera flag are reset even when there is no level to
// remove.
void LumeqGameManager::CleanupScene() {
    GameDataBase::PlayerData().wonLastGame = false;
    Game::WinConditionChecker::Reset();
    if (GameLevel* level = currentLevel.Get()) {
        level->CleanTutorials();
        // Out of the world at once: a level started in the same frame must not touch these.
        if (level->player) level->player->gameObject()->SetActive(false);
        if (level->playerDummy) level->playerDummy->gameObject()->SetActive(false);
        level->gameObject()->SetActive(false);
        engine::Destroy(level->gameObject());
    }
    currentLevel = nullptr;
    GroupCameraController::isInit = false;
}

void LumeqGameManager::OpenPreGamePopup() {
    if (!BoosterService::AreBoostersActive()) {
        StartSelectedLevel();
        return;
    }
    const int selected = GameDataBase::PlayerData().selectedLevelIdx();
    // The unlock popup takes the place of the pre-level popup for this call; it is opened first
    // and then filled with the booster.
    if (BoosterService::ShouldShowBoosterUnlockedPopup(selected)) {
        CanvasController::Open(Popups::BoosterUnlocked);
        if (auto* unlocked = CanvasController::GetPopup<UI::UI_BoosterUnlocked>())
            unlocked->InitBoosterUnlockedPopup(BoosterService::GetCurrentUnlockedBooster(selected));
        return;
    }
    CanvasController::Open(Popups::PreLevelPopup);
}

// Both events are subscribed together and either handler removes both, so one showing of the popup
// is answered once. Minimizing leads to the shop, and closing the shop comes back here.
void LumeqGameManager::OpenPreLevelPopupChained() {
    CanvasController::Open(Popups::PreLevelPopup);
    UI::UI_PreLevelPopup::UI_BoosterPopupClosed.Add(this, &LumeqGameManager::OnBoosterPopupClosed);
    UI::UI_PreLevelPopup::UI_BoosterPopupMinimized.Add(this, &LumeqGameManager::OnBoosterPopupMinimized);
}

void LumeqGameManager::OnBoosterPopupClosed(int selectedLevel, bool isSuccesfull) {
    (void)isSuccesfull;
    UI::UI_PreLevelPopup::UI_BoosterPopupClosed.Remove(this, &LumeqGameManager::OnBoosterPopupClosed);
    UI::UI_PreLevelPopup::UI_BoosterPopupMinimized.Remove(this, &LumeqGameManager::OnBoosterPopupMinimized);
    // A popup closed for the level already loaded only confirms it. With level 3 loaded, a
    // selection of 5 goes on to a full start.
    if (GameLevel* level = currentLevel.Get(); level && selectedLevel == currentLevelIndex) {
        level->ConfirmGameLoadFinalized();
        return;
    }
    StartLevel(selectedLevel, true);
}

void LumeqGameManager::OnBoosterPopupMinimized() {
    UI::UI_PreLevelPopup::UI_BoosterPopupMinimized.Remove(this, &LumeqGameManager::OnBoosterPopupMinimized);
    UI::UI_PreLevelPopup::UI_BoosterPopupClosed.Remove(this, &LumeqGameManager::OnBoosterPopupClosed);
    CanvasController::Open(Popups::BoosterShop);
    UI::UI_BoosterShopPopup::UI_BoosterShopPopupClosed.Add(this, &LumeqGameManager::OnBoosterShopClosed);
}

void LumeqGameManager::OnBoosterShopClosed() {
    UI::UI_BoosterShopPopup::UI_BoosterShopPopupClosed.Remove(this, &LumeqGameManager::OnBoosterShopClosed);
    OpenPreLevelPopupChained();
}

void LumeqGameManager::OnBoosterUnlockedPopupClosed(BoosterType type, bool confirmed) {
    (void)type;
    UI::UI_BoosterUnlocked::UI_BoosterUnlockedPopupClosed.Remove(
        this, &LumeqGameManager::OnBoosterUnlockedPopupClosed);
    if (!confirmed) {
        engine::Log::Info("Move to scene", this);
        return;
    }
    // Without a level in place a confirmation opens nothing.
    if (currentLevel.Get()) OpenPreLevelPopupChained();
}

void LumeqGameManager::RevivePlayer() {
    GameLevel* level = currentLevel.Get();
    // A payout that arrives after the run it was for (the level left, or already revived) is dropped.
    if (!level || !level->player || !level->player->PlayerDead()) return;
    level->RevivePlayer();
    Game::WinConditionChecker::Revive();
}

// Only decides whether to offer: the revive itself waits for RevivePlayer.
void LumeqGameManager::OpenRevive() {
    GameLevel* level = currentLevel.Get();
    if (!level || !level->player) return;
    auto& record = GameDataBase::PlayerData();
    if (!level->player->CanRevive(record.revivePosition, Game::ReviveConfig::reviveType)) {
        // No spot to come back to (or the revive used): the run ends as a loss, with no video asked for.
        OpenGameEnded(false);
        return;
    }
    engine::Log::Info("Revive offer", this);
    CanvasController::Open(Popups::ReviveOffer);
}

void LumeqGameManager::OpenGameEnded(bool didWin) {
    if (!currentLevel) return;
    auto* popup = CanvasController::GetPopup<UI::UI_GameEnded>();
    // Set before Open, so the flag is in place when the popup appears.
    if (popup) popup->SetFirstTimeOpen(true);
    CanvasController::Open(Popups::GameEnded);
    // A win and a loss open the same popup; only a loss asks for the interstitial.
    if (!didWin && popup) popup->ShowInterstitial(true);
}

void LumeqGameManager::TogglePause(bool b) {
    // Repeating the current state leaves the time scale untouched. Resuming sets it to 1, whatever
    // it was before the pause.
    if (b == _paused) return;
    _paused = b;
    engine::Time::SetTimeScale(b ? 0.0f : 1.0f);
}

// True at most once per level: the call that finds everything lit sets a flag, and StartLevel
// clears it. With two of three blocks lit it answers false; once the third is lit, true, then
// false again. Empty entries are skipped, so a level without blocks answers true on the first
// call.
bool LumeqGameManager::IsLastBlock() {
    if (hasPlayedLastBlockEffect || !currentLevel) return false;
    for (const auto& b : currentLevel->blocks) {
        if (!b) continue;
        if (!b->IsLit()) return false;
        // A block with an explode controller counts as lit only when its parts are lit too.
        if (b->explodeController) {
            for (const auto& part : b->explodeController->parts) {
                if (part && !part->IsLit()) return false;
            }
        }
    }
    hasPlayedLastBlockEffect = true;
    return true;
}

void LumeqGameManager::OnPauseMusicEvent(bool pause) {
    Sound::GlimvaSoundManager::TogglePauseMusic(pause);
}

// With a level present and the popup hidden no check is made, so queued records are not written
// from here in mid-play. Without a level the check repeats each frame.
void LumeqGameManager::LateUpdate() {
    auto* popup = CanvasController::GetPopup<UI::UI_GameEnded>();
    if (!currentLevel || (popup && popup->gameObject()->activeInHierarchy())) PopUpSaveCheck(popup);
}

void LumeqGameManager::OnApplicationQuit() {
    // Raised before the base saves, so code running during the save can already see that the game
    // is quitting.
    IsApplicationQuitting = true;
    // The records are written on quit too: a win made just before quitting would be lost otherwise.
    GameManagerBase<LumeqGameManager>::OnApplicationQuit();
}

int LumeqGameManager::CanvasAnimationCount() const {
    return CanvasController::AnimationCount();
}

// A panel that does not exist counts as not shown, so it does not hold back queued saves.
bool LumeqGameManager::isInGamePanelActive() const {
    auto* game = CanvasController::GetPanel<UI::UI_Game>();
    return game && game->gameObject()->activeInHierarchy();
}

}  // namespace Lumora::Data
