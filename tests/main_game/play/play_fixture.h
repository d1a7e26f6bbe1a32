// The block-lighting game in its scene: the app's registrations, the game's statics back at a
// fresh start, small level texts, taps and the objects of a running level.
#pragma once

#include <string>
#include <vector>

#include "main_game/blocks/block_controller.h"
#include "main_game/flow/game_manager.h"
#include "main_game/level/game_level.h"
#include "main_game/player/player_controller.h"
#include "tests/main_game/lumora_fixture.h"

namespace lumora_testing {

class PlayTest : public LumoraTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A level list of these texts (JSON level records), in play order.
    void UseLevelTexts(const std::vector<std::string>& texts);
    // The shell's services and canvas (the ad mediator, the toast), as the start-up scene makes them.
    void WithShell();
    // Loads "PreloaderScene" and runs its first frames.
    void LoadGame();
    // Starts level `index` (0-based) through the manager, then runs a frame.
    void Start(int index);
    // The first tap, then the time the figure needs to come in and land.
    void TapToBegin(double landing = 1.5);
    // A finger tap at a pixel of the 1080 x 1920 screen: down one frame, up the next.
    void Tap(float x, float y = 1000);

    Lumora::Data::LumeqGameManager* Manager() const { return Lumora::Data::LumeqGameManager::Existing(); }
    Lumora::Game::GameLevel* Level() const { return Lumora::Data::LumeqGameManager::CurrentLevel(); }
    Lumora::Game::LumeqPlayerController* Player() const;
    Lumora::Game::BlockController* Block(const std::string& name) const;
    // Whether the canvas's panel or popup of that name is shown.
    bool PopupOpen(const char* name) const;
};

// A box block record, kinematic, for level texts.
std::string BoxJson(const std::string& name, float x, float y, float w, float h,
                    const std::string& extra = "");
// A level text with the player start and these block records (and optional further members).
std::string LevelJson(float px, float py, const std::vector<std::string>& blocks,
                      const std::string& extra = "");

}  // namespace lumora_testing
