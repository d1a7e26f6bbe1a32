// The block-lighting game's registration: its templates, its hub hooks and the preference keys it
// stores. Its scene, "PreloaderScene", is built by the app (app/scenes/preloader).
#include "main_game/camera/camera_followers.h"
#include "main_game/flow/game_manager.h"
#include "main_game/sound/sound_templates.h"
#include "main_game/templates.h"
#include "main_game/ui/canvas_controller.h"
#include "shell/game_registration.h"
#include "shell/main_all.h"

GAME_REGISTRATION(main_game, r) {
    using Manager = Lumora::Data::LumeqGameManager;
    Lumora::Sound::RegisterSoundTemplates();
    Lumora::RegisterGameTemplates();
    // The canvas wakes before the manager that opens its screens.
    engine::TypeRegistry::SetExecutionOrder<Lumora::CanvasController>(-100);
    // The background sizes itself to the view after the camera focus has moved the camera.
    engine::TypeRegistry::SetExecutionOrder<Lumora::BGScaler>(100);
    constexpr int kEntry = shell::MainAll::_ENTRY_10;
    // A rewarded video watched for the revive offer: the player comes back; a failed one ends the
    // run as a loss. The lookups never make a manager (the player may have left the game).
    r.Payout<Manager>(
        kEntry, [] { return Manager::Existing(); }, [](Manager& m) { m.RevivePlayer(); });
    r.Failure<Manager>(
        kEntry, [] { return Manager::Existing(); }, [](Manager& m) { m.OpenGameEnded(false); });
    // The selected level, the booster store's first start and shown flag, the skins, the
    // game-ended display count and the debug revive switch.
    r.StoredKeys({"levelGlimva21", "isStoreShown", "firstStartTime", "current_skin_id", "has_new_skins",
                  "GameEndedDisplayCount", "debug_free_rv"});
    r.StoredKeyFamilies({"skin_"});
}
