// Static win bookkeeping: every block's lit event reaches one shared handler, which ends the run
// once nothing that must be lit is left unlit and opens the game-ended popup after the zoom-out.
#pragma once

#include "engine/core/core.h"

namespace Lumora::Game {

class BlockController;

class WinConditionChecker {
  public:
    static inline engine::Event<> OnWinGame;
    static inline engine::Event<> OnLitChanged;
    static inline bool gameOver = false;
    static bool GameOver() { return gameOver; }

    // Subscribes the shared handler to the block's lit event.
    static void Add(BlockController* block);
    static void OnLitStateChanged();
    static void CheckWinCondition();
    static void Win();
    static void OpenGameEndedPopup();
    static void Revive() { gameOver = false; }
    static void Reset();
    static void LoadNextLevel();
};

}  // namespace Lumora::Game
