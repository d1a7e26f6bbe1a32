// The bottle game's tests run the real registrations on a fresh engine per test, with the shell's
// hooks reset, no network and the saved record read afresh; LoadGame opens "SampleScene".
#pragma once

#include "bottle/data/game_data.h"
#include "bottle/flow/game_manager.h"
#include "bottle/play/bottle_control.h"
#include "bottle/ui/screens.h"
#include "bottle/world/world_control.h"
#include "tests/support/engine_fixture.h"

namespace bottle_tests {

class BottleTest : public testing_support::EngineTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the scene with the stored level set first, and runs a frame (the managers start).
    void LoadGame(int storedLevel = 0);
    // Runs frames until the condition holds; false after `maxFrames`.
    bool RunUntil(const std::function<bool()>& cond, int maxFrames = 600);
    // The menu's tap: the game starts with the first jump.
    void StartPlaying();

    Bootle::BootleGameManager* manager() const { return Bootle::BootleGameManager::Instance.Get(); }
    Bootle::GamePlayControl* play() const { return Bootle::GamePlayControl::Instance.Get(); }
    Bootle::BottleControl* bottle() const { return Bootle::BottleControl::Instance.Get(); }
    Bootle::WorldControl* world() const { return Bootle::WorldControl::Instance.Get(); }
    Bootle::BottleUIManager* ui() const { return Bootle::BottleUIManager::Instance.Get(); }
    Bootle::GameData& data() const { return Bootle::GameData::Instance(); }
};

}  // namespace bottle_tests
