// The level flow through the real shell: waking order, the one end of a level, the skip payout,
// the return to the hub and back, refused levels and the start scene.
#include <gtest/gtest.h>

#include "engine/platform/ads.h"
#include "engine/platform/attribution.h"
#include "engine/platform/services.h"
#include "maze_painter/data/data_manager.h"
#include "maze_painter/data/game_config.h"
#include "maze_painter/data/player_account.h"
#include "maze_painter/grid/rivlo_grid.h"
#include "maze_painter/grid/tile.h"
#include "maze_painter/play/grid_manager.h"
#include "maze_painter/play/player.h"
#include "maze_painter/play/player_controller.h"
#include "maze_painter/play/start_scene_manager.h"
#include "maze_painter/play/world_manager.h"
#include "shell/ads_all.h"
#include "shell/game_hooks.h"
#include "shell/main_all.h"
#include "shell/shell_objects.h"
#include "tests/maze_painter/maze_fixture.h"

namespace maze_tests {
namespace {

using kit::EDirection;
using namespace Rivulo;

// Runs whole levels by loading scenes, stepping frames by hand and then asking the live objects
// what happened. Most tests start with the fixture's LoadGame or PlayArt, end the level by a win,
// a payout or a slide of the ball, and compare three records: the stored level in the account, the
// painted and free counters, and the log. The stored level is what carries from one scene to the
// next, so the tests of reloads and of the hub follow it through wins and scene changes. The start
// scene tests work on simulated time, with the attribution delay set before the scene is loaded.
const std::vector<std::string> kTwoCells = {"####", "#..#", "####"};

class FlowTest : public MazeTest {};

TEST_F(FlowTest, TheLevelIsBuiltAndCountedWhileTheSceneWakesAndTheBallStartsAtStart) {
    bool checked = false;
    // The handler must be added before LoadGame, because the state it looks at exists only while
    // the scene is loading. It sets checked before its own assertions, so the check after the load
    // fails if the handler was not called for the game scene.
    engine::SceneManager::sceneLoaded().Add([&](engine::Scene* scene, engine::LoadSceneMode) {
        if (scene->name() != WorldManager::kGameScene || checked) return;
        checked = true;
        // After every wake, before any start: world built, field built and counted, no start cell yet.
        ASSERT_TRUE(World());
        EXPECT_TRUE(World()->IsGameLaunched());
        EXPECT_GT(Manager()->totalFreeTiles, 0);
        EXPECT_EQ(Manager()->paintedFreeTiles, 0);
        EXPECT_FALSE(Ball()->CurrentTile());
    });
    LoadGame(0, "default", 1);
    ASSERT_TRUE(checked);
    // Started: the first free cell without a gem (smallest x, then smallest y) is painted at once.
    EXPECT_EQ(Ball()->CurrentTile(), TileAt(1, 1));
    EXPECT_TRUE(TileAt(1, 1)->IsFirstTile);
    // One of five cells is painted here although no move was made: the start cell counts as
    // painted as soon as the ball stands on it.
    EXPECT_EQ(Manager()->paintedFreeTiles, 1);
    EXPECT_EQ(Manager()->totalFreeTiles, 5);
    EXPECT_TRUE(World()->IsTutorialLevel());
    EXPECT_FALSE(log.Contains(WorldManager::kOldPlayer));
}

TEST_F(FlowTest, AWinStoresTheNextLevelOnceAndASecondEndOnlyLogs) {
    LoadGame(3);
    int ends = 0;
    // A win adds 1 and a loss adds 100, so the expected 1 means exactly one win and no loss. A
    // second win would give 2, and a loss after the win 101.
    World()->OnLevelEndEvent.AddListener([&](bool won) { ends += won ? 1 : 100; });
    World()->WinGame();
    World()->WinGame();
    World()->FailGame();
    EXPECT_EQ(ends, 1);
    // The second WinGame and the FailGame each leave one line in the log, and neither moves the
    // stored level past 4.
    EXPECT_EQ(log.Count(WorldManager::kSecondEnd), 2);
    EXPECT_EQ(Account()->CurrentLevel().Value(), 4);
    // The level just played is still what the world manager shows.
    EXPECT_EQ(World()->CurrentLevel(), 3);
    EXPECT_EQ(World()->CurrentLevelNumHuman(), 4);
    EXPECT_FALSE(World()->IsTutorialLevel());
    // The grid painted what was left.
    EXPECT_EQ(PaintedCount(), FreeCount());
    EXPECT_EQ(Manager()->paintedFreeTiles, Manager()->totalFreeTiles);
}

TEST_F(FlowTest, PaintingTheLastCellAndASkipPayoutInOneFrameWinOnce) {
    shell::BuildShellServices();
    // The payout is reported in a frame and delivered at its end, so in that frame the painting
    // comes first and the payout finds the level won; reported while the ball is still rolling,
    // the payout wins first and the arriving ball's paint changes nothing.
    for (bool paintInTheFrame : {true, false}) {
        SCOPED_TRACE(paintInTheFrame);
        // Cleared in each pass, since the count of second ends below differs between the two
        // passes.
        log.Clear();
        // The ball starts on (1,1) and the only other free cell is (2,1), so a single slide to the
        // right paints the last cell. The listeners are added after this call, as they belong to
        // the world and the tile of the level it sets up.
        PlayArt(kTwoCells);
        int ends = 0;
        World()->OnLevelEndEvent.AddListener([&](bool) { ++ends; });
        if (paintInTheFrame)
            TileAt(2, 1)->OnPaintedEvent.AddListener([] { shell::AdsAll::Instance->ReWardVideo(); });
        else
            shell::AdsAll::Instance->ReWardVideo();
        Controller()->MoveDirection(EDirection::Right);
        Frames(1);
        // The bound of 30 frames ends the loop even if the ball does not come to rest.
        for (int i = 0; i < 30 && Controller()->IsMoving(); ++i) Frames(1);
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(Account()->CurrentLevel().Value(), 1);
        // When painting comes first, the payout arrives at a level already won and is logged as a
        // second end. When the payout comes first, the last cell's paint does not try to end the
        // level again, so nothing is logged.
        EXPECT_EQ(log.Count(WorldManager::kSecondEnd), paintInTheFrame ? 1 : 0);
        // Puts the stored level back to 0, so that the 1 expected in the next pass comes from that
        // pass's own win.
        Account()->CurrentLevel().SetValue(0);
    }
}

TEST_F(FlowTest, ASkipPayoutWinsTheLevelAndPaintsTheField) {
    shell::BuildShellServices();
    LoadGame(2);
    // Payout is called directly here, without an ad, and the win, the painted field and the stored
    // level are checked with no frame in between: the level is won before the call returns.
    EXPECT_TRUE(shell::GameHooks::Payout(shell::MainAll::_RIVLOBALLP));
    EXPECT_TRUE(World()->IsGameWin());
    EXPECT_EQ(PaintedCount(), FreeCount());
    EXPECT_EQ(Account()->CurrentLevel().Value(), 3);
}

TEST_F(FlowTest, APayoutWithNoMazeLevelDoesNothing) {
    engine::SceneManager::LoadScene("MainMenu");
    Frames(1);
    // The false result tells the caller that the payout was not used; the stored level stays at 0.
    EXPECT_FALSE(shell::GameHooks::Payout(shell::MainAll::_RIVLOBALLP));
    EXPECT_EQ(Account()->CurrentLevel().Value(), 0);
}

TEST_F(FlowTest, LevelsReloadWithoutAnOldPlayerAndKeepTheTwoManagers) {
    LoadGame(0);
    // Ids are kept instead of pointers, to tell later whether the same object is still there or
    // another has taken its place.
    const engine::ObjectId data = DataManager::GetInstance()->Id();
    const engine::ObjectId config = GameConfig::GetInstance()->Id();
    for (int level = 0; level < 3; ++level) {
        World()->WinGame();
        // WinGame has to come first: it stores the next level, and the reloaded scene then shows
        // it. The three rounds go from level 0 to 1, 2 and 3.
        World()->LoadNextScene();
        Frames(2);
        EXPECT_EQ(World()->CurrentLevel(), level + 1);
    }
    EXPECT_EQ(DataManager::GetInstance()->Id(), data);
    EXPECT_EQ(GameConfig::GetInstance()->Id(), config);
    // Looks for a second data manager, which the id check above would miss if a reload left an
    // extra one beside the first.
    EXPECT_EQ(engine::FindObjectsOfType<DataManager>().size(), 1u);
    EXPECT_FALSE(log.Contains(WorldManager::kOldPlayer));
    EXPECT_FALSE(log.Contains(kit::singleton_text::kNotFound));
}

TEST_F(FlowTest, FromTheHubAndBackGivesFreshManagersAndTheSameStoredLevel) {
    engine::SceneManager::LoadScene("MainMenu");
    Frames(1);
    // A lookup instead of a kept pointer, because the scene changes between the calls that use it.
    auto hub = [] { return engine::FindFirstObjectOfType<shell::MainAll>(); };
    hub()->PlayEntry(shell::MainAll::_RIVLOBALLP);
    Frames(2);
    ASSERT_EQ(engine::SceneManager::GetActiveScene()->name(), WorldManager::kGameScene);
    World()->WinGame();
    const engine::ObjectId data = DataManager::GetInstance()->Id();
    hub()->BackMM();
    Frames(2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "LoadingBackMM");
    // On the way back to the hub both managers are gone, while the player account stays and keeps
    // level 1 from the win above.
    EXPECT_FALSE(engine::GameObject::Find(DataManager::kObjectName));
    EXPECT_FALSE(engine::GameObject::Find(GameConfig::kObjectName));
    EXPECT_TRUE(PlayerAccount::HasInstance());
    engine::SceneManager::LoadScene("MainMenu");
    Frames(1);
    hub()->PlayEntry(shell::MainAll::_RIVLOBALLP);
    Frames(2);
    ASSERT_TRUE(DataManager::HasInstance());
    EXPECT_NE(DataManager::GetInstance()->Id(), data);
    EXPECT_TRUE(GameConfig::HasInstance());
    EXPECT_EQ(World()->CurrentLevel(), 1);
    EXPECT_EQ(Account()->CurrentLevel().Value(), 1);
}

TEST_F(FlowTest, RefusedLevelsAreLoggedByNameAndGenerated) {
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    } cases[] = {
        {"NoData", "<map width=\"3\" height=\"3\"><layer/></map>", "no data element"},
        {"TooWide", TmxFromArt({"###", "#..#", "###"}), "more values than the width"},
        {"Sealed", TmxFromArt({"###", "###", "###"}), "no free cell without a gem to start on"},
    };
    LoadGame(0, "default", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        // The refused asset becomes the only first level and the predefined list is emptied, so
        // that the reload picks this asset.
        DataManager::GetInstance()->firstLevels = {TextAsset(c.name, c.text)};
        DataManager::GetInstance()->predefinedLevels.clear();
        Reload();
        EXPECT_TRUE(log.Contains(std::string("Level ") + c.name + " cannot be played: " + c.reason))
            << log.Dump();
        // Finding the text at position 0 tests that the name starts with it. The width of 20 below
        // also shows a generated field, as the refused drawings are only 3 cells wide.
        EXPECT_EQ(Grid()->gameObject()->name().rfind("Grid generated ", 0), 0u);
        EXPECT_EQ(Grid()->fieldSizeX, 20);
        EXPECT_TRUE(Ball()->CurrentTile());
    }
}

TEST_F(FlowTest, TheStartSceneWaitsForAttributionOnlyOnTheFirstLaunch) {
    // The delay of 5 seconds is longer than the 1.1 seconds stepped below, so the switch in this
    // test comes from the end of the wait and not from attribution data.
    engine::platform::ApplySettingsJson(R"({"attribution": {"conversionDelay": 5}})");
    engine::SceneManager::LoadScene(StartSceneManager::kSceneName);
    Frames(1);
    auto* start = engine::FindFirstObjectOfType<StartSceneManager>();
    ASSERT_TRUE(start);
    EXPECT_FALSE(start->SceneLoadOrdered());
    EXPECT_TRUE(start->loadingObject->activeSelf());
    Seconds(1.1);
    EXPECT_TRUE(start->SceneLoadOrdered());
    Frames(2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), WorldManager::kGameScene);
    EXPECT_TRUE(Account()->TallyvaneWaitLaunchPerformed().Value());
    // A later launch switches at once.
    engine::Destroy(start->gameObject());
    engine::SceneManager::LoadScene(StartSceneManager::kSceneName);
    Frames(2);
    start = engine::FindFirstObjectOfType<StartSceneManager>();
    ASSERT_TRUE(start);
    EXPECT_TRUE(start->SceneLoadOrdered());
    EXPECT_FALSE(start->loadingObject);  // the loading indicator went with the start scene
    EXPECT_EQ(start->GetGameThemeFromId("x_disco_y"), "TUNNIX_");
    // Both values occur in the id, since "disco" itself contains "co". The result is "co", the
    // later entry, so the first match does not settle the theme.
    start->themeIdValues = {"disco", "co"};
    EXPECT_EQ(start->GetGameThemeFromId("x_disco_y"), "co");
    EXPECT_EQ(start->GetAdThemeFromId("plain"), "plain");
}

TEST_F(FlowTest, TheStartSceneSwitchesWhenAttributionDataArrives) {
    // The data arrives after 0.2 seconds, within the 0.5 stepped here, so the order to load comes
    // well before the 1.1 seconds that the test above steps through.
    engine::platform::ApplySettingsJson(R"({"attribution": {"conversionDelay": 0.2}})");
    engine::SceneManager::LoadScene(StartSceneManager::kSceneName);
    Frames(1);
    auto* start = engine::FindFirstObjectOfType<StartSceneManager>();
    Seconds(0.5);
    EXPECT_TRUE(start->SceneLoadOrdered());
    EXPECT_LT(engine::Time::timeAsDouble(), 1.0);
}

}  // namespace
}  // namespace maze_tests
