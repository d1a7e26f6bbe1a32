// The solitaire's registration: its scene under the name hub entry 12 loads, the waking order of
// its managers, its templates and the keys it stores.
#include "shell/game_registration.h"
#include "shell/main_all.h"
#include "solitaire/card.h"
#include "solitaire/compute.h"
#include "solitaire/draw_card.h"
#include "solitaire/game_control.h"
#include "solitaire/menus.h"
#include "solitaire/scene.h"
#include "solitaire/table.h"

GAME_REGISTRATION(solitaire, r) {
    using namespace solitaire;
    r.Scene(shell::MainAll::SceneOfEntry(shell::MainAll::_SOLITE), BuildScene);
    RegisterTemplates();
    // Sizes before layout, layout before the table, the cards before the scene manager loads a deal.
    engine::TypeRegistry::SetExecutionOrder<SoluteGameControl>(-50);
    engine::TypeRegistry::SetExecutionOrder<Compute>(-40);
    engine::TypeRegistry::SetExecutionOrder<DrawCard>(-35);
    engine::TypeRegistry::SetExecutionOrder<Table>(-30);
    engine::TypeRegistry::SetExecutionOrder<Card>(-20);
    r.StoredKeys({SoluteSceneManager::CARD_BACK, SoluteSceneManager::CARD_FACE,
                  SoluteSceneManager::BACK_GROUND, SoluteSceneManager::GAME_MODE, "IS_OFF_MUSIC",
                  SoluteSceneManager::USER_DATA, SoluteSceneManager::LEVEL_MAX,
                  SoluteSceneManager::DATA_GAME});
    r.StoredKeyFamilies({SoluteSceneManager::TOP_SCORE});
}
