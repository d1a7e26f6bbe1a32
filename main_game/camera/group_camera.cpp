#include "main_game/camera/group_camera.h"

namespace Lumora {

void GroupCameraController::Awake() {
    SingletonCreate<GroupCameraController>::Awake();
    // Switched off: the camera focus frames the levels.
    SetEnabled(false);
}

void GroupCameraController::InitController(Game::GameLevel* level) {
    // An inactive driver stays uninitialised, so the level's start and first tap leave it alone.
    (void)level;
    if (!isActiveAndEnabled()) return;
    isInit = true;
}

void GroupCameraController::AnnounceBlockLit(Game::BlockController* block) {
    (void)block;
}

void GroupCameraController::AnnounceGameState(GameState s) {
    GroupCameraController* g = Existing();
    if (g && g->isActiveDriver()) g->state = s;
}

}  // namespace Lumora
