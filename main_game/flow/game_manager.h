// The game's top manager: prepares the game when it wakes, owns the level being played, starts,
// restarts and clears levels, turns a death into the revive offer and the end of a run into the
// game-ended popup, and revives the player when the shell pays out a rewarded video.
#pragma once

#include "engine/core/core.h"
#include "main_game/data/booster_type.h"
#include "main_game/flow/game_manager_base.h"

namespace Lumora::Game {
class GameLevel;
}

namespace Lumora::Data {

class LumeqGameManager : public GameManagerBase<LumeqGameManager> {
    ENGINE_COMPONENT(LumeqGameManager, "Lumora.Data.LumeqGameManager")

  public:
    engine::Ref<Game::GameLevel> currentLevel;
    engine::Event<> playerStart;
    bool hasPlayedLastBlockEffect = false;
    static inline bool IsApplicationQuitting = false;
    bool didLoadGame = false;
    bool isReplay = false;
    static inline int currentLevelIndex = 0;
    bool _paused = false;

    static void RegisterMethods(engine::MethodTable& m);

    // The level being played, when a manager exists; never makes one.
    static Game::GameLevel* CurrentLevel();

    void Initialize();
    void OnGameReady();
    bool CheckForTestLevel();
    void RefreshAllLevels();
    void StartSelectedLevel();
    void StartLevel(int levelIdx, bool isRestartingThroughBoosterSelection);
    void StartDifferentLevel(int otherLevelIndex) { StartLevel(otherLevelIndex, true); }
    void CleanupScene();
    void OpenPreGamePopup();
    void RevivePlayer();
    void OpenRevive();
    void OpenGameEnded(bool didWin);
    void TogglePause(bool b);
    bool IsLastBlock();
    void OnPauseMusicEvent(bool pause);

    // The booster popups' close chain. The screens open those popups directly, so nothing enters
    // it today; each handler unsubscribes itself before it acts.
    void OpenPreLevelPopupChained();
    void OnBoosterPopupClosed(int selectedLevel, bool isSuccesfull);
    void OnBoosterPopupMinimized();
    void OnBoosterShopClosed();
    void OnBoosterUnlockedPopupClosed(BoosterType type, bool confirmed);

  protected:
    void Awake() override;
    void LateUpdate() override;
    void OnApplicationQuit() override;
    int CanvasAnimationCount() const override;
    bool isInGamePanelActive() const override;
};

}  // namespace Lumora::Data
