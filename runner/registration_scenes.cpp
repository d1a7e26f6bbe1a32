/*
 * Tells the app shell how to build the runner's scenes, who receives a rewarded video, what to
 * empty on the way back to the hub and which preference keys belong to the runner. The builders
 * and callbacks are handed over to run later, so the callbacks look up the live instances when
 * they are called.
 */
#include "runner/actors/player_controller.h"
#include "runner/data/player_pref_keys.h"
#include "runner/match/game_manager.h"
#include "runner/match/game_play_manager.h"
#include "runner/match/season_manager.h"
#include "runner/registration.h"
#include "runner/scenes/content.h"
#include "runner/scenes/game_play_scene.h"
#include "runner/scenes/track_test_scene.h"
#include "runner/ui/store.h"
#include "runner/ui/ui_manager.h"
#include "shell/game_registration.h"
#include "shell/main_all.h"

namespace runner {

void RegisterRunner(shell::GameRegistration& r) {
    using K = DataScripts::PlayerPrefKeys;
    content::RegisterStageTemplates();
    r.Scene(TrackTestDriver::kSceneName, BuildTrackTestScene);
    r.Scene(kGamePlaySceneName, BuildGamePlayScene);
    // The rewarded video pays out on the live game manager (none: nothing happens).
    r.Payout<GameManager>(
        shell::MainAll::_ENTRY_11, [] { return GameManager::Instance(); },
        [](GameManager& g) { g.VideoReWard(); });
    // The hub's return path after the runner empties its class-wide instances.
    r.Cleanup(shell::MainAll::_ENTRY_11, [] {
        // The panel list is emptied while the manager can still be reached through its instance
        // pointer; the next line drops that pointer.
        if (auto* ui = GameUI::UiManager::Instance()) ui->_uiPanels.clear();
        GameUI::UiManager::SetInstance(nullptr);
        SeasonManager::_instance.reset();
        PlayerController::SetInstance(nullptr);
        GamePlayManager::SetInstance(nullptr);
        GameUI::StoreManager::SetInstance(nullptr);
        // Assigning a new event drops the old subscribers. The event is static, so they would
        // otherwise carry over into the next visit.
        GameManager::OnGameInitialized = engine::Event<>();
        GameManager::SetInstance(nullptr);
    });
    r.StoredKeys({K::CurrentSeason, K::CurrentStage, K::LastPlayedBonusLevelSeason, K::Nickname, K::AiPower,
                  K::GoldCount, K::CompletedLevels, K::AiStartValueTaken, K::FPSCalculated, K::RatUsShown});
    r.StoredKeyFamilies({"PurchasedStoreItems_", "StoreItemInUse_"});
}

}  // namespace runner
