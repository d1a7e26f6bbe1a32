// The block-lighting game's registration: its templates and the preference keys it stores.
#include "main_game/sound/sound_templates.h"
#include "shell/game_registration.h"

GAME_REGISTRATION(main_game, r) {
    Lumora::Sound::RegisterSoundTemplates();
    // The selected level, the booster store's first start and shown flag, the skins, the
    // game-ended display count and the debug revive switch.
    r.StoredKeys({"levelGlimva21", "isStoreShown", "firstStartTime", "current_skin_id", "has_new_skins",
                  "GameEndedDisplayCount", "debug_free_rv"});
    r.StoredKeyFamilies({"skin_"});
}
