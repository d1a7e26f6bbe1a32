// The second camera driver, framing the player and the lit blocks as a group. It is present but
// switched off: every call is accepted and changes no view.
#pragma once

#include "engine/core/core.h"
#include "main_game/flow/singletons.h"

namespace Lumora::Game {
class BlockController;
class GameLevel;
}  // namespace Lumora::Game

namespace Lumora {

class GroupCameraController : public Singletons::SingletonCreate<GroupCameraController> {
    ENGINE_COMPONENT(GroupCameraController, "Lumora.GroupCameraController")

  public:
    enum class GameState { WaitingInput, FollowingPlayer, EndLevel };

    static inline bool isInit = false;
    GameState state = GameState::WaitingInput;

    void InitController(Game::GameLevel* level);
    // Only an enabled, initialised driver hears these.
    static void AnnounceBlockLit(Game::BlockController* block);
    static void AnnounceGameState(GameState s);
    bool isActiveDriver() const { return isActiveAndEnabled() && isInit; }

  protected:
    void Awake() override;
};

}  // namespace Lumora
