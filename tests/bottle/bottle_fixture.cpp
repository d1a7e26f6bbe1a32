/*
 * Puts the process-wide state (game index, hooks, shell config, cached game record) into a known
 * condition around each test, then drives the game: a level is saved before its scene loads, the
 * menu tap starts play, and frames run until a condition holds.
 */
#include "tests/bottle/bottle_fixture.h"

#include "app/scenes/scenes.h"
#include "bottle/scenes/sample_scene.h"
#include "engine/web/web.h"
#include "shell/game_hooks.h"
#include "shell/main_all.h"
#include "shell/shell_config.h"

namespace bottle_tests {

void BottleTest::SetUp() {
    EngineTest::SetUp();
    shell::MainAll::_indexGame = shell::MainAll::_BOOTLE;
    shell::GameHooks::ClearAll();
    app::RegisterScenes();
    shell::ShellConfig config;
    config.cannedWebRoutes.clear();
    config.feedUrl = "http://127.0.0.1:9/Dashmere.txt";
    shell::ShellConfig::Set(config);
    engine::web::SetCannedOnly(true);
    Bootle::GameData::ForgetInstance();
}

void BottleTest::TearDown() {
    shell::GameHooks::ClearAll();
    Bootle::GameData::ForgetInstance();
    EngineTest::TearDown();
}

void BottleTest::LoadGame(int storedLevel) {
    Bootle::GameData& d = Bootle::GameData::Instance();
    d.CurrentLevel = storedLevel;
    d.Save();
    engine::SceneManager::LoadScene(Bootle::kSceneName);
    Frames(2);
}

bool BottleTest::RunUntil(const std::function<bool()>& cond, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (cond()) return true;
        Frames(1);
    }
    // Tested once more after the last frame, so a condition met by that frame still counts; with
    // maxFrames 0 it is checked once.
    return cond();
}

void BottleTest::StartPlaying() {
    manager()->BackDropClick();
}

}  // namespace bottle_tests
